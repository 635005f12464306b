// The dialog that adds a clock for another time zone, or changes one's zone
// (TFormAddClock), on standard controls made from the table below: it mirrors
// the model after every input and forwards the user's input to it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/add_clock_form.h"
#include "win32/handles.h"
#include "win32/settings_dialog_layout.h"
#include "win32/window_host.h"

namespace zentick::win32 {

// Its child windows in tab order; their ids are their control ids.
enum AddClockControl : int {
  kIdAddSearchCaption = 200,
  kIdAddSearch,
  kIdAddZones,
  kIdAddLabelCaption,
  kIdAddLabel,
  kIdAddSkinCaption,
  kIdAddSkin,
  kIdAddOk = IDOK,  // Enter and Esc press these two
  kIdAddCancel = IDCANCEL,
};

inline constexpr Size kAddClockClient{440, 360};

struct AddClockControlSpec {
  int id;
  const wchar_t* cls;
  const wchar_t* caption;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  Rect place;   // at 96 DPI; a label's width is its text's; a combo box's height, its list's
  DialogFont font;
  DWORD ex_style = 0;
};

inline constexpr DWORD kAddEdit = kTab | ES_AUTOHSCROLL;
inline constexpr DWORD kAddList =
    kTab | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

inline constexpr AddClockControlSpec kAddClockControls[] = {
    {kIdAddSearchCaption, L"STATIC", L"搜索:", kLabel, At(12, 16, 0, 13), DialogFont::kSong13},
    {kIdAddSearch, L"EDIT", L"", kAddEdit, At(56, 12, 372, 22), DialogFont::kSong13,
     WS_EX_CLIENTEDGE},
    {kIdAddZones, L"LISTBOX", L"", kAddList, At(12, 44, 416, 200), DialogFont::kSong13},
    {kIdAddLabelCaption, L"STATIC", L"名称:", kLabel, At(12, 260, 0, 13), DialogFont::kSong13},
    {kIdAddLabel, L"EDIT", L"", kAddEdit, At(56, 256, 372, 22), DialogFont::kSong13,
     WS_EX_CLIENTEDGE},
    {kIdAddSkinCaption, L"STATIC", L"皮肤:", kLabel, At(12, 290, 0, 13), DialogFont::kSong13},
    {kIdAddSkin, L"COMBOBOX", L"", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, At(56, 286, 372, 160),
     DialogFont::kSong13},
    {kIdAddOk, L"BUTTON", L"确定", kTab | BS_DEFPUSHBUTTON, At(272, 324, 75, 25),
     DialogFont::kForm},
    {kIdAddCancel, L"BUTTON", L"取消", kTab | BS_PUSHBUTTON, At(353, 324, 75, 25),
     DialogFont::kForm},
};

class AddClockDialogHost : public WindowHost {
 public:
  AddClockDialogHost(HWND owner, TFormAddClock& form, ErrorReport& report);
  ~AddClockDialogHost() override;

  // Opens the dialog over its owner (filled with `initial`, if any) and
  // returns once it is closed; the model holds the result.
  void ShowModal(const std::optional<ZoneClockChoice>& initial);
  // Tests act on the dialog once it is on the screen, from inside its loop.
  std::function<void(HWND)> on_shown;
  HWND Control(int id) const;

 protected:
  HWND Owner() override { return owner_; }
  void Creating() override;
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  // Fonts and places at dpi_.
  void Layout();
  void Rescale(int dpi, const RECT& suggested);
  template <typename Input>
  void Forward(Input&& input);
  void Mirror();
  void OnCommand(int id, int code, HWND control);

  HWND owner_;
  TFormAddClock& form_;
  int dpi_ = 96;
  bool mirroring_ = false;  // our own changes to the controls are not input
  std::map<DialogFont, OwnedFont> fonts_;
  std::map<int, HWND> controls_;
  std::vector<std::string> listed_zones_, listed_skins_;
};

// The dialog over `owner`, modal: empty to add a clock, filled with a clock's
// choice to change it. Gives the choice on OK, none on Cancel; asked again
// while it is open, it brings the open one forward and gives none.
std::optional<ZoneClockChoice> ShowAddClockDialog(
    HWND owner, TFormAddClock& form, ErrorReport& report,
    const std::optional<ZoneClockChoice>& initial = std::nullopt,
    const std::function<void(HWND)>& on_shown = nullptr);

}  // namespace zentick::win32
