// The settings dialog's controls as one table, at 96 DPI: it drives their
// creation, the mapping between control ids and the model's controls, and the
// layout test.
#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <span>

#include "platform/types.h"
#include "settings/form_setting.h"
#include "win32/dpi.h"
#include "win32/handles.h"

namespace zentick::win32 {

// The dialog's child windows, in the order they are made, which is their tab
// order; their ids are their control ids.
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
  // Page 报时选项, made after the other pages.
  kIdPage4,
  kIdChkQuiet,
  kIdLabelFrom,
  kIdQuietFrom,
  kIdLabelTo,
  kIdQuietTo,
  kIdChkFullScreen,
  kIdChkChime,
  kIdLabelVolume,
  kIdVolume,
  kIdAudition,
  kIdLabelVoices,
  kIdVoices,
};

// The notebook's pages, in the order of the model's pages.
inline constexpr int kPageIds[] = {kIdPage0, kIdPage1, kIdPage2, kIdPage3, kIdPage4};

inline constexpr wchar_t kPanelClass[] = L"TPanel";
inline constexpr Size kSettingsClient{493, 307};

enum class DialogFont { kNone, kForm, kSong13, kBold13, kSong16Bold };

struct FontSpec {
  const wchar_t* face;
  int height;  // pixels at 96 DPI
  int weight;
};

constexpr FontSpec SpecOf(DialogFont font) {
  switch (font) {
    case DialogFont::kForm:
      return {L"MS Sans Serif", 11, FW_NORMAL};
    case DialogFont::kSong13:
      return {L"宋体", 13, FW_NORMAL};
    case DialogFont::kBold13:
      return {L"MS Sans Serif", 13, FW_BOLD};
    case DialogFont::kSong16Bold:
      return {L"宋体", 16, FW_BOLD};
    case DialogFont::kNone:
      break;
  }
  return {nullptr, 0, 0};
}

// One of the dialogs' fonts at `dpi`.
OwnedFont DialogFontAt(DialogFont font, int dpi);

struct ControlSpec {
  int id;
  int parent;              // the id of the panel it lies on; 0: the dialog itself
  const wchar_t* cls;      // kPanelClass for a panel of our own
  const wchar_t* caption;  // nullptr: the model's (a page, a radio button, a time, ...)
  DWORD style;             // besides WS_CHILD | WS_VISIBLE
  Rect place;              // in the parent; at least as wide as the caption needs
  DialogFont font;
  Control model;  // the model's control it is, kNone for none
  DWORD ex_style = 0;
};

inline constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;
inline constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

constexpr Rect At(int left, int top, int width, int height) {
  return Rect{left, top, left + width, top + height};
}

// Labels are sized to their text: their design width is 0.
inline constexpr ControlSpec kSettingsControls[] = {
    {kIdTV, 0, WC_TREEVIEWW, L"", kTab | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP | TVS_NOTOOLTIPS,
     At(0, 0, 132, 266), DialogFont::kSong13, Control::kTV},
    {kIdPanel1, 0, kPanelClass, L"", WS_CLIPCHILDREN, At(132, 0, 361, 266), DialogFont::kNone,
     Control::kNone},
    {kIdScrollBox1, kIdPanel1, kPanelClass, L"", WS_CLIPCHILDREN, At(0, 0, 361, 23),
     DialogFont::kNone, Control::kNone},
    // 73 wide, or what the longest node label needs.
    {kIdLabInfo, kIdScrollBox1, L"STATIC", nullptr, kLabel, At(10, 3, 73, 20),
     DialogFont::kSong16Bold, Control::kNone},
    {kIdNotebook1, kIdPanel1, kPanelClass, L"", WS_CLIPCHILDREN, At(2, 23, 359, 243),
     DialogFont::kNone, Control::kNone},
    // A group box paints its frame only: the page under it paints its inside.
    {kIdPage0, kIdNotebook1, kPanelClass, nullptr, 0, At(0, 0, 359, 243), DialogFont::kNone,
     Control::kNone},
    {kIdPage1, kIdNotebook1, kPanelClass, nullptr, 0, At(0, 0, 359, 243), DialogFont::kNone,
     Control::kNone},
    {kIdPage2, kIdNotebook1, kPanelClass, nullptr, 0, At(0, 0, 359, 243), DialogFont::kNone,
     Control::kNone},
    {kIdPage3, kIdNotebook1, kPanelClass, nullptr, 0, At(0, 0, 359, 243), DialogFont::kNone,
     Control::kNone},
    // Page 界面设置. Button1 first in its tab order, below the page's visible area.
    {kIdButton1, kIdPage0, L"BUTTON", L"Button1", kTab | BS_PUSHBUTTON, At(8, 257, 89, 23),
     DialogFont::kForm, Control::kButton1},
    {kIdLabel1, kIdPage0, L"STATIC", L"透明度( Win2K/XP/2003 )：", kLabel, At(9, 11, 0, 13),
     DialogFont::kSong13, Control::kNone},
    // Its thumb is set short, leaving room for the ticks at its ends.
    {kIdTrack, kIdPage0, TRACKBAR_CLASSW, L"", kTab | TBS_HORZ | TBS_BOTTOM | TBS_FIXEDLENGTH,
     At(22, 33, 334, 25), DialogFont::kNone, Control::kTrack},
    {kIdLabel2, kIdPage0, L"STATIC", L"0%", kLabel, At(22, 60, 0, 13), DialogFont::kBold13,
     Control::kNone},
    {kIdLabel4, kIdPage0, L"STATIC", L"50%", kLabel, At(173, 60, 0, 13), DialogFont::kBold13,
     Control::kNone},
    {kIdLabel3, kIdPage0, L"STATIC", L"100%", kLabel, At(312, 60, 0, 13), DialogFont::kBold13,
     Control::kNone},
    {kIdChkJump, kIdPage0, L"BUTTON", L"秒针跳动/平滑移动", kTab | BS_CHECKBOX, At(29, 97, 212, 17),
     DialogFont::kSong13, Control::kChkJump},
    // Page 报时设置: the group boxes lie under their contents, as in any dialog.
    // GroupBox1 keeps its page's right margin instead of running past the page.
    {kIdGroupBox1, kIdPage1, L"BUTTON", L"报时", BS_GROUPBOX, At(8, 8, 343, 226),
     DialogFont::kSong13, Control::kNone},
    {kIdRadioGB, kIdPage1, L"BUTTON", L"语音报时", BS_GROUPBOX, At(17, 32, 114, 126),
     DialogFont::kSong13, Control::kNone},
    // Spread evenly over their group below its caption.
    {kIdVoiceMale, kIdPage1, L"BUTTON", nullptr, kTab | BS_RADIOBUTTON, At(25, 65, 104, 17),
     DialogFont::kSong13, Control::kRadioGB},
    {kIdVoiceFemale, kIdPage1, L"BUTTON", nullptr, BS_RADIOBUTTON, At(25, 121, 104, 17),
     DialogFont::kSong13, Control::kRadioGB},
    {kIdGroupBox2, kIdPage1, L"BUTTON", L"报时频率", BS_GROUPBOX | WS_GROUP, At(134, 32, 208, 126),
     DialogFont::kSong13, Control::kNone},
    {kIdRB1, kIdPage1, L"BUTTON", nullptr, kTab | BS_RADIOBUTTON, At(158, 52, 113, 17),
     DialogFont::kSong13, Control::kRB1},
    {kIdRB2, kIdPage1, L"BUTTON", nullptr, BS_RADIOBUTTON, At(158, 88, 113, 17),
     DialogFont::kSong13, Control::kRB2},
    {kIdRB3, kIdPage1, L"BUTTON", nullptr, BS_RADIOBUTTON, At(158, 124, 51, 17),
     DialogFont::kSong13, Control::kRB3},
    {kIdSpinEdit, kIdPage1, L"EDIT", nullptr, kTab | ES_AUTOHSCROLL, At(215, 121, 62, 22),
     DialogFont::kSong13, Control::kSpinEdit, WS_EX_CLIENTEDGE},
    // Placed by the edit box it is the buddy of.
    {kIdSpinButtons, kIdPage1, UPDOWN_CLASSW, L"",
     UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, Rect{}, DialogFont::kNone,
     Control::kSpinEdit},
    {kIdLabel5, kIdPage1, L"STATIC", L"分钟", kLabel, At(283, 124, 0, 13), DialogFont::kSong13,
     Control::kNone},
    // Page 系统设置.
    {kIdChkAutoRun, kIdPage2, L"BUTTON", L"随Windows系统启动", kTab | BS_CHECKBOX,
     At(9, 42, 137, 17), DialogFont::kSong13, Control::kChkAutoRun},
    {kIdChkTray, kIdPage2, L"BUTTON", L"显示托盘图标(热键\"Ctrl+Alt+Shift+I\"重新显示)",
     kTab | BS_CHECKBOX, At(9, 74, 341, 17), DialogFont::kSong13, Control::kChkTray},
    // Page 背景设置: the skin list, scrolled sideways for long names, and the preview.
    {kIdLB, kIdPage3, L"LISTBOX", L"",
     kTab | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
     At(0, 0, 129, 243), DialogFont::kForm, Control::kLB},
    {kIdImg, kIdPage3, kPanelClass, L"", WS_CLIPCHILDREN, At(129, 0, 230, 243), DialogFont::kNone,
     Control::kNone},
    // Page 报时选项: the quiet hours with their two times, the full-screen and
    // chime boxes, the volume with 试听, and the voices.
    {kIdPage4, kIdNotebook1, kPanelClass, nullptr, 0, At(0, 0, 359, 243), DialogFont::kNone,
     Control::kNone},
    {kIdChkQuiet, kIdPage4, L"BUTTON", L"安静时段", kTab | BS_CHECKBOX, At(9, 14, 80, 17),
     DialogFont::kSong13, Control::kChkQuiet},
    {kIdLabelFrom, kIdPage4, L"STATIC", L"从", kLabel, At(104, 16, 0, 13), DialogFont::kSong13,
     Control::kNone},
    {kIdQuietFrom, kIdPage4, DATETIMEPICK_CLASSW, nullptr, kTab | DTS_TIMEFORMAT | DTS_UPDOWN,
     At(122, 11, 80, 22), DialogFont::kSong13, Control::kQuietFrom},
    {kIdLabelTo, kIdPage4, L"STATIC", L"到", kLabel, At(214, 16, 0, 13), DialogFont::kSong13,
     Control::kNone},
    {kIdQuietTo, kIdPage4, DATETIMEPICK_CLASSW, nullptr, kTab | DTS_TIMEFORMAT | DTS_UPDOWN,
     At(232, 11, 80, 22), DialogFont::kSong13, Control::kQuietTo},
    {kIdChkFullScreen, kIdPage4, L"BUTTON", L"全屏程序运行时不报时", kTab | BS_CHECKBOX,
     At(9, 48, 250, 17), DialogFont::kSong13, Control::kChkFullScreen},
    {kIdChkChime, kIdPage4, L"BUTTON", L"报时前响铃", kTab | BS_CHECKBOX, At(9, 78, 200, 17),
     DialogFont::kSong13, Control::kChkChime},
    {kIdLabelVolume, kIdPage4, L"STATIC", L"音量：", kLabel, At(9, 112, 0, 13), DialogFont::kSong13,
     Control::kNone},
    {kIdVolume, kIdPage4, TRACKBAR_CLASSW, L"", kTab | TBS_HORZ | TBS_BOTTOM | TBS_FIXEDLENGTH,
     At(50, 106, 220, 25), DialogFont::kNone, Control::kVolume},
    {kIdAudition, kIdPage4, L"BUTTON", L"试听", kTab | BS_PUSHBUTTON, At(280, 107, 60, 23),
     DialogFont::kForm, Control::kAudition},
    {kIdLabelVoices, kIdPage4, L"STATIC", L"语音：", kLabel, At(9, 144, 0, 13), DialogFont::kSong13,
     Control::kNone},
    {kIdVoices, kIdPage4, L"LISTBOX", L"",
     kTab | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
     At(50, 140, 300, 96), DialogFont::kSong13, Control::kVoices},
    // The button bar with Bevel1 along its top.
    {kIdPanel2, 0, kPanelClass, L"", WS_CLIPCHILDREN, At(0, 266, 493, 41), DialogFont::kNone,
     Control::kNone},
    {kIdBitBtn1, kIdPanel2, L"BUTTON", L"确定", kTab | BS_PUSHBUTTON, At(323, 11, 75, 25),
     DialogFont::kForm, Control::kBitBtn1},
    {kIdBitBtn2, kIdPanel2, L"BUTTON", L"取消", kTab | BS_PUSHBUTTON, At(412, 11, 75, 25),
     DialogFont::kForm, Control::kBitBtn2},
};

const ControlSpec* SpecOfControl(int id);

// The model's control a child window is; kNone for none.
Control ModelControl(int id);
// The child window of a model's control; of the two voice buttons, the chosen one.
int ControlId(Control control, int radio_gb);

// A design rectangle at `dpi`: its corner and its size scaled each, as the
// dialog places its children.
inline Rect ScaledPlace(const Rect& design, int dpi) {
  const int left = ScaleBy(dpi, design.left), top = ScaleBy(dpi, design.top);
  return Rect{left, top, left + ScaleBy(dpi, design.Width()), top + ScaleBy(dpi, design.Height())};
}

}  // namespace zentick::win32
