// A skin scaled for a larger DPI: area means when shrinking, interpolation
// when growing, exact for constants, and never a dark or coloured fringe or a
// ring at a soft edge.
#include "skins/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "skins/skin_picture.h"

namespace zentick {
namespace {

// Packs alpha into the top byte, then red, green and blue.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}
// At full alpha, premultiplied and straight values are the same, so a grey needs no conversion.
constexpr std::uint32_t Grey(std::uint32_t v) { return Argb(255, v, v, v); }
// c = 0 is blue, 1 green, 2 red, 3 alpha.
std::uint32_t Channel(std::uint32_t p, int c) { return (p >> (8 * c)) & 0xFFu; }

PremultipliedImage Image(int width, int height, std::vector<std::uint32_t> pixels) {
  return PremultipliedImage{width, height, std::move(pixels)};
}
PremultipliedImage Filled(int width, int height, std::uint32_t pixel) {
  // The size is multiplied as size_t, so the count does not overflow int.
  return Image(width, height, std::vector<std::uint32_t>(std::size_t(width) * height, pixel));
}
std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
std::string Hex(const std::vector<std::uint32_t>& pixels) {
  std::string s;
  char one[10];
  // Ten bytes hold a space, eight hex digits and the terminator. The comma expression formats
  // first, then appends the buffer, so a failure prints every pixel side by side.
  for (std::uint32_t p : pixels) s += (std::snprintf(one, sizeof one, " %08x", p), one);
  return s;
}

// Takes a plain function pointer, which the tests' captureless lambdas convert to.
PremultipliedImage RowOf(int width, std::uint32_t (*pixel)(int)) {
  std::vector<std::uint32_t> pixels;
  for (int x = 0; x < width; ++x) pixels.push_back(pixel(x));
  return Image(width, 1, pixels);
}

TEST(ResampleTest, KnownResults) {
  struct Case {
    const char* what;
    PremultipliedImage from;
    int width, height;
    std::vector<std::uint32_t> want;
  };
  const std::vector<std::uint32_t> identity = {Argb(255, 1, 2, 3),   Argb(0, 0, 0, 0),
                                               Argb(128, 128, 0, 7), Argb(9, 9, 8, 7),
                                               Argb(255, 255, 0, 0), Argb(200, 10, 20, 30)};
  // Halving, first block: alphas 255, 255, 255 and 99 sum to 864, and 864 / 4 = 216; red (200 +
  // 100 + 0 + 96) / 4 = 99; green 100 / 4 = 25; blue (40 + 255 + 5) / 4 = 75. The checkerboard's
  // 510 / 4 = 127.5 rounds up to 128, and 2560 to 1 is the mean of 0 to 255, also 127.5 rounded
  // up.
  const Case cases[] = {
      {"the same size gives the same pixels", Image(3, 2, identity), 3, 2, identity},
      // Each 2x2 block to its mean, translucent and transparent pixels included.
      {"halving",
       Image(4, 2,
             {Argb(255, 200, 100, 0), Argb(255, 100, 0, 40), Argb(0, 0, 0, 0), Argb(128, 128, 0, 0),
              Argb(255, 0, 0, 255), Argb(99, 96, 0, 5), Argb(255, 0, 255, 0), Argb(1, 0, 0, 1)}),
       2,
       1,
       {Argb(216, 99, 25, 75), Argb(96, 32, 64, 0)}},
      {"an opaque checkerboard to its exact mean, rounded half up",
       Image(2, 2, {Grey(0), Grey(255), Grey(255), Grey(0)}),
       1,
       1,
       {Grey(128)}},
      // Means of 25/49 and 564/49, just over a half: where a quotient computed
      // in floating point may fall short of the whole number it should reach.
      {"7x7 to 1x1 rounds a mean just over a half up",
       Image(7, 7,
             [] {
               std::vector<std::uint32_t> p(49, 0);
               // 47 pixels carry alpha 12, blue is 1 only in the first 25, and the last two stay
               // transparent.
               for (int k = 0; k < 47; ++k) p[k] = Argb(12, 12, 6, k < 25 ? 1 : 0);
               return p;
             }()),
       1,
       1,
       {Argb(12, 12, 6, 1)}},
      // Each result pixel covers one and a half source pixels.
      {"3 to 2 across", Image(3, 1, {Grey(0), Grey(90), Grey(255)}), 2, 1, {Grey(30), Grey(200)}},
      {"3 to 2 down", Image(1, 3, {Grey(0), Grey(90), Grey(255)}), 1, 2, {Grey(30), Grey(200)}},
      {"2560 to 1 across", RowOf(2560, [](int x) { return Grey(x % 256); }), 1, 1, {Grey(128)}},
      {"2560 to 1 translucent",
       RowOf(2560, [](int x) { return Argb(x % 256, x % 256 / 2, 0, x % 256); }),
       1,
       1,
       {Argb(128, 64, 0, 128)}},
      // Centres at -1/4, 1/4, 3/4 and 5/4 of the source: the edges hold, the
      // middle interpolates.
      {"doubling interpolates between centres",
       Image(2, 1, {Grey(0), Grey(255)}),
       4,
       1,
       {Grey(0), Grey(64), Grey(191), Grey(255)}},
      {"doubling down",
       Image(1, 2, {Argb(200, 0, 0, 0), Argb(0, 0, 0, 0)}),
       1,
       4,
       {Argb(200, 0, 0, 0), Argb(150, 0, 0, 0), Argb(50, 0, 0, 0), Argb(0, 0, 0, 0)}},
      {"one pixel to 5x3", Image(1, 1, {Argb(128, 64, 32, 16)}), 5, 3,
       std::vector<std::uint32_t>(15, Argb(128, 64, 32, 16))},
      {"narrower and taller at once", Image(4, 1, {Grey(0), Grey(100), Grey(200), Grey(255)}), 2, 3,
       std::vector<std::uint32_t>{Grey(50), Grey(228), Grey(50), Grey(228), Grey(50), Grey(228)}},
  };
  // 3 to 2: the first pixel is (0 + 90 * 0.5) / 1.5 = 30 and the second (90 * 0.5 + 255) / 1.5 =
  // 200. Doubling: a centre at 3/4 is a quarter of the way from 0 to 255, so 63.75 rounds to 64;
  // one at 5/4 gives 191.25, so 191.
  for (const Case& c : cases) {
    const PremultipliedImage out = Resample(c.from, c.width, c.height);
    EXPECT_EQ(out.width, c.width) << c.what;
    EXPECT_EQ(out.height, c.height) << c.what;
    EXPECT_EQ(Hex(out.pixels), Hex(c.want)) << c.what;
  }
}

// Exact equality after every ratio means the weights for each result pixel add to exactly one,
// with no rounding drift, even at the largest denominators.
TEST(ResampleTest, ConstantImagesStayExactlyConstant) {
  struct Size2 {
    int w, h;
  };
  const std::pair<Size2, Size2> scalings[] = {
      {{7, 5}, {3, 2}},
      {{7, 5}, {11, 9}},
      {{7, 5}, {13, 2}},
      {{7, 5}, {1, 1}},
      {{141, 141}, {212, 212}},
      {{282, 282}, {212, 212}},
      {{301, 301}, {452, 452}},
      {{2560, 1}, {1, 1}},
      {{1, 2560}, {2560, 1}},
      {{3, 3}, {1000, 2}},
      // The largest denominators a test can afford.
      {{kMaxResampleSide, 2}, {1, kMaxResampleSide}},
      {{1, 1}, {kMaxResampleSide, 3}},
  };
  for (std::uint32_t pixel :
       {Argb(128, 64, 32, 16), Argb(255, 255, 255, 255), Argb(77, 0, 77, 1), Argb(0, 0, 0, 0)}) {
    for (const auto& [from, to] : scalings) {
      const PremultipliedImage out = Resample(Filled(from.w, from.h, pixel), to.w, to.h);
      const std::string what = Size(from.w, from.h) + " to " + Size(to.w, to.h);
      // Asserting the count first keeps std::count from passing on a result that has the wrong
      // size.
      ASSERT_EQ(out.pixels.size(), std::size_t(to.w) * to.h) << what;
      EXPECT_EQ(std::count(out.pixels.begin(), out.pixels.end(), pixel), to.w * to.h)
          << what << " of " << std::hex << pixel;
    }
  }
}

TEST(ResampleTest, NothingToScaleGivesAnEmptyImage) {
  struct Case {
    const char* what;
    PremultipliedImage from;
    int width, height;
  };
  // Every input that cannot be scaled, including a pixel vector shorter than width times height,
  // gives a 0x0 image rather than a partial one.
  const Case cases[] = {
      {"empty picture", PremultipliedImage{}, 3, 3},
      {"no width", Filled(3, 3, Grey(1)), 0, 3},
      {"no height", Filled(3, 3, Grey(1)), 3, 0},
      {"negative size", Filled(3, 3, Grey(1)), -3, 3},
      {"too wide", Filled(3, 3, Grey(1)), kMaxResampleSide + 1, 1},
      {"pixels short of the size", Image(3, 3, {Grey(1)}), 2, 2},
      {"pixels but no size", Image(0, 3, {Grey(1)}), 2, 2},
  };
  for (const Case& c : cases) {
    const PremultipliedImage out = Resample(c.from, c.width, c.height);
    EXPECT_EQ(out.width, 0) << c.what;
    EXPECT_EQ(out.height, 0) << c.what;
    EXPECT_TRUE(out.pixels.empty()) << c.what;
  }
}

// A white disc with an anti-aliased rim on a transparent ground whose pixels
// hold garbage colours, premultiplied as a skin is when it is read.
PremultipliedImage SoftDisc(int size) {
  DecodedImage straight{size, size, {}, ""};
  // The centre is 23.5 in pixel indices for 48, and the radius 19.2. Alpha rises from 0 to 255
  // over the 3 pixels inside the rim.
  const double centre = (size - 1) / 2.0;
  const double radius = size * 0.4;
  const double rim = 3.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double inside = (radius - std::hypot(x - centre, y - centre)) / rim;
      const auto alpha =
          static_cast<std::uint32_t>(std::lround(255 * std::clamp(inside, 0.0, 1.0)));
      // Transparent pixels hold either red or black; premultiplying zeroes them, so any red that
      // reaches the output would be a fringe.
      const std::uint32_t garbage = (x + y) % 2 ? Argb(0, 255, 0, 0) : Argb(0, 0, 0, 0);
      straight.pixels.push_back(alpha ? Argb(alpha, 255, 255, 255) : garbage);
    }
  }
  return Premultiply(straight);
}

TEST(ResampleTest, ASoftEdgeStaysWhiteWithoutAFringe) {
  const PremultipliedImage disc = SoftDisc(48);
  // Shrinking and enlarging, by whole and fractional factors, and unevenly on the two axes.
  for (const auto& [w, h] : {std::pair{32, 32},
                             {31, 31},
                             {17, 17},
                             {72, 72},
                             {96, 96},
                             {101, 101},
                             {72, 31},
                             {20, 100}}) {
    const PremultipliedImage out = Resample(disc, w, h);
    const std::string what = "48x48 to " + Size(w, h);
    ASSERT_EQ(out.pixels.size(), std::size_t(w) * h) << what;
    int rim = 0;
    int fringed = 0;
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
      const std::uint32_t p = out.pixels[i];
      const std::uint32_t a = p >> 24;
      if (a > 0 && a < 255) ++rim;
      for (int c = 0; c < 3; ++c) {
        // White premultiplied is each channel equal to alpha; one below for rounding.
        if (Channel(p, c) > a || Channel(p, c) + 1 < a) {
          // Every bad channel is counted, but only the first three are printed, to keep the output
          // short.
          if (++fringed <= 3) {
            ADD_FAILURE() << what << ": pixel " << i % w << "," << i / w << " is " << std::hex << p;
          }
        }
      }
    }
    EXPECT_EQ(fringed, 0) << what;
    EXPECT_GT(rim, 0) << what << ": the rim is gone";
    // The middle must be solid white and the corner fully transparent, so the disc is neither
    // washed out nor smeared.
    EXPECT_EQ(out.pixels[(h / 2) * w + w / 2], Grey(255)) << what << ": the middle";
    EXPECT_EQ(out.pixels[0], 0u) << what << ": the corner";
  }
}

// An opacity ramp with a hard step in it, along x (or y): enlarged, every row
// (or column) still rises and every pixel stays between the ramp's ends.
TEST(ResampleTest, AnEnlargedRampStillRisesWithoutRinging) {
  // The step from 60 to 230 is where an interpolation would overshoot; results must stay within 20
  // and 240 and never fall.
  const std::uint32_t ramp[] = {20, 20, 20, 60, 230, 230, 240};
  const int n = 7;
  for (bool across : {true, false}) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const std::uint32_t v = ramp[across ? x : y];
        // Green is half of alpha and blue 0, so each channel stays at or below alpha, as a
        // premultiplied pixel requires.
        pixels.push_back(Argb(v, v, v / 2, 0));  // orange, its opacity ramping
      }
    }
    const PremultipliedImage from = Image(n, n, pixels);
    for (const auto& [w, h] : {std::pair{14, 14}, {23, 17}, {17, 23}, {40, 9}}) {
      const PremultipliedImage out = Resample(from, w, h);
      const std::string what = (across ? "across, " : "down, ") + Size(w, h);
      ASSERT_EQ(out.pixels.size(), std::size_t(w) * h) << what;
      const int lines = across ? h : w;
      const int length = across ? w : h;
      for (int line = 0; line < lines; ++line) {
        for (int k = 0; k < length; ++k) {
          // Indexes along one row when the ramp runs across, and along one column when it runs
          // down.
          const auto at = [&](int i) { return out.pixels[across ? line * w + i : i * w + line]; };
          const std::uint32_t alpha = at(k) >> 24;
          ASSERT_GE(alpha, 20u) << what << " line " << line << " at " << k;
          ASSERT_LE(alpha, 240u) << what << " line " << line << " at " << k;
          if (k == 0) continue;
          // All four channels, alpha included, must not fall from one pixel to the next.
          for (int c = 0; c < 4; ++c) {
            ASSERT_LE(Channel(at(k - 1), c), Channel(at(k), c))
                << what << " line " << line << " falls at " << k << " in channel " << c;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zentick
