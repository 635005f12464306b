// The settings dialog TFormSetting on real common controls, made from the
// table of settings_dialog_layout.h: it mirrors the presentation model onto
// them after every input, and forwards the user's input to the model.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "settings/form_setting.h"
#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/on_demand.h"
#include "win32/panel_host.h"
#include "win32/preview_picture.h"
#include "win32/settings_dialog_layout.h"
#include "win32/window_host.h"

namespace zentick::win32 {

struct ImageListDeleter {
  void operator()(HIMAGELIST h) const { on_demand::ImageList_Destroy(h); }
};

class SettingsDialogHost : public WindowHost {
 public:
  // `owner` is the application's hidden window, as for any form.
  SettingsDialogHost(WindowHost& owner, TFormSetting& form, ErrorReport& report);
  ~SettingsDialogHost() override;

  // Shows the dialog modally and returns when it is hidden again; asked
  // again while it is open, it brings the open one forward.
  void ShowModal();
  bool IsOpen() const { return open_; }
  // Tests look at the dialog once it is on the screen, from inside its loop.
  std::function<void(HWND)> on_shown;

  // The pixels per inch of the dialog's monitor over 96: every size is
  // multiplied by it.
  int Scale(int design) const { return ScaleBy(dpi_, design); }
  HWND Control(int id) const;

 protected:
  HWND Owner() override { return owner_.Handle(); }
  void Creating() override;
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void BuildControls();
  HWND Make(const ControlSpec& spec);
  // What the DPI sizes (settings_dialog_scale.cpp): the fonts, a control's
  // place, and the parts of controls that are not their place.
  void MakeFonts();
  void Place(const ControlSpec& spec, HWND control);
  void ScaleParts();
  // WM_DPICHANGED: everything laid out again at `dpi`, in the window the
  // system suggests.
  void Rescale(int dpi, const RECT& suggested);
  std::wstring CaptionOf(const ControlSpec& spec) const;
  int WidthFor(const ControlSpec& spec, HWND control) const;
  PanelHost::Painter PainterOf(int id);
  void FillTree(HWND tv);
  // Runs one input on the model, then mirrors the whole model back.
  template <typename Input>
  void Forward(Input&& input);
  void Mirror();
  void OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(const NMHDR& header);

  WindowHost& owner_;
  TFormSetting& form_;
  int dpi_ = 96;
  bool open_ = false;
  bool mirroring_ = false;  // our own changes to the controls are not input
  std::map<DialogFont, OwnedFont> fonts_;
  OwnedBrush white_, strip_, button_face_;
  std::vector<std::unique_ptr<PanelHost>> panels_;
  Owned<HIMAGELIST, ImageListDeleter> images_;
  std::array<HTREEITEM, std::tuple_size_v<decltype(TFormSetting::TV)>> nodes_{};
  // The lists as their list boxes hold them.
  std::vector<std::string> listed_skins_, listed_voices_;
  std::map<int, HWND> controls_;  // every child by its id, as made
  PreviewPicture preview_;
};

}  // namespace zentick::win32
