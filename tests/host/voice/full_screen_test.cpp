/*
 * Tabulates which foreground states IsFullScreen treats as full screen. Helpers build a
 * ForegroundState for another program's window and then flip one flag, keeping rectangles that
 * cover the monitor so that the flag alone decides. A busy, Direct3D full-screen or
 * presentation-mode shell counts even with an ordinary window or none. Otherwise the window must
 * belong to another program, must not be the desktop or a shell window, and must have its client
 * area reach every edge of a known monitor.
 */
#include "voice/full_screen.h"

#include <gtest/gtest.h>

namespace zentick::voice {
namespace {

using Shell = ForegroundState::Shell;

constexpr Rect kScreen{0, 0, 1920, 1080};
// Negative coordinates check that coverage is compared edge by edge against the window's own
// monitor.
constexpr Rect kLeftScreen{-1280, -200, 0, 824};  // a second monitor left of and above the first

// Another program's window with its client area at `client` on the monitor `monitor`.
ForegroundState Front(Rect client, Rect monitor = kScreen) {
  ForegroundState s;
  s.has_window = true;
  s.client = client;
  s.monitor = monitor;
  return s;
}

ForegroundState NoWindow() {
  // Keeps the covering rectangles so that has_window alone makes the answer false.
  ForegroundState s = Front(kScreen);  // stale rectangles that would cover
  s.has_window = false;
  return s;
}

ForegroundState DesktopOrShell() {
  ForegroundState s = Front(kScreen);
  s.desktop_or_shell = true;
  return s;
}

ForegroundState Ours() {
  ForegroundState s = Front(kScreen);
  s.ours = true;
  return s;
}

// Takes the state by value and returns the changed copy.
ForegroundState WithShell(ForegroundState s, Shell shell) {
  s.shell = shell;
  return s;
}

struct Case {
  const char* what;
  ForegroundState state;
  bool full_screen;
};

TEST(IsFullScreenTest, ShellStateAndTheWindowInFront) {
  const Rect ordinary{100, 100, 500, 400};
  // A client area may overshoot the monitor and still count, but one pixel short on any edge does
  // not, and a maximised captioned window never counts because its client area starts below the
  // caption.
  const Case cases[] = {
      {"no window in front", NoWindow(), false},
      {"the desktop or a shell window covering the screen", DesktopOrShell(), false},
      {"our own window covering the screen", Ours(), false},
      {"another program's window covering exactly the monitor", Front(kScreen), true},
      {"a client area larger than the monitor", Front({-8, -8, 1928, 1088}), true},
      {"a pixel short on the left", Front({1, 0, 1920, 1080}), false},
      {"a pixel short at the top", Front({0, 1, 1920, 1080}), false},
      {"a pixel short on the right", Front({0, 0, 1919, 1080}), false},
      {"a pixel short at the bottom", Front({0, 0, 1920, 1079}), false},
      // Maximised captioned windows: their client area starts below the caption.
      {"maximised on the work area, taskbar visible", Front({0, 23, 1920, 1040}), false},
      {"maximised with the taskbar hidden", Front({0, 23, 1920, 1080}), false},
      {"an ordinary window", Front(ordinary), false},
      {"covering a second monitor at negative coordinates", Front(kLeftScreen, kLeftScreen), true},
      {"a pixel short on the second monitor", Front({-1279, -200, 0, 824}, kLeftScreen), false},
      {"covering the first monitor while on the second", Front(kScreen, kLeftScreen), false},
      {"the monitor unknown", Front(kScreen, Rect{}), false},
      {"shell busy", WithShell(Front(ordinary), Shell::kBusy), true},
      {"shell runs Direct3D full screen", WithShell(Front(ordinary), Shell::kDirect3DFullScreen),
       true},
      {"shell in presentation mode", WithShell(Front(ordinary), Shell::kPresentationMode), true},
      {"shell busy with no window in front", WithShell(NoWindow(), Shell::kBusy), true},
      {"shell in another state", WithShell(Front(ordinary), Shell::kOther), false},
      {"shell in another state, window covering", WithShell(Front(kScreen), Shell::kOther), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFullScreen(c.state), c.full_screen) << c.what;
  }
}

}  // namespace
}  // namespace zentick::voice
