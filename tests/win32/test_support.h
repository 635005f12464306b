// Shared helpers of the Win32 adapter tests: a temporary application folder,
// a message pump, screen captures and waiting for what the window system shows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zentick::win32::testing {

// The repo's folder as a Windows path (the tests run under Wine).
std::string SourcePath(const std::string& relative);

// A fresh application folder with Skins\ copied in; removed at the end.
class AppFolder {
 public:
  AppFolder();
  ~AppFolder();
  AppFolder(const AppFolder&) = delete;
  AppFolder& operator=(const AppFolder&) = delete;
  const std::string& Dir() const { return dir_; }  // ends in a backslash
  std::string Exe() const { return dir_ + "Zentick.exe"; }
  void WriteIni(const std::string& content) const;
  std::string ReadIni() const;

 private:
  std::string dir_;
};

// The largest difference of the red, green and blue bytes of two pixels.
int ColourDistance(std::uint32_t a, std::uint32_t b);

// 0xAARRGGBB pixels, top row first, as a 32-bit top-down DIB holds them.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
};

// Tallies the screen pixels that differ from what they should show by more
// than `tolerance`, keeping the first few for the failure message.
struct ScreenMismatches {
  explicit ScreenMismatches(int tolerance = 0) : tolerance(tolerance) {}
  void Check(const Pixels& screen, int x, int y, std::uint32_t expected);
  int tolerance;
  int checked = 0, wrong = 0;
  std::string first;  // the first five, a line each
};

// A copy of `width` x `height` pixels of `source` from (x, y).
Pixels Capture(HDC source, int x, int y, int width, int height);
Pixels CaptureScreen(const RECT& r);

// Dispatches messages for about `ms` milliseconds.
void Pump(int ms);

// How long a test waits for the window system to show what it was asked to.
// The X server shows an update some time after the call that made it, later
// still on a loaded machine; a state not reached by then is a fault.
constexpr int kSettleMs = 10000;

// Pumps messages until `done()` holds or `ms` milliseconds have passed;
// returns whether it held.
template <typename F>
bool WaitFor(int ms, F done) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Pump(10);
  }
  return true;
}

// Captures the screen's `r` until `shows(pixels)` holds or `ms` milliseconds
// have passed; returns the last capture, so that a failure shows what was seen.
template <typename F>
Pixels WaitForScreen(const RECT& r, int ms, F shows) {
  Pixels seen;
  WaitFor(ms, [&] {
    seen = CaptureScreen(r);
    return shows(seen);
  });
  return seen;
}

}  // namespace zentick::win32::testing
