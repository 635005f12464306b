// The monitor list on the real window system: Wine has one monitor, the
// screen, at the DPI the prefix is set to.
#include "win32/monitors.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace zentick::win32 {
namespace {

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string Describe(const MonitorInfo& m) {
  return "bounds " + Describe(m.bounds) + ", work area " + Describe(m.work_area) + ", " +
         std::to_string(m.dpi) + " DPI";
}

// The screen DC's DPI, read here rather than through the adapter's fallback.
int LogPixels(int index) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// each_dpi.sh runs the tests named "EveryDpi" at 120, 144 and 192 DPI as well
// as at the usual 96.
TEST(MonitorsTest, TheOneMonitorIsTheScreenAtItsDpiAtEveryDpi) {
  const int screen_dpi = LogPixels(LOGPIXELSX);
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(screen_dpi, std::atoi(want));
  }
  const std::vector<MonitorInfo> list = Win32Monitors().List();
  ASSERT_EQ(list.size(), 1u);
  const MonitorInfo& m = list[0];
  RecordProperty("monitor", Describe(m));
  RecordProperty("LOGPIXELSX", screen_dpi);
  RecordProperty("LOGPIXELSY", LogPixels(LOGPIXELSY));
  EXPECT_EQ(m.bounds, (Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
  // Wine's work area is the whole screen, even in its virtual desktop with a
  // taskbar, and SPI_SETWORKAREA does not reach GetMonitorInfoW: the two
  // rectangles cannot be told apart here.
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(m.work_area, (Rect{work.left, work.top, work.right, work.bottom}));
  EXPECT_EQ(m.dpi, screen_dpi) << Describe(m);

  // The DPI comes from shcore.dll's query, which Wine has and answers alike.
  const DpiForMonitor query = SystemDpiForMonitor();
  ASSERT_NE(query, nullptr);
  UINT x = 0, y = 0;
  ASSERT_EQ(query(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), kEffectiveDpi, &x, &y), S_OK);
  RecordProperty("GetDpiForMonitor", std::to_string(x) + " x " + std::to_string(y));
  EXPECT_EQ(static_cast<int>(x), screen_dpi);
  EXPECT_EQ(static_cast<int>(y), screen_dpi);
}

// A stand-in for GetDpiForMonitor: answers with `result` and `dpi`, and keeps
// what it was asked.
struct Answer {
  HRESULT result = S_OK;
  UINT dpi = 0;
  HMONITOR asked_for = nullptr;
  int asked_type = -1;
  int calls = 0;
};
Answer answer;

HRESULT WINAPI FakeDpiForMonitor(HMONITOR monitor, int type, UINT* x, UINT* y) {
  answer.asked_for = monitor;
  answer.asked_type = type;
  ++answer.calls;
  *x = *y = answer.dpi;
  return answer.result;
}

TEST(MonitorsTest, TheQuerysDpiOrTheScreensWhereItFailsAtEveryDpi) {
  const int screen_dpi = LogPixels(LOGPIXELSX);
  // 168 is none of the DPIs the tests run at, so it cannot be the screen's.
  ASSERT_NE(screen_dpi, 168);
  const struct {
    const char* what;
    HRESULT result;
    UINT dpi;
    int expected;
  } cases[] = {
      {"answered", S_OK, 168, 168},
      {"failed", E_INVALIDARG, 168, screen_dpi},
      {"answered nothing", S_OK, 0, screen_dpi},
      {"answered more than any screen", S_OK, 100000, screen_dpi},
  };
  Win32Monitors monitors;
  monitors.dpi_for_monitor = FakeDpiForMonitor;
  for (const auto& c : cases) {
    answer = Answer{c.result, c.dpi};
    const std::vector<MonitorInfo> list = monitors.List();
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].dpi, c.expected) << c.what;
    EXPECT_EQ(answer.calls, 1) << c.what;
    EXPECT_EQ(answer.asked_for, MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)) << c.what;
    EXPECT_EQ(answer.asked_type, kEffectiveDpi) << c.what;
  }
}

}  // namespace
}  // namespace zentick::win32
