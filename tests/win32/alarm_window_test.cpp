// The window an alarm rings in, on the screen: beside the clock and inside
// the work area, what it shows, its buttons and keys, its layout at every DPI.
#include "win32/alarm_window_host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/monitors.h"
#include "win32/settings_dialog_layout.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::kSettleMs;
using testing::Pixels;
using testing::WaitFor;
using testing::WaitForScreen;

class Errors : public ErrorReport {
 public:
  void Show(const std::string& message) override { shown.push_back(message); }
  std::vector<std::string> shown;
};

Rect BoundsOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return Rect{r.left, r.top, r.right, r.bottom};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Rect& r, const Rect& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
         r.bottom <= area.bottom;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::vector<HWND> Children(HWND root) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(root, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  return children;
}

LOGFONTW FontOf(HWND h) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  return lf;
}

class AlarmWindowTest : public ::testing::Test {
 protected:
  AlarmWindowTest() {
    alarm.on_dismiss = [this] { ++dismissed; };
    alarm.on_snooze = [this] { ++snoozed; };
  }
  ~AlarmWindowTest() override { EXPECT_TRUE(errors.shown.empty()) << errors.shown.front(); }

  Rect Work() { return monitors.List().at(0).work_area; }
  // A clock of 141 pixels a side at the middle of the work area.
  Rect MiddleClock() {
    const Rect w = Work();
    const int x = (w.left + w.right) / 2 - 70, y = (w.top + w.bottom) / 2 - 70;
    return Rect{x, y, x + 141, y + 141};
  }
  HWND Item(int id) { return GetDlgItem(alarm.Handle(), id); }
  std::vector<std::wstring> Labels() {
    std::vector<std::wstring> labels;
    for (int id = kIdRingingLabel; HWND h = Item(id); ++id) labels.push_back(TextOf(h));
    return labels;
  }

  Win32Monitors monitors;
  Errors errors;
  Win32AlarmWindow alarm{monitors, errors};
  int dismissed = 0, snoozed = 0;
};

// Below the clock, else above, else beside it, where it fits the work area of
// the clock's monitor (the second monitor here, left of the first, at 144 DPI).
TEST_F(AlarmWindowTest, GoesWhereItFitsBesideTheClock) {
  const MonitorInfo first{{0, 0, 1280, 800}, {0, 0, 1280, 760}, 96};
  const MonitorInfo second{{-1000, 0, 0, 600}, {-1000, 0, 0, 600}, 144};
  const Size size{300, 150};
  struct Case {
    const char* where;
    Rect clock;
    Rect expected;
  } cases[] = {
      {"room below and above: below", {500, 300, 641, 441}, {421, 449, 721, 599}},
      {"none below: above", {500, 500, 641, 641}, {421, 342, 721, 492}},
      {"a tall clock: on its right", {100, 100, 241, 700}, {249, 100, 549, 250}},
      {"at the right edge: on its left", {1100, 100, 1280, 700}, {792, 100, 1092, 250}},
      {"at a corner: kept inside the work area", {1200, 0, 1280, 80}, {980, 88, 1280, 238}},
      {"on the second monitor, its gap at its DPI", {-300, 300, -100, 500}, {-350, 138, -50, 288}},
      {"filling the work area: below, moved inside", {0, 0, 1280, 760}, {490, 610, 790, 760}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(AlarmWindowPlace({first, second}, c.clock, size)), Describe(c.expected))
        << c.where;
  }
}

// Near a clock at the top-left, in the middle and at the bottom-right of the
// screen: shown without taking the keyboard from the program in front, topmost,
// with no taskbar button, inside the work area and off the clock.
TEST_F(AlarmWindowTest, StandsInsideTheWorkAreaOffTheClockWithoutTakingTheKeyboard) {
  HWND user =
      CreateWindowExW(0, L"STATIC", L"the user's work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                      300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(user);
  ASSERT_TRUE(WaitFor(kSettleMs, [&] { return GetForegroundWindow() == user; }));
  const Rect w = Work();
  const Rect clocks[] = {{w.left, w.top, w.left + 141, w.top + 141},
                         MiddleClock(),
                         {w.right - 141, w.bottom - 141, w.right, w.bottom}};
  for (const Rect& clock : clocks) {
    SCOPED_TRACE(Describe(clock));
    alarm.Show({"起床"}, "07:30", clock);
    ASSERT_TRUE(alarm.Shown());
    HWND root = alarm.Handle();
    const Rect at = BoundsOf(root);
    EXPECT_TRUE(Inside(at, w)) << Describe(at) << " in " << Describe(w);
    EXPECT_FALSE(Overlap(at, clock)) << Describe(at);
    EXPECT_EQ(TextOf(root), L"闹钟");
    const LONG ex = GetWindowLongW(root, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindow(root, GW_OWNER));
    testing::Pump(200);
    EXPECT_EQ(GetForegroundWindow(), user);
    alarm.Hide();
    EXPECT_FALSE(alarm.Shown());
  }
  DestroyWindow(user);
}

// The time large over the labels, one line each, an empty one as 闹钟; shown
// again it is the same window with the new time and labels.
TEST_F(AlarmWindowTest, ShowsTheTimeAndALineEachLabelAndShownAgainUpdatesInPlace) {
  alarm.Show({"起床", "", "开会"}, "07:30", MiddleClock());
  HWND root = alarm.Handle();
  EXPECT_EQ(TextOf(Item(kIdAlarmTime)), L"07:30");
  EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"起床", L"闹钟", L"开会"}));
  EXPECT_GT(-FontOf(Item(kIdAlarmTime)).lfHeight * 2, -FontOf(Item(kIdRingingLabel)).lfHeight * 3)
      << "the time is not half as large again as the labels";
  // Drawn: the time's dark red strokes on the screen.
  RECT t{};
  GetWindowRect(Item(kIdAlarmTime), &t);
  int stroke = 0;
  WaitForScreen(t, kSettleMs, [&](const Pixels& seen) {
    stroke = 0;
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x)
        stroke += testing::ColourDistance(seen.Rgb(x, y), 0x961E1E) < 40;
    }
    return stroke > 100;
  });
  EXPECT_GT(stroke, 100) << "the time is not drawn";

  alarm.Show({"喝水"}, "07:31", MiddleClock());
  EXPECT_EQ(alarm.Handle(), root);
  EXPECT_TRUE(alarm.Shown());
  EXPECT_EQ(TextOf(Item(kIdAlarmTime)), L"07:31");
  EXPECT_EQ(Labels(), std::vector<std::wstring>{L"喝水"});
  int windows = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM count) {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        *reinterpret_cast<int*>(count) += std::wstring(cls) == L"TZentickAlarm";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows, 1);
}

// Each way to answer runs its callback once and hides the window; a click is
// the mouse's, on the button's middle.
TEST_F(AlarmWindowTest, EachAnswerRunsItsCallbackAndHidesTheWindow) {
  const auto click = [this](int id) {
    RECT r{};
    GetWindowRect(Item(id), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
  };
  struct Case {
    const char* how;
    std::function<void()> answer;
    int dismissed, snoozed;
  } cases[] = {
      {"关闭 clicked", [&] { click(kIdAlarmDismiss); }, 1, 0},
      {"稍后提醒 clicked", [&] { click(kIdAlarmSnooze); }, 0, 1},
      {"Esc", [&] { PostMessageW(alarm.Handle(), WM_KEYDOWN, VK_ESCAPE, 1); }, 1, 0},
      {"Esc on a button that has the keys",
       [&] { PostMessageW(Item(kIdAlarmSnooze), WM_KEYDOWN, VK_ESCAPE, 1); }, 1, 0},
      {"the close box", [&] { PostMessageW(alarm.Handle(), WM_CLOSE, 0, 0); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    dismissed = snoozed = 0;
    alarm.Show({"起床"}, "07:30", MiddleClock());
    testing::Pump(100);
    c.answer();
    EXPECT_TRUE(WaitFor(kSettleMs, [&] { return dismissed + snoozed > 0; }));
    testing::Pump(100);
    EXPECT_EQ(dismissed, c.dismissed);
    EXPECT_EQ(snoozed, c.snoozed);
    EXPECT_FALSE(alarm.Shown());
  }
}

// At the screen's DPI, and after moves to 1.5 times it and back: fonts at the
// DPI, every control inside the client area, none over another, each button
// wide enough for its caption; a long label ends in an ellipsis inside it.
TEST_F(AlarmWindowTest, EveryControlInsideTheClientAreaAtEveryDpi) {
  const int screen = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(screen, std::atoi(want));
  }
  alarm.Show({"起床", std::string(64, 'W'), ""}, "23:59", MiddleClock());
  HWND root = alarm.Handle();
  EXPECT_EQ(alarm.Dpi(), screen);
  const auto expect_layout = [&](int dpi) {
    SCOPED_TRACE(dpi);
    RECT c{};
    GetClientRect(root, &c);
    const Rect client{0, 0, c.right, c.bottom};
    const std::vector<HWND> children = Children(root);
    EXPECT_EQ(children.size(), 6u);
    for (HWND h : children) {
      SCOPED_TRACE(GetDlgCtrlID(h));
      RECT r{};
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, root, reinterpret_cast<POINT*>(&r), 2);
      const Rect at{r.left, r.top, r.right, r.bottom};
      EXPECT_TRUE(Inside(at, client)) << Describe(at) << " in " << Describe(client);
      for (HWND other : children) {
        if (other == h) continue;
        RECT o{};
        GetWindowRect(other, &o);
        MapWindowPoints(nullptr, root, reinterpret_cast<POINT*>(&o), 2);
        EXPECT_FALSE(Overlap(at, Rect{o.left, o.top, o.right, o.bottom}))
            << Describe(at) << " over " << GetDlgCtrlID(other);
      }
    }
    for (int id : {kIdAlarmDismiss, kIdAlarmSnooze}) {
      RECT r{};
      GetClientRect(Item(id), &r);
      EXPECT_LT(CaptionWidth(Item(id), TextOf(Item(id)), dpi), r.right) << id;
      EXPECT_EQ(FontOf(Item(id)).lfHeight, -ScaleBy(dpi, SpecOf(DialogFont::kSong13).height));
    }
    const LOGFONTW label = FontOf(Item(kIdRingingLabel));
    EXPECT_EQ(label.lfHeight, -ScaleBy(dpi, SpecOf(DialogFont::kSong16Bold).height));
    EXPECT_STREQ(label.lfFaceName, SpecOf(DialogFont::kSong16Bold).face);
    EXPECT_EQ(FontOf(Item(kIdAlarmTime)).lfHeight, -ScaleBy(dpi, 40));
  };
  expect_layout(screen);
  int now = screen;
  for (const int to : {screen * 3 / 2, screen}) {
    RECT r{};
    GetWindowRect(root, &r);
    RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, to, now),
                   r.top + MulDiv(r.bottom - r.top, to, now)};
    SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    expect_layout(to);
    now = to;
  }
  // To look at it: the time it stays on the screen, in milliseconds.
  if (const char* look = std::getenv("ZENTICK_LOOK_MS")) testing::Pump(std::atoi(look));
}

}  // namespace
}  // namespace zentick::win32
