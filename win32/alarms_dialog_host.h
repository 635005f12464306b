// The alarms dialog (TFormAlarms) on standard controls made from the table
// below: it mirrors the model after every input and forwards the user's input
// to it; an error of the book goes to the error report.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/alarms_form.h"
#include "win32/handles.h"
#include "win32/settings_dialog_layout.h"
#include "win32/window_host.h"

namespace zentick::win32 {

// Its child windows in tab order; their ids are their control ids.
enum AlarmsControl : int {
  kIdAlarmList = 300,
  kIdAlarmTimeCaption,
  kIdAlarmHour,
  kIdAlarmHourSpin,
  kIdAlarmColon,
  kIdAlarmMinute,
  kIdAlarmMinuteSpin,
  kIdAlarmEnabled,
  kIdAlarmDaysCaption,
  kIdAlarmDay1,  // Monday; the other six follow it
  kIdAlarmDay7 = kIdAlarmDay1 + 6,
  kIdAlarmOnceHint,
  kIdAlarmLabelCaption,
  kIdAlarmLabel,
  kIdAlarmAdd,
  kIdAlarmChange,
  kIdAlarmDelete,
  kIdAlarmClose = IDCANCEL,  // Esc presses it
};

inline constexpr Size kAlarmsClient{460, 334};

struct AlarmsControlSpec {
  int id;
  const wchar_t* cls;
  const wchar_t* caption;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  Rect place;   // at 96 DPI; a label's width is its text's
  DialogFont font;
  DWORD ex_style = 0;
};

inline constexpr DWORD kAlarmTime = kTab | ES_NUMBER | ES_CENTER;
inline constexpr DWORD kAlarmSpin = UDS_ARROWKEYS | UDS_WRAP;
inline constexpr DWORD kAlarmDay = BS_CHECKBOX;  // the model flips it

inline constexpr AlarmsControlSpec kAlarmsControls[] = {
    {kIdAlarmList, L"LISTBOX", L"",
     kTab | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
     At(12, 12, 436, 170), DialogFont::kSong13},
    {kIdAlarmTimeCaption, L"STATIC", L"时间:", kLabel, At(12, 198, 0, 13), DialogFont::kSong13},
    {kIdAlarmHour, L"EDIT", L"", kAlarmTime, At(56, 194, 30, 22), DialogFont::kSong13,
     WS_EX_CLIENTEDGE},
    {kIdAlarmHourSpin, UPDOWN_CLASSW, L"", kAlarmSpin, At(86, 194, 16, 22), DialogFont::kNone},
    {kIdAlarmColon, L"STATIC", L":", kLabel, At(106, 198, 0, 13), DialogFont::kSong13},
    {kIdAlarmMinute, L"EDIT", L"", kAlarmTime, At(116, 194, 30, 22), DialogFont::kSong13,
     WS_EX_CLIENTEDGE},
    {kIdAlarmMinuteSpin, UPDOWN_CLASSW, L"", kAlarmSpin, At(146, 194, 16, 22), DialogFont::kNone},
    {kIdAlarmEnabled, L"BUTTON", L"启用", kTab | BS_CHECKBOX, At(188, 196, 60, 17),
     DialogFont::kSong13},
    {kIdAlarmDaysCaption, L"STATIC", L"重复:", kLabel, At(12, 230, 0, 13), DialogFont::kSong13},
    {kIdAlarmDay1, L"BUTTON", L"一", kTab | kAlarmDay, At(56, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay1 + 1, L"BUTTON", L"二", kAlarmDay, At(98, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay1 + 2, L"BUTTON", L"三", kAlarmDay, At(140, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay1 + 3, L"BUTTON", L"四", kAlarmDay, At(182, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay1 + 4, L"BUTTON", L"五", kAlarmDay, At(224, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay1 + 5, L"BUTTON", L"六", kAlarmDay, At(266, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmDay7, L"BUTTON", L"日", kAlarmDay, At(308, 228, 40, 17), DialogFont::kSong13},
    {kIdAlarmOnceHint, L"STATIC", L"(不选为仅一次)", kLabel, At(354, 230, 0, 13),
     DialogFont::kSong13},
    {kIdAlarmLabelCaption, L"STATIC", L"名称:", kLabel, At(12, 262, 0, 13), DialogFont::kSong13},
    {kIdAlarmLabel, L"EDIT", L"", kTab | ES_AUTOHSCROLL, At(56, 258, 392, 22), DialogFont::kSong13,
     WS_EX_CLIENTEDGE},
    {kIdAlarmAdd, L"BUTTON", L"添加", kTab | BS_PUSHBUTTON, At(12, 297, 75, 25), DialogFont::kForm},
    {kIdAlarmChange, L"BUTTON", L"修改", kTab | BS_PUSHBUTTON, At(93, 297, 75, 25),
     DialogFont::kForm},
    {kIdAlarmDelete, L"BUTTON", L"删除", kTab | BS_PUSHBUTTON, At(174, 297, 75, 25),
     DialogFont::kForm},
    {kIdAlarmClose, L"BUTTON", L"关闭", kTab | BS_PUSHBUTTON, At(373, 297, 75, 25),
     DialogFont::kForm},
};

class AlarmsDialogHost : public WindowHost {
 public:
  AlarmsDialogHost(HWND owner, TFormAlarms& form, ErrorReport& report);
  ~AlarmsDialogHost() override;

  // Opens the dialog over its owner and returns once it is closed.
  void ShowModal();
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
  TFormAlarms& form_;
  int dpi_ = 96;
  bool mirroring_ = false;  // our own changes to the controls are not input
  std::map<DialogFont, OwnedFont> fonts_;
  std::map<int, HWND> controls_;
  std::vector<std::string> listed_rows_;
};

// The dialog over `owner`, modal; asked again while it is open, it brings the
// open one forward.
void ShowAlarmsDialog(HWND owner, TFormAlarms& form, ErrorReport& report,
                      const std::function<void(HWND)>& on_shown = nullptr);

}  // namespace zentick::win32
