/*
 * Checks the drawing primitives of Raster pixel by pixel. Most expectations go through Picture,
 * which turns a raster into rows of '#' for changed and '.' for background pixels, so one vector
 * of strings shows a whole shape. Lines follow a GDI-like pen, and UnderPen is an independent
 * model they are compared with over whole rasters. Further tests cover rectangles, round
 * rectangles, clipping at the ends of int, Resize, memory order, the copy operations and
 * ChangedBounds.
 */
#include "clock/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace zentick::clock {
namespace {

constexpr Color kBg = 0x101010;
constexpr Color kInk = 0x0000FF;
constexpr Color kFill = 0xFF0000;

// Which pixels of `r` differ from the background, as rows of '#' and '.'.
std::vector<std::string> Picture(const Raster& r, Color bg = kBg) {
  std::vector<std::string> rows;
  for (int y = 0; y < r.Height(); ++y) {
    std::string row;
    for (int x = 0; x < r.Width(); ++x) row += r.ColorAt(x, y) == bg ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

struct LineCase {
  const char* name;
  Point from, to;
  int width;
  std::vector<std::string> expected;  // 12 x 9
};

// Thin pens draw the start pixel but not the end one: (1,1) to (6,1) covers x 1 to 5, and the
// reverse covers x 6 down to 2. Width 5 from (3,4) to (8,4), traced with UnderPen: the axis runs
// at y 4.5 from x 3.5 to 8.5 with radius 2.5. Row 2 lies 2 from it, so it reaches 1.5 past each
// end and covers x 2 to 9.
const LineCase kLineCases[] = {
    {"ThinLeavesOutTheLastPixel",
     {1, 1},
     {6, 1},
     1,
     {"............", ".#####......", "............", "............", "............",
      "............", "............", "............", "............"}},
    {"ThinBackwardsLeavesOutItsOwnLastPixel",
     {6, 1},
     {1, 1},
     1,
     {"............", "..#####.....", "............", "............", "............",
      "............", "............", "............", "............"}},
    {"ThinDiagonal",
     {0, 0},
     {4, 4},
     1,
     {"#...........", ".#..........", "..#.........", "...#........", "............",
      "............", "............", "............", "............"}},
    {"ThinSteep",
     {1, 0},
     {3, 6},
     0,  // width 0 draws as 1
     {".#..........", ".#..........", "..#.........", "..#.........", "..#.........",
      "...#........", "............", "............", "............"}},
    {"ThinEmpty",
     {3, 3},
     {3, 3},
     1,
     {"............", "............", "............", "............", "............",
      "............", "............", "............", "............"}},
    // An even width runs along pixel corners and covers exactly two rows.
    {"TwoPixelsWide",
     {2, 4},
     {8, 4},
     2,
     {"............", "............", "............", ".########...", ".########...",
      "............", "............", "............", "............"}},
    // Round caps: the ends are half discs, not squares.
    {"FivePixelsWideRound",
     {3, 4},
     {8, 4},
     5,
     {"............", "............", "..########..", ".##########.", ".##########.",
      ".##########.", "..########..", "............", "............"}},
    {"WideDotForAnEmptyLine",
     {5, 4},
     {5, 4},
     3,
     {"............", "............", "............", "....###.....", "....###.....",
      "....###.....", "............", "............", "............"}},
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsThePenOfGdi) {
  const LineCase& c = GetParam();
  Raster r(12, 9, kBg);
  // A zero-length wide line still draws a disc. Width 3 at (5,4) centres on (5.5,4.5), and even
  // the corner pixels, about 1.41 away, are within 1.5, giving a 3 x 3 square.
  Line(r, c.from, c.to, {kInk, c.width});
  EXPECT_EQ(Picture(r), c.expected);
}

// Each case's name becomes the test name, so names must be plain letters and digits, as gtest
// requires.
INSTANTIATE_TEST_SUITE_P(Pens, LineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Line, ClipsHugeLinesWithoutWalkingThem) {
  Raster r(10, 4, kBg);
  // The end pixel a thin pen leaves out lies at INT_MAX, far outside, so all of row 2 is ink.
  Line(r, {INT_MIN, 2}, {INT_MAX, 2}, {kInk, 1});
  EXPECT_EQ(Picture(r)[2], "##########");
  Line(r, {-2000000000, -2000000000}, {2000000000, 2000000000}, {kInk, 1});
  EXPECT_EQ(r.ColorAt(1, 1), kInk);
  EXPECT_EQ(r.ColorAt(1, 0), kBg);
  Raster wide(10, 4, kBg);
  Line(wide, {5, 2}, {5, 2}, {kInk, INT_MAX});
  EXPECT_EQ(Picture(wide), (std::vector<std::string>(4, "##########")));
  Raster away(10, 4, kBg);
  // Both pens stay left of x = 0 along the whole segment, even with the 1.5 radius of width 3, so
  // nothing is drawn.
  Line(away, {-50, -50}, {-20, 100}, {kInk, 3});
  Line(away, {-50, -50}, {-20, 100}, {kInk, 1});
  EXPECT_EQ(Picture(away), (std::vector<std::string>(4, "..........")));
}

// The pen's rule, pixel by pixel: the centre within width / 2 of the segment.
bool UnderPen(Point from, Point to, int width, int x, int y) {
  // Odd widths centre the pen on pixel centres, even widths on pixel corners; width 5 from (3,4)
  // puts the axis start at (3.5,4.5).
  const double off = width % 2 ? 0.5 : 0.0;
  const double ax = from.x + off, ay = from.y + off;
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double px = x + 0.5 - ax, py = y + 0.5 - ay;
  const double len2 = dx * dx + dy * dy;
  // t is the projection of the pixel centre onto the segment, clamped to its ends, so beyond
  // either end the distance is to that end point, which gives the round caps. A zero-length
  // segment measures from its start.
  const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
  const double ex = px - t * dx, ey = py - t * dy;
  return ex * ex + ey * ey <= (width / 2.0) * (width / 2.0);
}

TEST(Line, AWidePenFillsEachRowAsOneSpanWithExactlyThePensPixels) {
  struct Case {
    Point from, to;
    int width;
  };
  const Case cases[] = {
      {{3, 4}, {30, 17}, 5},         {{30, 2}, {4, 20}, 6},     {{10, 1}, {11, 22}, 4},
      {{2, 12}, {37, 12}, 7},        {{19, 3}, {19, 20}, 8},    {{5, 5}, {5, 5}, 9},
      {{-15, -9}, {60, 40}, 13},     {{20, 11}, {23, 12}, 21},  {{0, 23}, {39, 0}, 2},
      {{-900, 50}, {900, -40}, 31},  {{20, 12}, {-3000, 9}, 3}, {{20, 12}, {21, 2000000000}, 12},
      {{40, -5}, {-2, 30}, 1000001},
  };
  for (const Case& c : cases) {
    Raster r(40, 24, kBg);
    Line(r, c.from, c.to, {kInk, c.width});
    int wrong = 0;
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x) {
        const bool expected = UnderPen(c.from, c.to, c.width, x, y);
        if ((r.ColorAt(x, y) == kInk) != expected && wrong++ < 3) {
          ADD_FAILURE() << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y
                        << ") width " << c.width << ": pixel " << x << "," << y << " should be "
                        << (expected ? "ink" : "background");
        }
      }
    }
  }
}

TEST(Rectangle, OutlinesWithACentredPenOverASolidFill) {
  Raster r(8, 6, kBg);
  // The rectangle is half-open: {1,1,6,5} outlines columns 1 to 5 and rows 1 to 4, and the fill
  // covers only the inside.
  Rectangle(r, {1, 1, 6, 5}, {kInk, 1}, kFill);
  const std::vector<std::string> thin = {"........", ".IIIII..", ".IFFFI..",
                                         ".IFFFI..", ".IIIII..", "........"};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const char want = thin[y][x];
      EXPECT_EQ(r.ColorAt(x, y), want == 'I' ? kInk : want == 'F' ? kFill : kBg) << x << "," << y;
    }
  }

  // Over the whole raster a wide pen is half outside: width 2 shows 1 column on the
  // left and top, 2 on the right and bottom; width 3 shows 2 everywhere.
  const struct {
    int width;
    std::string row;
    std::string column;
  } wide[] = {{2, "IFFFFFII", "IFFFII"}, {3, "IIFFFFII", "IIFFII"}, {-4, "IFFFFFFI", "IFFFFI"}};
  for (const auto& w : wide) {
    Raster full(8, 6, kBg);
    Rectangle(full, {0, 0, 8, 6}, {kInk, w.width}, kFill);
    std::string row, column;
    for (int x = 0; x < 8; ++x) row += full.ColorAt(x, 3) == kInk ? 'I' : 'F';
    for (int y = 0; y < 6; ++y) column += full.ColorAt(3, y) == kInk ? 'I' : 'F';
    EXPECT_EQ(row, w.row) << w.width;
    EXPECT_EQ(column, w.column) << w.width;
  }
}

TEST(RoundRect, ACornerEllipseAtLeastTheBoxGivesTheInscribedDisc) {
  Raster r(10, 10, kBg);
  // Corner ellipses of 128 exceed the 6 x 6 box, so the shape is the disc inside {2,2,8,8}: rows 2
  // and 7 lose a pixel at each corner.
  RoundRect(r, {2, 2, 8, 8}, 128, 128, {kInk, 1}, kFill);
  EXPECT_EQ(Picture(r), (std::vector<std::string>{
                            "..........", "..........", "...####...", "..######..", "..######..",
                            "..######..", "..######..", "...####...", "..........", ".........."}));
  EXPECT_EQ(r.ColorAt(4, 4), kFill);
  EXPECT_EQ(r.ColorAt(5, 5), kFill);
  EXPECT_EQ(r.ColorAt(2, 4), kInk);  // the outline
  EXPECT_EQ(r.ColorAt(7, 5), kInk);
  EXPECT_EQ(r.ColorAt(4, 2), kInk);

  // No corner ellipse: the plain rectangle.
  Raster square(10, 10, kBg);
  RoundRect(square, {2, 2, 8, 8}, 0, 0, {kInk, 1}, kFill);
  Raster expected(10, 10, kBg);
  Rectangle(expected, {2, 2, 8, 8}, {kInk, 1}, kFill);
  EXPECT_EQ(Picture(square), Picture(expected));
  EXPECT_EQ(square.ColorAt(2, 2), kInk);
  EXPECT_EQ(square.ColorAt(3, 3), kFill);
}

TEST(RoundRect, DiscsOfAnySizeOrPlaceAreClippedToTheRaster) {
  // A disc far larger than the raster around a point inside it covers it all.
  Raster all(12, 9, kBg);
  RoundRect(all, {6 - 1000000000, 4 - 1000000000, 6 + 1000000000, 4 + 1000000000}, INT_MAX, INT_MAX,
            {kInk, 1}, kFill);
  // With the fill colour as background, all dots mean every pixel is fill and no outline reaches
  // the raster.
  EXPECT_EQ(Picture(all, kFill), (std::vector<std::string>(9, "............")));
  // Its outline can still cross the raster: a huge disc whose edge runs through it.
  Raster edge(12, 9, kBg);
  RoundRect(edge, {-2000000000, -1000000, 5, 1000000}, INT_MAX, INT_MAX, {kInk, 3}, kFill);
  // The disc's right edge is at x 5 with a 3-wide pen: columns 0 to 5 change, fill inside and ink
  // at column 5.
  EXPECT_EQ(Picture(edge, kBg), (std::vector<std::string>(9, "######......")));
  EXPECT_EQ(edge.ColorAt(0, 4), kFill);
  EXPECT_EQ(edge.ColorAt(5, 4), kInk);
  // Far off the raster at the ends of int: nothing.
  Raster away(12, 9, kBg);
  RoundRect(away, {INT_MAX - 6, INT_MIN, INT_MAX, INT_MIN + 6}, 12, 12, {kInk, INT_MAX}, kFill);
  EXPECT_EQ(Picture(away), (std::vector<std::string>(9, "............")));
}

Raster Numbered(int w, int h) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    // Each pixel gets its own value, 0x010000 * y + x + 1, so (2,1) holds 0x010003 and a pixel
    // taken from the wrong place shows.
    for (int x = 0; x < w; ++x) r.SetColorAt(x, y, static_cast<Color>(0x010000 * y + x + 1));
  }
  return r;
}

TEST(Raster, ResizeKeepsTheSharedPartAndReusesItsStorage) {
  Raster r = Numbered(4, 3);
  r.Resize(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Color want = x < 4 && y < 3 ? 0x010000u * y + x + 1 : kClWhite;
      EXPECT_EQ(r.ColorAt(x, y), want) << x << "," << y;
    }
  }
  const Pixel* storage = r.Row(0);
  // Shrinking to 2 x 2 and growing again keeps the same storage, yet the pixels outside 2 x 2 come
  // back white, not with their old values.
  r.Resize(2, 2);
  r.Resize(5, 3);
  EXPECT_EQ(r.Row(0), storage);
  EXPECT_EQ(r.ColorAt(1, 1), 0x010002u);
  EXPECT_EQ(r.ColorAt(2, 1), kClWhite);
  EXPECT_EQ(r.ColorAt(1, 2), kClWhite);

  r.Resize(-5, 3);
  EXPECT_TRUE(r.Empty());
  r.Resize(kMaxRasterSide + 1, 1);
  EXPECT_EQ(r.Width(), kMaxRasterSide);
}

TEST(Raster, PixelsAreBgrxInMemory) {
  // A Color keeps red in its low byte, but memory holds blue first: 0x33, 0x22, 0x11, then 0.
  Raster r(1, 1, 0x00332211);  // red 0x11, green 0x22, blue 0x33
  const auto* bytes = reinterpret_cast<const unsigned char*>(r.View().pixels);
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0x00);
}

TEST(Raster, DrawStretchTileAndBrushCopy) {
  const Raster src = Numbered(3, 2);
  Raster drawn(4, 4, kBg);
  // Draw clips: at (-1,-1) only source (1,1) and (2,1) land, at (0,0) and (1,0); at (3,3) only
  // source (0,0) fits.
  Draw(drawn, src, {-1, -1});
  Draw(drawn, src, {3, 3});
  EXPECT_EQ(drawn.ColorAt(0, 0), src.ColorAt(1, 1));
  EXPECT_EQ(drawn.ColorAt(1, 0), src.ColorAt(2, 1));
  EXPECT_EQ(drawn.ColorAt(2, 0), kBg);
  EXPECT_EQ(drawn.ColorAt(0, 1), kBg);
  EXPECT_EQ(drawn.ColorAt(3, 3), src.ColorAt(0, 0));

  Raster stretched(5, 3, kBg);
  StretchDraw(stretched, {0, 0, 5, 3}, Numbered(2, 2));
  // Destination column x takes source x * 2 / 5, rounded down: 0, 0, 0, 1, 1; rows take y * 2 / 3:
  // 0, 0, 1.
  const int sx[] = {0, 0, 0, 1, 1};
  const int sy[] = {0, 0, 1};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(stretched.ColorAt(x, y), Numbered(2, 2).ColorAt(sx[x], sy[y]));
  }

  Raster tiled(7, 5, kBg);
  Tile(tiled, src);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(tiled.ColorAt(x, y), src.ColorAt(x % 3, y % 2));
  }
  Tile(tiled, Raster());  // nothing to repeat

  Raster keyed(4, 4, kBg);
  Raster with_key = Numbered(3, 2);
  with_key.SetColorAt(1, 0, kClFuchsia);
  // Key-coloured pixels become the fill colour and the others are copied. The 4 x 4 rectangle is
  // larger than the 3 x 2 source, and the part beyond it stays background.
  BrushCopy(keyed, {0, 0, 4, 4}, with_key, kClFuchsia, kFill);
  EXPECT_EQ(keyed.ColorAt(0, 0), with_key.ColorAt(0, 0));
  EXPECT_EQ(keyed.ColorAt(1, 0), kFill);
  EXPECT_EQ(keyed.ColorAt(2, 1), with_key.ColorAt(2, 1));
  EXPECT_EQ(keyed.ColorAt(3, 0), kBg);  // beyond the picture
  EXPECT_EQ(keyed.ColorAt(0, 2), kBg);
}

TEST(ChangedBounds, IsTheSmallestRectangleAroundEveryChangedPixel) {
  constexpr int kW = 7, kH = 5;
  const struct {
    std::vector<Point> changed;
    Rect bounds;
  } cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{3, 2}}, {3, 2, 4, 3}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{6, 4}}, {6, 4, 7, 5}},
      {{{0, 4}, {6, 0}}, {0, 0, 7, 5}},
      // The left and right edges come from different rows.
      {{{5, 1}, {2, 3}}, {2, 1, 6, 4}},
  };
  for (const auto& k : cases) {
    // ChangedBounds gives a half-open rectangle, {0,0,0,0} when nothing differs; one changed pixel
    // at (3,2) gives {3,2,4,3}.
    const std::vector<std::uint32_t> before(kW * kH, 0x00FF8080);
    std::vector<std::uint32_t> after = before;
    for (const Point& p : k.changed) after[static_cast<std::size_t>(p.y) * kW + p.x] = 0x000000FF;
    EXPECT_EQ(ChangedBounds(before.data(), after.data(), kW, kH), k.bounds)
        << k.changed.size() << " changed";
  }
}

}  // namespace
}  // namespace zentick::clock
