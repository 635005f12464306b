/*
 * Tests TBmpClock by driving it through a fake timer, a fake wall clock and a fake window, which
 * records blits, shown pixels, window shapes and message boxes. The fixture builds each control
 * while the window is marked absent. A test then marks the window present so that paints can reach
 * it. CreateBic adds the bic form and a 128 x 128 size on top of that. The tests cover
 * construction defaults, the pixels the hands and centre dot leave over the key colour, picture
 * styles with and without keying, window shapes, which setters repaint, timer and event order, and
 * buffer reuse.
 */
#include "clock/bmp_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock/dib.h"
#include "fake_clock_window.h"
#include "fakes/fakes.h"

namespace zentick::clock {
namespace {

using testing::FakeClockWindow;

// Decodes the bundled bitmap once into a function-local static, so every test shares one Raster.
// The construction test expects it to be 100 pixels wide.
const Raster& BuiltInPicture() {
  static const Raster picture = [] {
    std::ifstream in(std::string(ZENTICK_SOURCE_DIR) + "/resources/bmpclock/bmpclock.bmp",
                     std::ios::binary);
    // Reads the whole file through stream iterators; binary mode keeps the bytes unchanged for the
    // decoder.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodeBmpFile(bytes).raster;
  }();
  return picture;
}

class BmpClockTest : public ::testing::Test {
 protected:
  // Every test starts at 10:08:42.500 unless it sets its own time. The bic test's hand end points
  // are worked out from this time.
  BmpClockTest() { clock.SetTime(10, 8, 42, 500); }

  // A control as created by code; the window does not exist while it is built.
  TBmpClock& Create(Raster picture = BuiltInPicture()) {
    control.reset();  // the old control would detach the timer from the new one
    window.exists = false;
    // The control keeps references to the fixture's timer, clock and window, so those fakes are
    // shared by every control a test creates.
    control = std::make_unique<TBmpClock>(timer, clock, window, std::move(picture));
    return *control;
  }
  // The hands window's control, sized as a 128 x 128 skin sizes it, its window shown.
  TBmpClock& CreateBic() {
    // The window is marked present only after sizing, so neither the bic form nor the size changes
    // paint anything. The test's first Repaint is then the first paint, at 128 x 128.
    TBmpClock& bic = Create();
    ApplyBicForm(bic);
    bic.SetWidth(128);
    bic.SetHeight(128);
    window.exists = true;
    return bic;
  }

  fakes::FakeTimer timer;
  fakes::FakeClock clock;
  FakeClockWindow window;
  // Declared after the fakes, so it is destroyed before them. Its destruction stops the timer, as
  // the destruction test checks.
  std::unique_ptr<TBmpClock> control;
};

TEST_F(BmpClockTest, ConstructionGivesTheCreateValuesAndStartsTheTimer) {
  // The clock sits five hours behind UTC. LocalGMT measures this as -5, while GMT keeps its
  // created value of 8.
  clock.utc_offset_minutes = -5 * 60;
  // Even with a window present, the constructor makes no paint.
  window.exists = true;  // even with a window, construction paints nothing
  TBmpClock c(timer, clock, window, BuiltInPicture());
  EXPECT_EQ(window.blits, 0);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 100u);
  EXPECT_EQ(c.Width(), 100);
  EXPECT_EQ(c.Height(), 100);
  EXPECT_EQ(c.LastWidth(), 100);
  EXPECT_EQ(c.LastHeight(), 100);
  EXPECT_EQ(c.Picture().Width(), 100);
  EXPECT_EQ(c.TransParentColor(), kClFuchsia);
  EXPECT_FALSE(c.TransParent());
  EXPECT_EQ(c.Interval(), 100);
  EXPECT_TRUE(c.Active());
  EXPECT_EQ(c.VersionInfo(), kVersionLine);
  EXPECT_EQ(c.BackGroundStyle(), TBgStyle::bgPicture);
  EXPECT_EQ(c.BackGroundColor(), kClBlack);
  EXPECT_TRUE(c.CenterPoint());
  EXPECT_TRUE(c.AutoCenter());
  EXPECT_TRUE(c.HourHandEnabled() && c.MinuteHandEnabled() && c.SecondHandEnabled());
  EXPECT_EQ(c.Center().X(), 50);
  EXPECT_EQ(c.Center().Y(), 50);
  EXPECT_EQ(c.PictureStyle(), TPictureStyle::psNone);
  EXPECT_EQ(c.ThemeStyle(), TThemeStyle::tsNone);
  EXPECT_EQ(c.RoundX(), 25);
  EXPECT_EQ(c.RoundY(), 25);
  EXPECT_FALSE(c.RoundHole());
  EXPECT_FALSE(c.SecJump());
  EXPECT_EQ(c.GMT(), 8);
  EXPECT_EQ(c.LocalGMT(), -5);  // measured
  // Expected defaults for the three hands: radius, back radius, pen width and colour, checked hand
  // by hand.
  const struct {
    THand& hand;
    int radius, back_radius, width;
    Color color;
  } hands[] = {{c.HourHand(), 25, 6, 2, kClGreen},
               {c.MinuteHand(), 30, 6, 2, kClBlue},
               {c.SecondHand(), 38, 11, 1, kClRed}};
  for (const auto& h : hands) {
    EXPECT_EQ(h.hand.Radius(), h.radius);
    EXPECT_EQ(h.hand.BackRadius(), h.back_radius);
    EXPECT_EQ(h.hand.Width(), h.width);
    EXPECT_EQ(h.hand.Color(), h.color);
  }
  EXPECT_EQ(c.CenterMark().PointSize(), 4);
  EXPECT_EQ(c.CenterMark().PenSize(), 1);
  EXPECT_EQ(c.CenterMark().FillColor(), kClBlack);
  EXPECT_EQ(c.CenterMark().PenColor(), kClWhite);
  const TimeTracking& t = c.Tracking();
  // The sum is zero only if all three reported values are zero, so no time has been reported
  // before the first tick.
  EXPECT_EQ(t.ReportedHour + t.ReportedMinute + t.ReportedSecond, 0);
}

// The bic form alone sets a 25 x 17 size and seeds the reported time from the clock. Because the
// window is absent, it only resizes the window.
TEST_F(BmpClockTest, TheBicFormGivesItsValues) {
  TBmpClock& bic = Create();
  ApplyBicForm(bic);
  EXPECT_EQ(bic.Color(), kKeyColor);
  EXPECT_EQ(bic.BackGroundColor(), kKeyColor);
  EXPECT_EQ(bic.BackGroundStyle(), TBgStyle::bgColor);
  EXPECT_EQ(bic.TransParentColor(), kClBlack);
  EXPECT_FALSE(bic.AutoCenter());
  EXPECT_EQ(bic.Center().X(), 64);
  EXPECT_EQ(bic.Center().Y(), 64);
  EXPECT_EQ(bic.CenterMark().PointSize(), 3);
  EXPECT_EQ(bic.CenterMark().PenSize(), 1);
  EXPECT_EQ(bic.CenterMark().FillColor(), kClRed);
  EXPECT_EQ(bic.CenterMark().PenColor(), kClRed);
  EXPECT_EQ(bic.GMT(), 8);
  EXPECT_EQ(bic.LocalGMT(), 8);
  EXPECT_EQ(bic.Width(), 25);
  EXPECT_EQ(bic.Height(), 17);
  EXPECT_EQ(bic.Tracking().ReportedHour, 10);  // seeded by Loaded
  EXPECT_EQ(bic.Tracking().ReportedMinute, 8);
  EXPECT_EQ(bic.Tracking().ReportedSecond, 42);
  EXPECT_EQ(window.blits, 0);  // no window yet: nothing painted
  EXPECT_EQ(window.width, 25);
  EXPECT_EQ(window.height, 17);
}

// Projects the point onto the segment and clamps the projection to [0, 1], so points past either
// end measure to the nearest end point. A zero-length segment takes t = 0 and measures to a.
// Example: point (5, 1) against segment (0, 0)-(10, 0) gives len2 = 100, t = 0.5 and distance 1.
double DistanceToSegment(double px, double py, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
}

// Every pixel that is not the key colour must be accounted for by the centre dot or by a hand of
// its own colour. The hands must also be visibly present, so an empty paint cannot pass.
TEST_F(BmpClockTest, BicPaintsOnlyTheHandsAndTheRedDotOverTheKeyColour) {
  // 10:08:42.500, sweeping: hour (69, 67)-(43, 50), minute (60, 68)-(86, 44),
  // second (75, 61)-(27, 74), the dot a disc of radius 3 around (64, 64).
  CreateBic().Repaint();
  ASSERT_EQ(window.shown_width, 128);
  ASSERT_EQ(window.shown_height, 128);
  const struct {
    Color color;
    Point start, tip;
    int width;
  } hands[] = {{kClGreen, {69, 67}, {43, 50}, 2},
               {kClBlue, {60, 68}, {86, 44}, 2},
               {kClRed, {75, 61}, {27, 74}, 1}};
  // A 1-pixel line steps through pixels whose corners lie on it; a 2-pixel pen covers
  // the pixel centres within 1 of the line.
  auto on_hand = [](int x, int y, Point start, Point tip, int width) {
    // The 1-pixel case measures from the pixel's top-left corner, and the 2-pixel case from its
    // centre at (x + 0.5, y + 0.5).
    return width == 1 ? DistanceToSegment(x, y, start, tip) <= 0.75
                      : DistanceToSegment(x + 0.5, y + 0.5, start, tip) <= 1.0;
  };
  int painted = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const Color c = window.ShownColor(x, y);
      if (c == kKeyColor) continue;
      ++painted;
      // The dot accepts red pixels whose centre lies within 3 of (64, 64). For example, (62, 64)
      // has its centre at (62.5, 64.5), which is about 1.58 away.
      bool explained = c == kClRed && std::hypot(x + 0.5 - 64, y + 0.5 - 64) <= 3;
      for (const auto& h : hands) {
        // A hand's colour counts only near that hand's own segment. A green pixel on the blue
        // hand's line is therefore unexplained.
        explained |= c == h.color && on_hand(x, y, h.start, h.tip, h.width);
      }
      EXPECT_TRUE(explained) << "pixel " << x << "," << y << " colour " << c;
    }
  }
  // Each hand shows along its length, away from the pivot where the others cross.
  for (const auto& h : hands) {
    // Samples start past the middle of each hand, so the crossing near the pivot, where a later
    // hand may cover an earlier one, cannot hide a missing hand. Each sample accepts the hand's
    // colour anywhere in the 3 x 3 block around the floored point.
    for (double f = 0.45; f <= 0.95; f += 0.1) {
      const int x = static_cast<int>(std::floor(h.start.x + f * (h.tip.x - h.start.x)));
      const int y = static_cast<int>(std::floor(h.start.y + f * (h.tip.y - h.start.y)));
      bool seen = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) seen |= window.ShownColor(x + dx, y + dy) == h.color;
      }
      EXPECT_TRUE(seen) << "hand missing near " << x << "," << y;
    }
  }
  // Four pixels well inside the dot's radius of 3 must be red.
  for (Point p : {Point{63, 63}, Point{64, 64}, Point{62, 64}, Point{65, 63}}) {
    EXPECT_EQ(window.ShownColor(p.x, p.y), kClRed);
  }
  // Bounds the total painted area, so a paint that floods the control or draws almost nothing
  // fails.
  EXPECT_GT(painted, 100);
  EXPECT_LT(painted, 350);
}

// What a hand-edited skin descriptor can set, at the ends of int.
TEST_F(BmpClockTest, ExtremeCentresAndWidthsPaintWithinTheRaster) {
  TBmpClock& bic = CreateBic();
  bic.SetWidth(64);
  bic.SetHeight(48);
  // The pivot at the far corner of int: the hands and the dot lie off the raster.
  bic.Center().SetX(std::numeric_limits<int>::max());
  bic.Center().SetY(std::numeric_limits<int>::min());
  // Paint fills the control's buffer, which the test reads directly instead of the window.
  bic.Paint();
  for (int y = 0; y < 48; ++y) {
    // Every buffer pixel must keep the key colour, so nothing computed from the extreme pivot
    // lands on the 64 x 48 raster.
    for (int x = 0; x < 64; ++x) ASSERT_EQ(bic.Buffer().ColorAt(x, y), kKeyColor) << x << "," << y;
  }
  // The widest pens from a pivot inside: the second hand, drawn last, covers all
  // but the dot.
  bic.Center().SetX(30);
  bic.Center().SetY(20);
  // Every hand gets int's largest width and radius. The second hand is recoloured blue, so its
  // pixels differ from the red dot.
  for (THand* hand : {&bic.HourHand(), &bic.MinuteHand(), &bic.SecondHand()}) {
    hand->SetWidth(std::numeric_limits<int>::max());
    hand->SetRadius(std::numeric_limits<int>::max());
  }
  bic.SecondHand().SetColor(kClBlue);
  bic.Paint();
  // Opposite corners show the second hand, because it is drawn after the other two hands.
  EXPECT_EQ(bic.Buffer().ColorAt(0, 0), kClBlue);
  EXPECT_EQ(bic.Buffer().ColorAt(63, 47), kClBlue);
  // The red dot from the bic form still shows at the pivot above the hands.
  EXPECT_EQ(bic.Buffer().ColorAt(30, 20), kClRed);  // the centre dot
}

// The control colour is white and the background black. Only an outline along the edges keeps the
// control colour, and its width follows the pen the previous paint ended with.
TEST_F(BmpClockTest, ColourBackgroundKeepsAnOutlineAsWideAsThePreviousPen) {
  TBmpClock& bic = CreateBic();
  bic.SetColor(kClWhite);
  bic.SetBackGroundColor(kClBlack);
  bic.Repaint();
  auto left_and_right = [&](int y) {
    std::string s;
    // Samples the three outermost columns on each side of row y. It writes W where white shows and
    // b for anything else.
    for (int x : {0, 1, 2, 125, 126, 127}) s += window.ShownColor(x, y) == kClWhite ? 'W' : 'b';
    return s;
  };
  auto top_and_bottom = [&](int x) {
    std::string s;
    for (int y : {0, 1, 2, 125, 126, 127}) s += window.ShownColor(x, y) == kClWhite ? 'W' : 'b';
    return s;
  };
  // Only the outermost column on each side is white, matching the dot's pen of 1.
  EXPECT_EQ(left_and_right(10), "WbbbbW");  // the dot's pen of 1
  bic.CenterMark().SetPenSize(3);           // this paint still starts with the pen of 1
  EXPECT_EQ(left_and_right(10), "WbbbbW");
  bic.Repaint();
  // After a paint that ended with the dot's pen of 3, the outline is two columns wide on each
  // side. The same holds for rows at the top and bottom.
  EXPECT_EQ(left_and_right(10), "WWbbWW");
  EXPECT_EQ(top_and_bottom(100), "WWbbWW");
  bic.SetCenterPoint(false);  // now the second hand's pen of 1 is the last one
  bic.SecondHand().SetWidth(2);
  bic.Repaint();
  // With the dot off, the width-2 second hand is the last pen. This gives one white column on the
  // left and two on the right.
  EXPECT_EQ(left_and_right(10), "WbbbWW");
  // The interior above the pivot shows the black background colour.
  EXPECT_EQ(window.ShownColor(64, 10), kClBlack);
}

// Runs each picture-style case twice: once opaque, and once with TransParent on.
class PictureStyleTest : public BmpClockTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A colour distinct from every picture pixel used here, so the control colour can be told apart
  // from the picture.
  static constexpr Color kControlColor = 0x336699;
  // A control that shows only its background.
  TBmpClock& Background(Raster picture, TPictureStyle style, int w, int h) {
    TBmpClock& c = Create(std::move(picture));
    c.SetHourHandEnabled(false);
    c.SetMinuteHandEnabled(false);
    c.SetSecondHandEnabled(false);
    c.SetCenterPoint(false);
    c.SetColor(kControlColor);
    c.SetPictureStyle(style);
    c.SetTransParent(GetParam());
    c.SetWidth(w);
    c.SetHeight(h);
    window.exists = true;
    c.Repaint();
    return c;
  }
  // With TransParent on, fuchsia pixels (the default TransParentColor) show the control colour
  // instead. Every other colour is unchanged.
  Color Keyed(Color c) const { return GetParam() && c == kClFuchsia ? kControlColor : c; }
};

TEST_P(PictureStyleTest, NonePutsThePictureAtTheCorner) {
  Background(BuiltInPicture(), TPictureStyle::psNone, 150, 150);
  const Raster& pic = BuiltInPicture();
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 150; ++x) {
      // The 100 x 100 picture sits at the top-left of the 150 x 150 control. The uncovered area
      // shows the control colour.
      const Color want = x < 100 && y < 100 ? Keyed(pic.ColorAt(x, y)) : kControlColor;
      ASSERT_EQ(window.ShownColor(x, y), want) << x << "," << y;
    }
  }
  // The picture's corner pixel is fuchsia, so it shows fuchsia only when keying is off.
  EXPECT_EQ(window.ShownColor(0, 0), GetParam() ? kControlColor : kClFuchsia);
}

// Every pixel its own colour, with a key-coloured column.
Raster Pattern(int w, int h) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y) {
    // Column 7 is key-coloured, so keying is exercised. The other pixels get 0x000100 * y + x + 1,
    // which is unique while x + 1 stays below 256. For example, (3, 2) becomes 0x000204, and the +
    // 1 keeps (0, 0) from being zero.
    for (int x = 0; x < w; ++x) r.SetColorAt(x, y, x == 7 ? kClFuchsia : 0x000100u * y + x + 1);
  }
  return r;
}

TEST_P(PictureStyleTest, TileRepeatsFromTheCornerAndCutsTheLastRowAndColumn) {
  Background(Pattern(40, 30), TPictureStyle::psTile, 100, 70);
  const Raster pic = Pattern(40, 30);
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The 100 x 70 control takes two whole tiles and a 20-pixel-wide third column of tiles, and
      // two whole rows and a 10-pixel third row. This is because 100 = 2 * 40 + 20 and 70 = 2 * 30
      // + 10.
      ASSERT_EQ(window.ShownColor(x, y), Keyed(pic.ColorAt(x % 40, y % 30))) << x << "," << y;
    }
  }
}

TEST_P(PictureStyleTest, StretchCoversTheWholeControl) {
  Raster quarters(2, 2);
  quarters.SetColorAt(0, 0, kClRed);
  quarters.SetColorAt(1, 0, kClFuchsia);
  quarters.SetColorAt(0, 1, kClBlue);
  quarters.SetColorAt(1, 1, kClGreen);
  Background(quarters, TPictureStyle::psStretch, 100, 70);
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Each of the 2 x 2 source pixels covers a 50 x 35 block of the 100 x 70 control. For
      // example, (60, 40) maps to (1, 1) and shows green.
      ASSERT_EQ(window.ShownColor(x, y), Keyed(quarters.ColorAt(x / 50, y / 35))) << x << "," << y;
    }
  }
}

// Names the two instances after the parameter, so failures read Keyed or Opaque.
INSTANTIATE_TEST_SUITE_P(TransParent, PictureStyleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Keyed" : "Opaque"; });

TEST_F(BmpClockTest, AnEmptyPictureIsIgnoredAndNeverTiled) {
  TBmpClock& c = Create(Raster());
  c.SetPictureStyle(TPictureStyle::psTile);
  c.SetColor(kClBlue);
  window.exists = true;
  c.Repaint();  // must not loop
  // With no picture, the control colour fills the control.
  EXPECT_EQ(window.ShownColor(5, 5), kClBlue);
  c.SetPicture(BuiltInPicture());
  const int blits = window.blits;
  c.SetPicture(Raster());
  // Setting an empty picture neither paints nor replaces the current picture, which keeps its
  // width of 100.
  EXPECT_EQ(window.blits, blits);
  EXPECT_EQ(c.Picture().Width(), 100);
}

TEST_F(BmpClockTest, PictureSizesTheControlAndTheNextPaintReshapesTheWindow) {
  TBmpClock& c = Create();
  window.exists = true;
  // The circle style hands the window an ellipse region of the control's 100 x 100 size, along
  // with the current RoundX and RoundY of 25.
  c.SetThemeStyle(TThemeStyle::tsCircle);
  ASSERT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kEllipse, 100, 100, 25, 25}));
  const int blits = window.blits;
  const Raster wide(200, 120, kClGreen);
  // The new picture's size becomes the control's width and height. The window is resized and the
  // ellipse is rebuilt at 200 x 120.
  c.SetPicture(wide);
  EXPECT_EQ(c.Width(), 200);
  EXPECT_EQ(c.Height(), 120);
  EXPECT_EQ(window.width, 200);
  EXPECT_EQ(window.height, 120);
  EXPECT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kEllipse, 200, 120, 25, 25}));
  EXPECT_EQ(c.LastWidth(), 200);
  EXPECT_EQ(window.blits, blits + 2);  // the paint, and the one after the new shape
  EXPECT_EQ(window.shown_width, 200);

  // The same picture again: copied and repainted, the shape already fits.
  const std::size_t regions = window.regions.size();
  c.SetPicture(wide);
  EXPECT_EQ(window.blits, blits + 3);
  EXPECT_EQ(window.regions.size(), regions);
}

TEST_F(BmpClockTest, ThemeStylesShapeTheWindow) {
  TBmpClock& c = Create();
  window.exists = true;
  const struct {
    TThemeStyle style;
    WindowShape shape;
  } cases[] = {{TThemeStyle::tsCircle, WindowShape::kEllipse},
               {TThemeStyle::tsRoundRect, WindowShape::kRoundRect},
               {TThemeStyle::tsAuto, WindowShape::kRectangle},
               {TThemeStyle::tsNone, WindowShape::kRectangle}};
  // Each change of style gives one paint, and a region of the expected shape at 100 x 100. Both
  // tsAuto and tsNone give a rectangle.
  for (const auto& k : cases) {
    const int blits = window.blits;
    c.SetThemeStyle(k.style);
    EXPECT_EQ(window.regions.back(), (FakeClockWindow::Region{k.shape, 100, 100, 25, 25}));
    EXPECT_EQ(window.blits, blits + 1);
  }
  c.SetThemeStyle(TThemeStyle::tsRoundRect);
  c.SetRoundX(40);
  // With the round-rect style, RoundX and RoundY each reshape the window with their new value.
  EXPECT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kRoundRect, 100, 100, 40, 25}));
  c.SetRoundY(10);
  EXPECT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kRoundRect, 100, 100, 40, 10}));

  // Without a window the shape is still handed over, for the window to come.
  window.exists = false;
  const int blits = window.blits;
  c.SetThemeStyle(TThemeStyle::tsCircle);
  EXPECT_EQ(window.regions.back().shape, WindowShape::kEllipse);
  EXPECT_EQ(window.blits, blits);
}

// One setter under test: set_same writes the value the new control already has, and set_other
// writes a different value.
struct SetterCase {
  const char* name;
  std::function<void(TBmpClock&)> set_same;
  std::function<void(TBmpClock&)> set_other;
};

TEST_F(BmpClockTest, SettersRepaintOnlyWhenTheValueChanges) {
  const SetterCase cases[] = {
      {"Width", [](TBmpClock& c) { c.SetWidth(c.Width()); }, [](TBmpClock& c) { c.SetWidth(90); }},
      {"Height", [](TBmpClock& c) { c.SetHeight(c.Height()); },
       [](TBmpClock& c) { c.SetHeight(90); }},
      {"Color", [](TBmpClock& c) { c.SetColor(c.Color()); }, [](TBmpClock& c) { c.SetColor(1); }},
      {"Enabled", [](TBmpClock& c) { c.SetEnabled(true); },
       [](TBmpClock& c) { c.SetEnabled(false); }},
      {"TransParentColor", [](TBmpClock& c) { c.SetTransParentColor(kClFuchsia); },
       [](TBmpClock& c) { c.SetTransParentColor(1); }},
      {"TransParent", [](TBmpClock& c) { c.SetTransParent(false); },
       [](TBmpClock& c) { c.SetTransParent(true); }},
      {"Interval", [](TBmpClock& c) { c.SetInterval(100); },
       [](TBmpClock& c) { c.SetInterval(50); }},
      {"Active", [](TBmpClock& c) { c.SetActive(true); }, [](TBmpClock& c) { c.SetActive(false); }},
      {"BackGroundStyle", [](TBmpClock& c) { c.SetBackGroundStyle(TBgStyle::bgPicture); },
       [](TBmpClock& c) { c.SetBackGroundStyle(TBgStyle::bgColor); }},
      {"BackGroundColor", [](TBmpClock& c) { c.SetBackGroundColor(0); },
       [](TBmpClock& c) { c.SetBackGroundColor(1); }},
      {"CenterPoint", [](TBmpClock& c) { c.SetCenterPoint(true); },
       [](TBmpClock& c) { c.SetCenterPoint(false); }},
      {"AutoCenter", [](TBmpClock& c) { c.SetAutoCenter(true); },
       [](TBmpClock& c) { c.SetAutoCenter(false); }},
      {"HourHandEnabled", [](TBmpClock& c) { c.SetHourHandEnabled(true); },
       [](TBmpClock& c) { c.SetHourHandEnabled(false); }},
      {"MinuteHandEnabled", [](TBmpClock& c) { c.SetMinuteHandEnabled(true); },
       [](TBmpClock& c) { c.SetMinuteHandEnabled(false); }},
      {"SecondHandEnabled", [](TBmpClock& c) { c.SetSecondHandEnabled(true); },
       [](TBmpClock& c) { c.SetSecondHandEnabled(false); }},
      {"PictureStyle", [](TBmpClock& c) { c.SetPictureStyle(TPictureStyle::psNone); },
       [](TBmpClock& c) { c.SetPictureStyle(TPictureStyle::psTile); }},
      {"ThemeStyle", [](TBmpClock& c) { c.SetThemeStyle(TThemeStyle::tsNone); },
       [](TBmpClock& c) { c.SetThemeStyle(TThemeStyle::tsAuto); }},
      {"RoundX", [](TBmpClock& c) { c.SetRoundX(25); }, [](TBmpClock& c) { c.SetRoundX(5); }},
      {"RoundY", [](TBmpClock& c) { c.SetRoundY(25); }, [](TBmpClock& c) { c.SetRoundY(5); }},
      {"RoundHole", [](TBmpClock& c) { c.SetRoundHole(false); },
       [](TBmpClock& c) { c.SetRoundHole(true); }},
      {"SecJump", [](TBmpClock& c) { c.SetSecJump(false); },
       [](TBmpClock& c) { c.SetSecJump(true); }},
      {"LocalGMT", [](TBmpClock& c) { c.SetLocalGMT(c.LocalGMT()); },
       [](TBmpClock& c) { c.SetLocalGMT(3); }},
      {"GMT", [](TBmpClock& c) { c.SetGMT(8); }, [](TBmpClock& c) { c.SetGMT(0); }},
      {"Center.X", [](TBmpClock& c) { c.Center().SetX(50); },
       [](TBmpClock& c) { c.Center().SetX(5); }},
      {"Center.Y", [](TBmpClock& c) { c.Center().SetY(50); },
       [](TBmpClock& c) { c.Center().SetY(5); }},
      {"HourHand.Radius", [](TBmpClock& c) { c.HourHand().SetRadius(25); },
       [](TBmpClock& c) { c.HourHand().SetRadius(20); }},
      {"MinuteHand.BackRadius", [](TBmpClock& c) { c.MinuteHand().SetBackRadius(6); },
       [](TBmpClock& c) { c.MinuteHand().SetBackRadius(2); }},
      {"SecondHand.Width", [](TBmpClock& c) { c.SecondHand().SetWidth(1); },
       [](TBmpClock& c) { c.SecondHand().SetWidth(3); }},
      {"SecondHand.Color", [](TBmpClock& c) { c.SecondHand().SetColor(kClRed); },
       [](TBmpClock& c) { c.SecondHand().SetColor(kClBlack); }},
      {"CenterMark.PointSize", [](TBmpClock& c) { c.CenterMark().SetPointSize(4); },
       [](TBmpClock& c) { c.CenterMark().SetPointSize(2); }},
      {"CenterMark.PenSize", [](TBmpClock& c) { c.CenterMark().SetPenSize(1); },
       [](TBmpClock& c) { c.CenterMark().SetPenSize(2); }},
      {"CenterMark.FillColor", [](TBmpClock& c) { c.CenterMark().SetFillColor(0); },
       [](TBmpClock& c) { c.CenterMark().SetFillColor(1); }},
      {"CenterMark.PenColor", [](TBmpClock& c) { c.CenterMark().SetPenColor(kClWhite); },
       [](TBmpClock& c) { c.CenterMark().SetPenColor(1); }},
  };
  // Each case gets a fresh control, with the window present and the blit and region records
  // cleared. The same-value call must neither paint nor reshape, and the changed value must paint
  // at least once.
  for (const SetterCase& k : cases) {
    TBmpClock& c = Create();
    window.exists = true;
    window.blits = 0;
    window.regions.clear();
    k.set_same(c);
    EXPECT_EQ(window.blits, 0) << k.name;
    EXPECT_TRUE(window.regions.empty()) << k.name;
    k.set_other(c);
    EXPECT_GE(window.blits, 1) << k.name;
    control.reset();
  }
  // None of these setters opens a message box.
  EXPECT_TRUE(window.boxes.empty());
}

TEST_F(BmpClockTest, NothingIsPaintedBeforeTheWindowExists) {
  TBmpClock& c = Create();
  int ticks = 0;
  c.OnTime = [&](TBmpClock&) { ++ticks; };
  c.SetColor(kClRed);
  c.SetWidth(64);
  c.HourHand().SetRadius(3);
  // At the created interval of 100, advancing 300 fires three ticks.
  timer.Advance(300);
  EXPECT_EQ(window.blits, 0);
  EXPECT_EQ(ticks, 3);  // the events run on
  window.exists = true;
  timer.Advance(100);
  EXPECT_EQ(window.blits, 2);  // the first paint at the new size reshapes the window
  EXPECT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kRectangle, 64, 100, 25, 25}));
}

// Disabling the control stops the timer and clears Active. Active alone later restarts the timer,
// and the interval changes its period.
TEST_F(BmpClockTest, EnabledFalseStopsTheTimerAndSetsActiveFalse) {
  TBmpClock& c = Create();
  window.exists = true;
  int ticks = 0;
  c.OnTime = [&](TBmpClock&) { ++ticks; };
  timer.Advance(200);
  EXPECT_EQ(ticks, 2);
  c.SetEnabled(false);
  EXPECT_FALSE(c.Active());
  EXPECT_FALSE(timer.Enabled());
  timer.Advance(1000);
  EXPECT_EQ(ticks, 2);
  c.SetActive(true);  // restarts the timer although the control stays disabled
  EXPECT_FALSE(c.Enabled());
  EXPECT_TRUE(timer.Enabled());
  timer.Advance(100);
  EXPECT_EQ(ticks, 3);
  c.SetInterval(250);
  EXPECT_EQ(timer.Interval(), 250u);
  timer.Advance(500);
  // At an interval of 250, advancing 500 fires two more ticks, bringing the count from 3 to 5.
  EXPECT_EQ(ticks, 5);
}

TEST_F(BmpClockTest, VersionInfoShowsItsBoxOnceForANewValue) {
  TBmpClock& c = Create();
  // Writing the current value shows no box.
  c.SetVersionInfo(c.VersionInfo());
  EXPECT_TRUE(window.boxes.empty());
  // Any other value shows one box with the fixed caption and text, and VersionInfo then holds
  // kVersionLineShown instead of the value passed in.
  c.SetVersionInfo("anything");
  ASSERT_EQ(window.boxes.size(), 1u);
  EXPECT_EQ(window.boxes[0].text, kVersionLineShown);
  EXPECT_EQ(window.boxes[0].caption, kVersionCaption);
  EXPECT_EQ(c.VersionInfo(), kVersionLineShown);
  // kVersionLineShown is now the current value, so writing it shows no second box.
  c.SetVersionInfo(kVersionLineShown);
  EXPECT_EQ(window.boxes.size(), 1u);
  // The created line and the shown line differ, so the first write of a different value is a real
  // change.
  EXPECT_NE(std::string(kVersionLine), kVersionLineShown);
}

TEST_F(BmpClockTest, AutoCenterOnMovesCenterAndOffKeepsIt) {
  TBmpClock& c = CreateBic();
  c.Center().SetX(10);
  c.Center().SetY(20);
  c.SetAutoCenter(true);
  // Turning AutoCenter on moves the pivot to the middle of the 128 x 128 control, overriding the
  // centre set just before.
  EXPECT_EQ(c.Center().X(), 64);
  EXPECT_EQ(c.Center().Y(), 64);
  // Snapshot of the shown pixels, used to check that turning AutoCenter off neither moves the
  // pivot nor changes the picture.
  const std::vector<std::uint32_t> centred = window.shown;
  c.SetAutoCenter(false);
  EXPECT_EQ(c.Center().X(), 64);
  EXPECT_EQ(window.shown, centred);  // the hands stay put
}

// Records each event as a string: s, m or h followed by the new value, or t for OnTime. This lets
// whole sequences and their order be compared.
struct Events {
  std::vector<std::string> log;
  void Attach(TBmpClock& c) {
    c.OnSecond = [this](TBmpClock&, std::uint16_t v) { log.push_back("s" + std::to_string(v)); };
    c.OnMinute = [this](TBmpClock&, std::uint16_t v) { log.push_back("m" + std::to_string(v)); };
    c.OnHour = [this](TBmpClock&, std::uint16_t v) { log.push_back("h" + std::to_string(v)); };
    c.OnTime = [this](TBmpClock&) { log.push_back("t"); };
  }
  // Returns the log gathered so far and leaves it empty for the next tick.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(BmpClockTest, ALoadedControlReportsOnlyRealChanges) {
  clock.SetTime(10, 15, 30);
  TBmpClock& c = Create();
  // The bic form seeds the reported time from the clock, so a tick at the same time reports only
  // t.
  ApplyBicForm(c);
  Events events;
  events.Attach(c);
  timer.Tick();
  EXPECT_EQ(events.Take(), (Log{"t"}));
  clock.SetTime(10, 15, 31);
  timer.Tick();
  EXPECT_EQ(events.Take(), (Log{"s31", "t"}));
  clock.SetTime(11, 0, 0, 900);
  timer.Tick();
  // When all three fields change together, the order is second, minute, hour, then t.
  EXPECT_EQ(events.Take(), (Log{"s0", "m0", "h11", "t"}));
}

TEST_F(BmpClockTest, AControlCreatedByCodeReportsAllButZeroOnItsFirstTick) {
  const struct {
    int hour, minute, second;
    Log first_tick;
  } cases[] = {
      {10, 15, 30, {"s30", "m15", "h10", "t"}}, {0, 15, 0, {"m15", "t"}}, {0, 0, 0, {"t"}}};
  for (const auto& k : cases) {
    clock.SetTime(k.hour, k.minute, k.second);
    TBmpClock& c = Create();
    Events events;
    events.Attach(c);
    timer.Tick();
    EXPECT_EQ(events.Take(), k.first_tick) << k.hour << ":" << k.minute << ":" << k.second;
    control.reset();
  }
}

TEST_F(BmpClockTest, TheZoneShiftMovesTheHandsButNotTheEvents) {
  // Local 10:59:59 at UTC+8, showing UTC+5: the hands show 07:59:59, then 08:00:00.
  clock.SetTime(10, 59, 59);
  TBmpClock& shifted = CreateBic();
  // The control shows UTC+5 while the clock's local zone is UTC+8, so the hands run three hours
  // behind the clock.
  shifted.SetGMT(5);
  Events events;
  events.Attach(shifted);
  clock.SetTime(11, 0, 0);
  timer.Tick();
  // The events and CurHour still follow the local time, 11:00:00.
  EXPECT_EQ(events.Take(), (Log{"s0", "m0", "h11", "t"}));
  EXPECT_EQ(shifted.Tracking().CurHour, 11);
  const std::vector<std::uint32_t> shown = window.shown;
  control.reset();

  clock.SetTime(8, 0, 0);
  CreateBic().Repaint();
  // An unshifted control at 08:00:00 shows exactly the same pixels as the shifted one at 11:00:00.
  EXPECT_EQ(window.shown, shown);
  clock.SetTime(11, 0, 0);
  control->Repaint();
  // At 11:00:00 the unshifted control's pixels differ, so the match above comes from the shift.
  EXPECT_NE(window.shown, shown);
}

TEST_F(BmpClockTest, TicksReadTheClockOnceAndPaintOnlyWhatChanged) {
  const struct {
    const char* name;
    bool sec_jump;
    std::function<void(TBmpClock&)> style;
  } cases[] = {
      {"jumping", true, [](TBmpClock&) {}},
      {"sweeping", false, [](TBmpClock&) {}},
      // The outline takes the pen the previous paint left: the second paint
      // differs from the first although no hand has moved.
      {"thick last pen", true,
       [](TBmpClock& c) {
         c.SetCenterPoint(false);
         c.SecondHand().SetWidth(3);
         c.SetBackGroundColor(kClBlue);
       }},
  };
  // Each case compares two controls pixel for pixel, tick by tick. One is painted in full at every
  // tick, and the other paints only through its own timer. The test also checks that each tick
  // reads the clock exactly once.
  for (const auto& k : cases) {
    // Thirty ticks of 100 ms from 41.950 end at 44.950, so the jumping hands see the new seconds
    // 42, 43 and 44.
    clock.SetTime(10, 8, 41, 950);
    // Side by side, the same control painted at every tick, as it once was.
    fakes::FakeTimer every_timer;
    FakeClockWindow every_window;
    // Has its own timer and window, so only the fixture's control is driven by the fixture's
    // timer.
    TBmpClock every(every_timer, clock, every_window, BuiltInPicture());
    TBmpClock& c = CreateBic();
    for (TBmpClock* each : {&every, &c}) {
      ApplyBicForm(*each);
      each->SetWidth(128);
      each->SetHeight(128);
      each->Repaint();  // the window's first shape, after which the pen is the dot's
    }
    // Set while the windows are hidden, so the first tick makes the first paint.
    window.exists = every_window.exists = false;
    for (TBmpClock* each : {&every, &c}) {
      k.style(*each);
      each->SetSecJump(k.sec_jump);
    }
    window.exists = every_window.exists = true;
    int reads = 0;
    clock.on_read = [&] { ++reads; };
    int painted = 0;
    for (int tick = 0; tick < 30; ++tick) {
      clock.Advance(100);
      reads = 0;
      const int blits = window.blits;
      timer.Tick();
      // Each tick reads the clock exactly once.
      EXPECT_EQ(reads, 1) << k.name << " tick " << tick;
      painted += window.blits - blits;
      every.Paint();
      // After each tick, the control that paints only on change must show exactly what the control
      // painted every tick shows.
      ASSERT_TRUE(window.shown == every_window.shown) << k.name << " tick " << tick;
    }
    clock.on_read = nullptr;
    if (k.sec_jump) {
      // A jumping second hand may paint at most three times for the new seconds, plus once for the
      // pen change.
      EXPECT_LE(painted, 4) << k.name;  // three new seconds, and the pen's change
    } else {
      // A sweeping second hand repaints on some ticks but not all 30.
      EXPECT_GT(painted, 3) << k.name;
      EXPECT_LT(painted, 30) << k.name;
    }
    control.reset();
  }
}

TEST_F(BmpClockTest, DestructionStopsAndDetachesTheTimer) {
  TBmpClock& c = CreateBic();
  int ticks = 0;
  c.OnTime = [&](TBmpClock&) { ++ticks; };
  timer.Advance(100);
  ASSERT_EQ(ticks, 1);
  const int blits = window.blits;
  control.reset();
  // Destroying the control disables the timer.
  EXPECT_FALSE(timer.Enabled());
  timer.Tick();  // a tick already queued reaches no control
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(window.blits, blits);
}

TEST_F(BmpClockTest, PaintsReuseTheBufferUntilTheSizeChanges) {
  TBmpClock& c = CreateBic();
  c.Repaint();
  // Address of the buffer's pixels, compared after several ticks at an unchanged size.
  const std::uint32_t* pixels = c.Buffer().View().pixels;
  for (int i = 0; i < 5; ++i) {
    clock.Advance(100);
    timer.Tick();
  }
  EXPECT_EQ(c.Buffer().View().pixels, pixels);
  // The last region is still the 128 x 128 rectangle from the first paint, so these ticks reshaped
  // nothing.
  EXPECT_EQ(window.regions.back(),
            (FakeClockWindow::Region{WindowShape::kRectangle, 128, 128, 25, 25}));
}

}  // namespace
}  // namespace zentick::clock
