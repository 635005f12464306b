// Value types shared by the portable logic and the platform adapters.
#pragma once

#include <cstdint>

namespace zentick {

// 0x00BBGGRR, red in the low byte, as stored in the settings and skin files.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Color{red} | Color{green} << 8 | Color{blue} << 16;
}

inline constexpr Color kClBlack = Rgb(0, 0, 0);
inline constexpr Color kClRed = Rgb(255, 0, 0);
inline constexpr Color kClGreen = Rgb(0, 128, 0);
inline constexpr Color kClBlue = Rgb(0, 0, 255);
inline constexpr Color kClWhite = Rgb(255, 255, 255);
inline constexpr Color kClFuchsia = Rgb(255, 0, 255);
inline constexpr Color kKeyColor = Rgb(255, 128, 128);  // the hands window's transparency key
// The values the settings and skin files hold for them.
static_assert(kClBlack == 0 && kClRed == 255 && kClGreen == 32768 && kClBlue == 16711680 &&
              kClWhite == 16777215 && kClFuchsia == 16711935 && kKeyColor == 8421631);

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A broken-down clock reading with milliseconds.
struct DateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The screen's pixels per inch that every design is made for.
inline constexpr int kDesignDpi = 96;

// A length of a 96-DPI design at `dpi`, rounded half away from zero as the
// system's MulDiv rounds.
constexpr int DpiScaled(int value, int dpi) {
  const long long product = static_cast<long long>(value) * dpi;
  const long long half = product < 0 ? -kDesignDpi / 2 : kDesignDpi / 2;
  return static_cast<int>((product + half) / kDesignDpi);
}

// An opaque system window handle; 0 is "no window".
using WindowId = std::uintptr_t;

}  // namespace zentick
