// The monitor a window belongs to, its DPI, and where it goes when it stands
// on none, over faked monitor lists.
#include "windows/monitor_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zentick {
namespace {

using List = std::vector<MonitorInfo>;

// A 96-DPI primary with its taskbar at the bottom, and beside it on the right a
// 144-DPI monitor of more pixels, tops aligned.
const MonitorInfo kLow{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
const MonitorInfo kHigh{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1572}, 144};
// Above the primary, its taskbar at its top.
const MonitorInfo kAbove{{0, -1440, 2560, 0}, {0, -1400, 2560, 0}, 120};
// Left of the primary and a little higher, so all its coordinates but one are negative.
const MonitorInfo kLeft{{-1280, -200, 0, 824}, {-1280, -200, 0, 784}, 144};

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string Describe(const MonitorInfo& m) {
  return Describe(m.bounds) + " at " + std::to_string(m.dpi) + " DPI";
}

struct OfCase {
  const char* what;
  List monitors;
  Rect window;
  MonitorInfo expected;
  bool on_a_monitor;
};

void Check(const OfCase& c) {
  const MonitorInfo got = MonitorOf(c.monitors, c.window);
  EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got);
  EXPECT_EQ(DpiOf(c.monitors, c.window), c.expected.dpi) << c.what;
  EXPECT_EQ(OnAMonitor(c.monitors, c.window), c.on_a_monitor) << c.what;
}

TEST(MonitorOfTest, AWindowOnSomeMonitorBelongsToTheOneItOverlapsMost) {
  const List side_by_side{kLow, kHigh};
  const List stacked{kLow, kAbove};
  const List with_left{kLow, kLeft};
  const OfCase cases[] = {
      {"inside the 96-DPI one", side_by_side, {100, 100, 300, 300}, kLow, true},
      {"inside the 144-DPI one", side_by_side, {3000, 500, 3200, 700}, kHigh, true},
      // Its top-left corner is on the first; most of it is on the second.
      {"straddling, 70 columns left and 130 right",
       side_by_side,
       {1850, 100, 2050, 300},
       kHigh,
       true},
      {"straddling, 120 columns left and 80 right",
       side_by_side,
       {1800, 100, 2000, 300},
       kLow,
       true},
      {"straddling evenly: the first listed", side_by_side, {1820, 100, 2020, 300}, kLow, true},
      {"straddling evenly, listed the other way",
       {kHigh, kLow},
       {1820, 100, 2020, 300},
       kHigh,
       true},
      // 120 columns by 80 rows on the first, 70 by 300 on the second.
      {"more columns on the first, more area on the second",
       side_by_side,
       {1800, 1000, 1990, 1300},
       kHigh,
       true},
      {"on the taskbar, outside the work area", side_by_side, {100, 1045, 300, 1075}, kLow, true},
      {"a window without area, on the first", side_by_side, {100, 100, 100, 100}, kLow, true},
      {"a window without area on the shared edge",
       side_by_side,
       {1920, 100, 1920, 100},
       kHigh,
       true},
      {"above, on the upper one", stacked, {100, -300, 300, -100}, kAbove, true},
      {"straddling, 150 rows below and 50 above", stacked, {100, -50, 300, 150}, kLow, true},
      {"straddling, 150 rows above and 50 below", stacked, {100, -150, 300, 50}, kAbove, true},
      {"on the left one, at negative coordinates", with_left, {-500, 300, -300, 500}, kLeft, true},
      {"straddling, 150 columns on the left one", with_left, {-150, 300, 50, 500}, kLeft, true},
      {"straddling, 150 columns on the primary", with_left, {-50, 300, 150, 500}, kLow, true},
      {"partly above the primary: more on it than on the left one",
       with_left,
       {-50, -100, 150, 100},
       kLow,
       true},
  };
  for (const OfCase& c : cases) Check(c);
}

TEST(MonitorOfTest, AWindowOnNoMonitorBelongsToTheNearest) {
  const List side_by_side{kLow, kHigh};
  const List all{kLow, kHigh, kLeft};
  // A wide monitor whose edge is near and a small one whose centre is nearer.
  const MonitorInfo wide{{-5000, 0, 1900, 1080}, {-5000, 0, 1900, 1040}, 96};
  const MonitorInfo small{{2300, 400, 2500, 700}, {2300, 400, 2500, 700}, 192};
  // Around a window at (1300, 1300) to (1400, 1400): a gap of 300 across and
  // 300 down to `a`, one of 500 straight down to `b`, one of 400 across to `c`.
  const MonitorInfo a{{0, 0, 1000, 1000}, {0, 0, 1000, 1000}, 96};
  const MonitorInfo b{{1300, 1900, 2300, 2900}, {1300, 1900, 2300, 2900}, 120};
  const MonitorInfo c{{1800, 1300, 2800, 2300}, {1800, 1300, 2800, 2300}, 144};
  const Rect between{1300, 1300, 1400, 1400};
  const OfCase cases[] = {
      {"beyond the right one", side_by_side, {5000, 300, 5200, 500}, kHigh, false},
      {"touching the right one's right edge", side_by_side, {4800, 100, 5000, 300}, kHigh, false},
      {"below the first, left of the second's bottom",
       side_by_side,
       {100, 1200, 300, 1400},
       kLow,
       false},
      {"far left, the left one listed", all, {-3000, 0, -2800, 200}, kLeft, false},
      {"far left, the left one removed", side_by_side, {-3000, 0, -2800, 200}, kLow, false},
      {"where the right one was, now removed", {kLow}, {3000, 500, 3200, 700}, kLow, false},
      {"above and left of everything", side_by_side, {-900, -600, -700, -400}, kLow, false},
      {"by the edges, not the centres", {small, wide}, {2000, 500, 2100, 600}, wide, false},
      // Straight-line distance: 300 across and down (424) is nearer than 500 down ...
      {"a diagonal gap against a straight one", {b, a}, between, a, false},
      // ... but farther than 400 across.
      {"a straight gap against a diagonal one", {a, c}, between, c, false},
      // 80 columns right of the primary and 80 rows below the upper one.
      {"as near to both: the first listed", {kLow, kAbove}, {2000, 80, 2100, 180}, kLow, false},
      {"as near, listed the other way", {kAbove, kLow}, {2000, 80, 2100, 180}, kAbove, false},
  };
  for (const OfCase& c : cases) Check(c);
}

TEST(MonitorOfTest, NoMonitorListedGivesTheDefaultDpiAndLeavesTheWindowWhereItIs) {
  const Rect window{300, 200, 440, 320};
  EXPECT_EQ(MonitorOf({}, window), MonitorInfo{});
  EXPECT_EQ(DpiOf({}, window), 96);
  EXPECT_FALSE(OnAMonitor({}, window));
  EXPECT_EQ(PlaceOnAMonitor({}, window), (Point{300, 200}));
}

struct PlaceCase {
  const char* what;
  List monitors;
  Rect window;
  Point expected;
};

TEST(PlaceOnAMonitorTest, OnlyAWindowOffEveryMonitorMovesIntoTheNearestWorkArea) {
  const List side_by_side{kLow, kHigh};
  const PlaceCase cases[] = {
      {"on a monitor: stays", side_by_side, {100, 100, 300, 300}, {100, 100}},
      {"partly on one, partly off all: stays", side_by_side, {-100, 900, 100, 1100}, {-100, 900}},
      {"straddling two: stays", side_by_side, {1850, 100, 2050, 300}, {1850, 100}},
      {"on the taskbar: stays", side_by_side, {100, 1045, 300, 1075}, {100, 1045}},
      {"beyond the right one: against its right edge",
       side_by_side,
       {5000, 300, 5200, 500},
       {4600, 300}},
      {"below the first: up onto its work area, above the taskbar",
       side_by_side,
       {100, 1200, 300, 1400},
       {100, 840}},
      {"above and left of everything: into the first's corner",
       side_by_side,
       {-900, -600, -700, -400},
       {0, 0}},
      {"where the right one was, now removed", {kLow}, {3000, 500, 3200, 700}, {1720, 500}},
      {"far left: onto the left one, at negative coordinates",
       {kLow, kHigh, kLeft},
       {-3000, 300, -2800, 500},
       {-1280, 300}},
      {"far above: below the upper one's top taskbar",
       {kLow, kAbove},
       {100, -2000, 300, -1800},
       {100, -1400}},
      // Wider and taller than the work area: its left and top edges are kept inside.
      {"larger than the work area", {kLow}, {5000, 0, 7500, 1200}, {0, 0}},
      {"larger, off to the upper left", {kLow}, {-9000, -9000, -6500, -7800}, {0, 0}},
      {"larger, on the left one", {kLeft}, {-9000, 2000, -6500, 3200}, {-1280, -200}},
      // One pixel at its corner: it just misses the monitor, and is brought a pixel inside.
      {"without area, on the right edge", {kLow}, {1920, 500, 1920, 500}, {1919, 500}},
      {"without area, on the bottom edge", {kLow}, {500, 1080, 500, 1080}, {500, 1039}},
      // Stored places at the ends of the int range.
      {"at the largest coordinates",
       side_by_side,
       {INT_MAX - 600, INT_MAX - 600, INT_MAX, INT_MAX},
       {4200, 972}},
      {"at the smallest coordinates",
       {kLow, kLeft},
       {INT_MIN, INT_MIN, INT_MIN + 600, INT_MIN + 600},
       {-1280, -200}},
      // Gaps over 2^31 both ways: their squares add up to more than 64 bits hold.
      {"at the smallest coordinates, every monitor right of and below it",
       side_by_side,
       {INT_MIN, INT_MIN, INT_MIN + 600, INT_MIN + 600},
       {0, 0}},
      {"as wide as the int range, below the monitors",
       side_by_side,
       {INT_MIN, 2000, INT_MAX, 2100},
       {1920, 1472}},
  };
  for (const PlaceCase& c : cases) {
    const Point got = PlaceOnAMonitor(c.monitors, c.window);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.x << "," << got.y;
  }
}

// The face window brings a stored place back today by this rule over the
// desktop's monitors; the same places give the same answers here.
TEST(PlaceOnAMonitorTest, AgreesWithTheFaceWindowsRule) {
  const List two{{{0, 0, 1280, 800}, {0, 0, 1280, 760}},
                 {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}}};
  const PlaceCase cases[] = {
      {"beyond the right monitor", two, {5000, 300, 5140, 420}, {3060, 300}},
      {"above and left of the first", two, {-900, -600, -760, -480}, {0, 0}},
      {"below the first", two, {600, 1200, 740, 1320}, {600, 640}},
      {"straddling two monitors", two, {1270, 100, 1410, 220}, {1270, 100}},
      {"partly visible", two, {-100, 700, 40, 820}, {-100, 700}},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(PlaceOnAMonitor(c.monitors, c.window), c.expected) << c.what;
  }
}

TEST(KeepCentreTest, TheNewRectangleStandsAroundTheOldCentreRoundingDown) {
  struct Case {
    const char* what;
    Rect old;
    Size size;
    Rect expected;
  } const cases[] = {
      {"even to even", {1000, 500, 1140, 620}, {210, 180}, {965, 470, 1175, 650}},
      {"even to odd: the odd pixel on the right and bottom",
       {0, 0, 100, 100},
       {151, 75},
       {-25, 13, 126, 88}},
      {"odd to even: the centre rounds down", {0, 0, 101, 77}, {150, 114}, {-25, -19, 125, 95}},
      {"odd to odd", {10, 20, 111, 97}, {151, 115}, {-15, 1, 136, 116}},
      // Left + width / 2, not (left + right) / 2, which rounds towards zero.
      {"odd at negative coordinates", {-101, -51, 0, 0}, {151, 75}, {-126, -63, 25, 12}},
      {"smaller", {2000, 300, 2210, 480}, {140, 120}, {2035, 330, 2175, 450}},
      {"to nothing", {0, 0, 101, 101}, {0, 0}, {50, 50, 50, 50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeepCentre(c.old, c.size), c.expected)
        << c.what << ": got " << Describe(KeepCentre(c.old, c.size));
  }
}

// A clock dragged over monitors of every DPI and back stands where it began:
// its centre does not creep a pixel at each change.
TEST(KeepCentreTest, TheCentreDoesNotDriftOverManyChanges) {
  const Rect start{-333, 211, -232, 288};  // 101 x 77, odd both ways, at 96 DPI
  Rect r = start;
  for (int round = 0; round < 10; ++round) {
    for (int dpi : {120, 144, 192, 168, 96}) {
      r = KeepCentre(r, {101 * dpi / 96, 77 * dpi / 96});
    }
  }
  EXPECT_EQ(r, start) << Describe(r);
}

}  // namespace
}  // namespace zentick
