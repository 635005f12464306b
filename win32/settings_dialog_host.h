// The settings dialog TFormSetting on real common controls: it mirrors the
// presentation model onto them after every input, and forwards the user's
// input to the model.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "settings/form_setting.h"
#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/on_demand.h"
#include "win32/panel_host.h"
#include "win32/window_host.h"

namespace zentick::win32 {

// The dialog's child windows, in tab order; their ids are their control ids.
enum SettingsControl : int {
  kIdTV = 100,
  kIdPanel1,
  kIdScrollBox1,
  kIdLabInfo,
  kIdNotebook1,
  kIdPage0,  // 界面设置
  kIdPage1,  // 报时设置
  kIdPage2,  // 系统设置
  kIdPage3,  // 背景设置
  kIdButton1,
  kIdLabel1,
  kIdTrack,
  kIdLabel2,
  kIdLabel4,
  kIdLabel3,
  kIdChkJump,
  kIdGroupBox1,
  kIdRadioGB,
  kIdVoiceMale,
  kIdVoiceFemale,
  kIdGroupBox2,
  kIdRB1,
  kIdRB2,
  kIdRB3,
  kIdSpinEdit,
  kIdSpinButtons,
  kIdLabel5,
  kIdChkAutoRun,
  kIdChkTray,
  kIdLB,
  kIdImg,
  kIdPanel2,
  kIdBitBtn1,
  kIdBitBtn2,
};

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

  // The system's pixels per inch over 96: every size is multiplied by it.
  int Scale(int design) const { return ScaleBy(dpi_, design); }
  HWND Control(int id) const;

 protected:
  HWND Owner() override { return owner_.Handle(); }
  void Creating() override;
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  HWND MakeChild(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int id,
                 Rect design, HFONT font, DWORD ex_style = 0);
  HWND MakePanel(HWND parent, int id, Rect design, COLORREF background,
                 std::function<void(HDC, const RECT&)> paint = nullptr, bool clip_children = true);
  void BuildControls();
  // Runs one input on the model, then mirrors the whole model back.
  template <typename Input>
  void Forward(Input&& input);
  void Mirror();
  void OnCommand(int id, int code, HWND control);
  void OnNotify(const NMHDR& header);
  void DrawPicture(HDC dc, const RECT& area);

  WindowHost& owner_;
  TFormSetting& form_;
  int dpi_ = 96;
  bool open_ = false;
  bool mirroring_ = false;  // our own changes to the controls are not input
  std::vector<std::unique_ptr<PanelHost>> panels_;
  OwnedFont form_font_, song13_, bold13_, song16_bold_;
  OwnedBrush white_, strip_, button_face_;
  Owned<HIMAGELIST, ImageListDeleter> images_;
  std::array<HTREEITEM, 4> nodes_{};
  std::vector<std::string> listed_;  // the skin list as the list box holds it
  std::map<int, HWND> controls_;     // every child by its id, as made
  // The preview, premultiplied for AlphaBlend, and which picture it was made from.
  OwnedBitmap picture_;
  Size picture_size_;
  unsigned picture_serial_ = 0;
};

}  // namespace zentick::win32
