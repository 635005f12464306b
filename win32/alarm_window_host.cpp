#include "win32/alarm_window_host.h"

#include <algorithm>
#include <utility>

#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/settings_dialog_layout.h"
#include "win32/utf16.h"
#include "windows/monitor_rules.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A tool window has no taskbar button; topmost, it stands over the work the
// user is in without taking the keyboard from it.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr wchar_t kEmptyLabel[] = L"闹钟";
constexpr COLORREF kTimeColour = RGB(150, 30, 30);

// The layout at 96 DPI.
constexpr int kPad = 16, kMinClient = 240, kMaxClient = 440;
constexpr int kTimeTop = 8, kTimeHeight = 50, kTimeFontHeight = 40;
constexpr int kLabelsTop = 60, kLabelStep = 22, kLabelHeight = 20;
constexpr int kButtonGap = 12, kButtonWidth = 84, kButtonHeight = 26, kBottomPad = 14;
constexpr int kBesideGap = 8;  // between the clock and the window

WNDPROC button_proc = nullptr;

// A clicked button keeps the keyboard; Esc on it still dismisses.
LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KEYDOWN && wp == VK_ESCAPE) {
    return SendMessageW(GetParent(h), WM_KEYDOWN, wp, lp);
  }
  return CallWindowProcW(button_proc, h, msg, wp, lp);
}

bool Inside(const Rect& r, const Rect& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
         r.bottom <= area.bottom;
}

// Within [low, high]; `low` where the range is empty (too big: its left or top edge shows).
int Within(int v, int low, int high) { return std::max(low, std::min(v, high)); }

int WidestText(HDC dc, HFONT font, const std::vector<std::wstring>& texts) {
  const HGDIOBJ old = SelectObject(dc, font);
  int widest = 0;
  for (const std::wstring& text : texts) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  SelectObject(dc, old);
  return widest;
}

HWND MakeControl(HWND root, const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, root,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

void Place(HWND h, int left, int top, int width, int height) {
  SetWindowPos(h, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetFont(HWND h, const OwnedFont& font) {
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
}

}  // namespace

Rect AlarmWindowPlace(const std::vector<MonitorInfo>& monitors, const Rect& clock, Size size) {
  const auto at = [size](int left, int top) {
    return Rect{left, top, left + size.width, top + size.height};
  };
  if (monitors.empty()) return at(clock.left, clock.bottom);
  const MonitorInfo monitor = MonitorOf(monitors, clock);
  const Rect& work = monitor.work_area;
  const int gap = ScaleBy(monitor.dpi, kBesideGap);
  // Centred under or over the clock, level with its top beside it; kept in
  // the work area along the edge it stands on.
  const int x =
      Within(clock.left + (clock.Width() - size.width) / 2, work.left, work.right - size.width);
  const int y = Within(clock.top, work.top, work.bottom - size.height);
  const Rect below = at(x, clock.bottom + gap);
  for (const Rect& place : {below, at(x, clock.top - gap - size.height), at(clock.right + gap, y),
                            at(clock.left - gap - size.width, y)}) {
    if (Inside(place, work)) return place;
  }
  return at(x, Within(below.top, work.top, work.bottom - size.height));
}

Win32AlarmWindow::Win32AlarmWindow(Monitors& monitors, ErrorReport& report)
    : WindowHost({L"TZentickAlarm", kEmptyLabel, kStyle, kExStyle, Rect{}, IDC_ARROW,
                  GetSysColorBrush(COLOR_BTNFACE)},
                 report),
      monitors_(monitors) {}

// Its fonts go with it, so the window goes first.
Win32AlarmWindow::~Win32AlarmWindow() { DestroyQuietly(); }

void Win32AlarmWindow::Created() {
  HWND root = HandleIfCreated();
  MakeControl(root, L"STATIC", L"", SS_CENTER | SS_NOPREFIX, kIdAlarmTime);
  for (const auto& [id, caption] :
       {std::pair{kIdAlarmSnooze, L"稍后提醒"}, std::pair{kIdAlarmDismiss, L"关闭"}}) {
    HWND button = MakeControl(root, L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, id);
    const auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
    if (!button_proc) button_proc = old;
  }
}

void Win32AlarmWindow::Show(const std::vector<std::string>& labels, const std::string& time,
                            const Rect& clock) {
  time_ = Widen(time);
  labels_.clear();
  for (const std::string& label : labels) {
    labels_.push_back(label.empty() ? kEmptyLabel : Widen(label));
  }
  if (labels_.empty()) labels_.push_back(kEmptyLabel);
  const std::vector<MonitorInfo> monitors = monitors_.List();
  HWND root = WindowHost::Handle();
  if (!root) return;
  dpi_ = MonitorOf(monitors, clock).dpi;
  Layout();
  RECT outer{};
  GetWindowRect(root, &outer);
  const Rect place =
      AlarmWindowPlace(monitors, clock, Size{outer.right - outer.left, outer.bottom - outer.top});
  // Shown where it belongs without being made active: the keys stay with the
  // user's program. Shown again, it is the same window, moved and redrawn.
  SetWindowPos(root, HWND_TOPMOST, place.left, place.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32AlarmWindow::Hide() {
  if (Shown()) ShowWindow(HandleIfCreated(), SW_HIDE);
}

bool Win32AlarmWindow::Shown() {
  HWND root = HandleIfCreated();
  return root && IsWindowVisible(root);
}

void Win32AlarmWindow::Layout() {
  HWND root = HandleIfCreated();
  const auto S = [this](int design) { return ScaleBy(dpi_, design); };
  // The controls let go of the old fonts before those are deleted.
  OwnedFont old_time = std::exchange(
      time_font_,
      OwnedFont(CreateFontW(-S(kTimeFontHeight), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            DEFAULT_PITCH, SpecOf(DialogFont::kSong13).face)));
  OwnedFont old_label = std::exchange(label_font_, DialogFontAt(DialogFont::kSong16Bold, dpi_));
  OwnedFont old_button = std::exchange(button_font_, DialogFontAt(DialogFont::kSong13, dpi_));

  while (label_controls_.size() > labels_.size()) {
    DestroyWindow(label_controls_.back());
    label_controls_.pop_back();
  }
  while (label_controls_.size() < labels_.size()) {
    label_controls_.push_back(
        MakeControl(root, L"STATIC", L"", SS_CENTER | SS_NOPREFIX | SS_ENDELLIPSIS,
                    kIdRingingLabel + static_cast<int>(label_controls_.size())));
  }

  HDC dc = GetDC(root);
  const int widest = std::max(WidestText(dc, label_font_.get(), labels_),
                              WidestText(dc, time_font_.get(), {time_}));
  ReleaseDC(root, dc);
  const int width = std::clamp(widest + 2 * S(kPad), S(kMinClient), S(kMaxClient));
  const int inner = width - 2 * S(kPad);

  HWND time = GetDlgItem(root, kIdAlarmTime);
  SetFont(time, time_font_);
  SetWindowTextW(time, time_.c_str());
  Place(time, S(kPad), S(kTimeTop), inner, S(kTimeHeight));
  int top = S(kLabelsTop);
  for (std::size_t i = 0; i < labels_.size(); ++i, top += S(kLabelStep)) {
    HWND label = label_controls_[i];
    SetFont(label, label_font_);
    if (TextOf(label) != labels_[i]) SetWindowTextW(label, labels_[i].c_str());
    Place(label, S(kPad), top, inner, S(kLabelHeight));
  }
  const int buttons_top = top - S(kLabelStep) + S(kLabelHeight) + S(kButtonGap);
  int right = width - S(kPad);
  for (int id : {kIdAlarmDismiss, kIdAlarmSnooze}) {
    HWND button = GetDlgItem(root, id);
    SetFont(button, button_font_);
    Place(button, right - S(kButtonWidth), buttons_top, S(kButtonWidth), S(kButtonHeight));
    right -= S(kButtonWidth) + S(kButtonGap) / 2;
  }
  // The frame from the system's measure first: a window not yet sized has no
  // client area to measure the frame by.
  const int height = buttons_top + S(kButtonHeight) + S(kBottomPad);
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  SetWindowPos(root, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientSize(Size{width, height});
}

void Win32AlarmWindow::Answer(bool snooze) {
  Hide();
  // A copy: the callback may set another.
  const std::function<void()> answer = snooze ? on_snooze : on_dismiss;
  if (answer) answer();
}

bool Win32AlarmWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wp) != BN_CLICKED) return false;
      if (LOWORD(wp) == kIdAlarmDismiss) Answer(false);
      if (LOWORD(wp) == kIdAlarmSnooze) Answer(true);
      return true;
    case WM_KEYDOWN:
      if (wp != VK_ESCAPE) return false;
      Answer(false);
      return true;
    case WM_CLOSE:  // the close box dismisses; the window stays for the next alarm
      Answer(false);
      return true;
    case WM_DPICHANGED: {
      // Moved onto a monitor of another DPI: laid out again at it, in the place suggested.
      if (LOWORD(wp) == 0) return true;
      dpi_ = LOWORD(wp);
      const RECT& r = *reinterpret_cast<const RECT*>(lp);
      SetWindowPos(HandleIfCreated(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      RedrawWindow(HandleIfCreated(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      const auto dc = reinterpret_cast<HDC>(wp);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, reinterpret_cast<HWND>(lp) == GetDlgItem(HandleIfCreated(), kIdAlarmTime)
                           ? kTimeColour
                           : GetSysColor(COLOR_BTNTEXT));
      result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zentick::win32
