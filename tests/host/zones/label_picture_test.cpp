// The label's picture from a text's coverage: white text over a round, soft,
// dark halo with a margin of its radius, premultiplied, and refused past its caps.
#include "zones/label_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zentick {
namespace {

std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }
std::uint32_t Channel(std::uint32_t p, int c) { return (p >> (8 * c)) & 0xFFu; }

CoverageMask Mask(int width, int height, std::vector<std::uint8_t> coverage) {
  return CoverageMask{width, height, std::move(coverage)};
}
CoverageMask Filled(int width, int height, std::uint8_t coverage) {
  return Mask(width, height, std::vector<std::uint8_t>(std::size_t(width) * height, coverage));
}

// How much of a disc of radius + 0.5 reaches a pixel `distance` from its centre.
double Reach(int radius, double distance) {
  if (radius == 0) return 0;
  return std::clamp(radius + 0.5 - distance, 0.0, 1.0);
}

// A label pixel as it should be, in floating point: white at coverage c over
// the halo of strength `spread` (0 to 1).
struct Expected {
  double alpha, grey;
};
Expected Over(double c, double spread) {
  const double halo = spread * kLabelHaloAlpha / 255.0;
  const double text = c / 255.0;
  return {255 * (text + halo * (1 - text)), 255 * text + kLabelHaloGrey * halo * (1 - text)};
}

// Every pixel grey, as premultiplied white over a neutral grey is.
void ExpectGreyAndPremultiplied(const PremultipliedImage& picture, const std::string& what) {
  int wrong = 0;
  for (std::uint32_t p : picture.pixels) {
    const bool ok = Channel(p, 0) == Channel(p, 1) && Channel(p, 1) == Channel(p, 2) &&
                    Channel(p, 0) <= Alpha(p);
    if (!ok && ++wrong <= 3) ADD_FAILURE() << what << ": pixel " << std::hex << p;
  }
}

TEST(LabelPictureTest, NoPixelsAMalformedMaskOrOnePastTheCapsGivesNothing) {
  struct Case {
    const char* what;
    CoverageMask mask;
    int radius;
  };
  const Case cases[] = {
      {"no pixels", CoverageMask{}, 2},
      {"no width", Mask(0, 3, {}), 2},
      {"no height", Mask(3, 0, {}), 2},
      {"coverage short of the size", Mask(3, 2, {255, 255}), 2},
      {"coverage but no size", Mask(0, 0, {255}), 2},
      {"too wide", Filled(kMaxLabelMaskWidth + 1, 1, 255), 2},
      {"too high", Filled(1, kMaxLabelMaskHeight + 1, 255), 2},
      {"negative radius", Filled(3, 3, 255), -1},
      {"radius past its cap", Filled(3, 3, 255), kMaxLabelHaloRadius + 1},
  };
  for (const Case& c : cases) {
    const PremultipliedImage out = LabelPicture(c.mask, c.radius);
    EXPECT_EQ(out.width, 0) << c.what;
    EXPECT_EQ(out.height, 0) << c.what;
    EXPECT_TRUE(out.pixels.empty()) << c.what;
  }
}

TEST(LabelPictureTest, MasksUpToTheCapsGiveTheirSizeWithAMarginOfTheRadius) {
  struct Case {
    CoverageMask mask;
    int radius;
  };
  const Case cases[] = {
      {Filled(kMaxLabelMaskWidth, 1, 255), 2},
      {Filled(1, kMaxLabelMaskHeight, 255), 2},
      {Filled(3, 2, 0), 2},  // a blank mask: a clear picture, margin and all
      {Filled(5, 4, 128), 0},
      {Filled(5, 4, 128), kMaxLabelHaloRadius},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.mask.width) + "x" + std::to_string(c.mask.height) +
                             " at radius " + std::to_string(c.radius);
    const PremultipliedImage out = LabelPicture(c.mask, c.radius);
    EXPECT_EQ(out.width, c.mask.width + 2 * c.radius) << what;
    EXPECT_EQ(out.height, c.mask.height + 2 * c.radius) << what;
    EXPECT_EQ(out.pixels.size(), std::size_t(out.width) * out.height) << what;
    const bool blank = c.mask.coverage[0] == 0;
    EXPECT_EQ(std::count(out.pixels.begin(), out.pixels.end(), 0u) == std::ssize(out.pixels), blank)
        << what;
  }
}

TEST(LabelPictureTest, OneCoveredPixelGivesARoundHaloOfTheRadius) {
  for (int radius : {1, 2, 3, 4, 7, kMaxLabelHaloRadius}) {
    const PremultipliedImage out = LabelPicture(Mask(1, 1, {255}), radius);
    const int side = 2 * radius + 1;
    ASSERT_EQ(out.width, side);
    ASSERT_EQ(out.height, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const std::uint32_t p = out.pixels[std::size_t(y) * side + x];
        const double distance = std::hypot(x - radius, y - radius);
        const Expected want = Over(x == radius && y == radius ? 255 : 0, Reach(radius, distance));
        const std::string at = "radius " + std::to_string(radius) + " at (" +
                               std::to_string(x - radius) + ", " + std::to_string(y - radius) + ")";
        EXPECT_NEAR(Alpha(p), want.alpha, 2) << at;
        EXPECT_NEAR(Channel(p, 1), want.grey, 1) << at;
      }
    }
    // Round, not square or diamond: full as far along the diagonals as the
    // disc allows, clear in the corners, reaching the radius along the axes.
    if (radius < 2) continue;
    const auto at = [&](int dx, int dy) {
      return Alpha(out.pixels[std::size_t(radius + dy) * side + radius + dx]);
    };
    const int diagonal = static_cast<int>(std::floor((radius - 0.5) / std::sqrt(2.0)));
    EXPECT_EQ(at(radius - 1, 0), kLabelHaloAlpha) << radius;
    EXPECT_EQ(at(diagonal, -diagonal), kLabelHaloAlpha) << radius;
    EXPECT_EQ(at(-radius, radius), 0u) << radius;
    EXPECT_GT(at(0, radius), 0u) << radius;
  }
}

TEST(LabelPictureTest, TextIsWhiteAtItsCoverageOverTheHalo) {
  // A solid block: its inside white and opaque, the halo all round it.
  const PremultipliedImage block = LabelPicture(Filled(6, 3, 255), 2);
  ASSERT_EQ(block.width, 10);
  ASSERT_EQ(block.height, 7);
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width; ++x) {
      const std::uint32_t p = block.pixels[std::size_t(y) * block.width + x];
      const bool text = x >= 2 && x < 8 && y >= 2 && y < 5;
      const bool halo = (x >= 1 && x < 9 && y >= 1 && y < 6) && !text;
      if (text) {
        EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
      } else if (halo) {
        EXPECT_EQ(Alpha(p), kLabelHaloAlpha) << x << "," << y;
        EXPECT_LE(Channel(p, 0), kLabelHaloGrey) << x << "," << y;
      }
    }
  }

  // A pixel in part covered: white at its coverage over its own halo, and a
  // halo as strong as the coverage around it.
  for (int c : {0, 1, 64, 128, 200, 254, 255}) {
    const PremultipliedImage out = LabelPicture(Mask(1, 1, {std::uint8_t(c)}), 2);
    ASSERT_EQ(out.pixels.size(), 25u);
    const Expected centre = Over(c, c / 255.0);
    const Expected beside = Over(0, c / 255.0);
    EXPECT_NEAR(Alpha(out.pixels[12]), centre.alpha, 1) << c;
    EXPECT_NEAR(Channel(out.pixels[12], 0), centre.grey, 1) << c;
    EXPECT_NEAR(Alpha(out.pixels[11]), beside.alpha, 1) << c;
    EXPECT_NEAR(Channel(out.pixels[11], 0), beside.grey, 1) << c;
  }
}

// Every pixel of the picture against its definition, summed the slow way: the
// largest coverage of any mask pixel times how far its disc reaches.
TEST(LabelPictureTest, EachPixelIsTheStrongestDiscOverItOnAnyMaskAndStaysPremultiplied) {
  std::mt19937 random(20261213);
  for (int radius = 0; radius <= 9; ++radius) {
    const int width = 5 + static_cast<int>(random() % 29), height = 1 + radius % 4 * 4;
    CoverageMask mask = Filled(width, height, 0);
    // Mostly blank, as text is, with strokes of every coverage.
    for (std::uint8_t& c : mask.coverage) {
      if (random() % 3 == 0) c = static_cast<std::uint8_t>(random() % 2 ? 255 : random() % 256);
    }
    const PremultipliedImage out = LabelPicture(mask, radius);
    const std::string what = "radius " + std::to_string(radius) + ", " + std::to_string(width) +
                             "x" + std::to_string(height);
    ASSERT_EQ(out.width, width + 2 * radius) << what;
    ASSERT_EQ(out.height, height + 2 * radius) << what;
    ExpectGreyAndPremultiplied(out, what);
    int wrong = 0;
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        double spread = 0;
        for (int my = 0; my < height; ++my) {
          for (int mx = 0; mx < width; ++mx) {
            const double d = std::hypot(mx + radius - x, my + radius - y);
            spread = std::max(
                spread, mask.coverage[std::size_t(my) * width + mx] / 255.0 * Reach(radius, d));
          }
        }
        const int mx = x - radius, my = y - radius;
        const bool inside = mx >= 0 && mx < width && my >= 0 && my < height;
        const Expected want =
            Over(inside ? mask.coverage[std::size_t(my) * width + mx] : 0, spread);
        const std::uint32_t p = out.pixels[std::size_t(y) * out.width + x];
        if ((std::abs(Alpha(p) - want.alpha) > 2 || std::abs(Channel(p, 0) - want.grey) > 2) &&
            ++wrong <= 3) {
          ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << std::hex << p << std::dec
                        << ", want alpha " << want.alpha << " grey " << want.grey;
        }
      }
    }
  }
}

TEST(LabelPictureTest, TheHaloGrowsWithTheDpiWithinItsCap) {
  const std::pair<int, int> cases[] = {{96, 2},  {120, 3}, {144, 3}, {192, 4},
                                       {288, 6}, {24, 1},  {1, 1},   {4800, kMaxLabelHaloRadius}};
  for (const auto& [dpi, radius] : cases) EXPECT_EQ(LabelHaloRadius(dpi), radius) << dpi;
}

}  // namespace
}  // namespace zentick
