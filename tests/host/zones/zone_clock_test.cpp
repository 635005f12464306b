/*
 * Checks that ZoneClockSource turns the machine clock's UTC into a named zone's local time through
 * FakeTimeZones, using offset tables for four zones. It also checks that the source shows UTC and
 * reports Lost while the zone is absent. A second test drives a TBmpClock from such a source with
 * a fake timer and reads the hour hand's angle off the drawn pixels, so a daylight-saving change
 * is seen in the picture itself. Both tests count zones.conversions to require exactly one
 * conversion per local reading and none for UTC.
 */
#include "zones/zone_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "clock/bmp_clock.h"
#include "clock/fake_clock_window.h"
#include "fakes/fakes.h"
#include "fakes/time_zone_fakes.h"

namespace zentick::zones {
namespace {

using fakes::FakeClock;
using fakes::FakeTimeZones;

// These keys must match the entries in Zones2026 for lookups to succeed.
constexpr char kPacific[] = "Pacific Standard Time";
constexpr char kEurope[] = "W. Europe Standard Time";
constexpr char kChina[] = "China Standard Time";
constexpr char kIndia[] = "India Standard Time";

// Four zones on their rules of 2026, from their last change of 2025 on.
FakeTimeZones Zones2026() {
  // Each zone lists UTC instants and the offset in minutes that applies from each one on. For
  // example, India's 330 minutes turns 18:30 UTC into midnight of the next day.
  FakeTimeZones zones;
  zones.zones = {
      {kPacific,
       "(UTC-08:00) Pacific Time (US & Canada)",
       {{{2025, 11, 2, 9}, -480}, {{2026, 3, 8, 10}, -420}, {{2026, 11, 1, 9}, -480}}},
      {kEurope,
       "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
       {{{2025, 10, 26, 1}, 60}, {{2026, 3, 29, 1}, 120}, {{2026, 10, 25, 1}, 60}}},
      {kChina, "(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi", {{{1991, 9, 15}, 480}}},
      {kIndia, "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", {{{1945, 10, 15}, 330}}},
  };
  return zones;
}

// As "2026-03-08 01:59:59.000", to compare readings and show them when they differ.
std::string Show(const DateTime& t) {
  // 32 bytes hold the 23-character format and its terminator for four-digit years.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return text;
}

// The machine's clock, eight hours ahead of UTC, so that its local time is
// never what a zone clock should show.
void SetUtc(FakeClock& clock, const DateTime& utc) {
  // Set takes the machine's local time, so the offset is added in milliseconds; the zone source
  // must still see exactly the UTC given.
  clock.Set(FakeClock::FromMs(FakeClock::ToMs(utc) + clock.utc_offset_minutes * 60000LL));
}

TEST(ZoneClockTest, ShowsTheZonesTimeASecondBeforeAtAndAfterEachChange) {
  // Example of the spring change: 09:59:59 UTC at −480 minutes shows 01:59:59, and 10:00:00 at
  // −420 shows 03:00:00.
  const struct {
    const char* key;
    DateTime utc, shown;
  } cases[] = {
      // Spring: the hour after 01:59:59 is skipped.
      {kPacific, {2026, 3, 8, 9, 59, 59}, {2026, 3, 8, 1, 59, 59}},
      {kPacific, {2026, 3, 8, 10, 0, 0}, {2026, 3, 8, 3, 0, 0}},
      {kPacific, {2026, 3, 8, 10, 0, 1}, {2026, 3, 8, 3, 0, 1}},
      // Autumn: 01:00 to 01:59 again, each reading shown once.
      {kPacific, {2026, 11, 1, 8, 59, 59}, {2026, 11, 1, 1, 59, 59}},
      {kPacific, {2026, 11, 1, 9, 0, 0}, {2026, 11, 1, 1, 0, 0}},
      {kPacific, {2026, 11, 1, 9, 0, 1}, {2026, 11, 1, 1, 0, 1}},
      {kEurope, {2026, 3, 29, 0, 59, 59, 500}, {2026, 3, 29, 1, 59, 59, 500}},
      {kEurope, {2026, 3, 29, 1, 0, 0}, {2026, 3, 29, 3, 0, 0}},
      {kEurope, {2026, 3, 29, 1, 0, 1}, {2026, 3, 29, 3, 0, 1}},
      {kEurope, {2026, 10, 25, 0, 59, 59}, {2026, 10, 25, 2, 59, 59}},
      {kEurope, {2026, 10, 25, 1, 0, 0}, {2026, 10, 25, 2, 0, 0}},
      {kEurope, {2026, 10, 25, 1, 0, 1}, {2026, 10, 25, 2, 0, 1}},
      // No change of their own: the others' changes leave them be.
      {kChina, {2026, 3, 8, 9, 59, 59}, {2026, 3, 8, 17, 59, 59}},
      {kChina, {2026, 3, 8, 10, 0, 0}, {2026, 3, 8, 18, 0, 0}},
      {kChina, {2026, 10, 25, 1, 0, 1}, {2026, 10, 25, 9, 0, 1}},
      {kIndia, {2026, 3, 29, 0, 59, 59}, {2026, 3, 29, 6, 29, 59}},
      {kIndia, {2026, 3, 29, 1, 0, 0}, {2026, 3, 29, 6, 30, 0}},
      {kIndia, {2026, 11, 1, 9, 0, 1}, {2026, 11, 1, 14, 30, 1}},
      // Into the next year before UTC is.
      {kIndia, {2026, 12, 31, 18, 29, 59, 999}, {2026, 12, 31, 23, 59, 59, 999}},
      {kIndia, {2026, 12, 31, 18, 30, 0}, {2027, 1, 1, 0, 0, 0}},
  };
  FakeTimeZones zones = Zones2026();
  FakeClock machine;
  for (const auto& c : cases) {
    // Built before the time is set, so the source must read the clock on each call rather than at
    // construction.
    ZoneClockSource zone(machine, zones, c.key);
    SetUtc(machine, c.utc);
    const int conversions = zones.conversions;
    EXPECT_EQ(Show(zone.LocalNow()), Show(c.shown)) << c.key << " at " << Show(c.utc);
    // Each LocalNow makes exactly one conversion.
    EXPECT_EQ(zones.conversions, conversions + 1) << c.key;
    EXPECT_EQ(Show(zone.UtcNow()), Show(c.utc)) << c.key;
    // UtcNow needs no conversion.
    EXPECT_EQ(zones.conversions, conversions + 1) << c.key;
    EXPECT_FALSE(zone.Lost()) << c.key;
  }
}

TEST(ZoneClockTest, ShowsUtcAndSaysSoWhileTheSystemHasLostTheZone) {
  FakeTimeZones zones = Zones2026();
  FakeClock machine;
  const DateTime utc{2026, 7, 1, 12, 0, 0};
  SetUtc(machine, utc);
  ZoneClockSource pacific(machine, zones, kPacific);
  ZoneClockSource unknown(machine, zones, "Nowhere Standard Time");

  EXPECT_EQ(Show(pacific.LocalNow()), "2026-07-01 05:00:00.000");
  EXPECT_FALSE(pacific.Lost());
  EXPECT_EQ(Show(unknown.LocalNow()), Show(utc));
  EXPECT_TRUE(unknown.Lost());

  // A copy is kept so the zone can be restored; the source looks its key up again on every
  // reading, so it recovers.
  const FakeTimeZones::Zone kept = zones.zones.front();
  zones.zones.erase(zones.zones.begin());
  EXPECT_EQ(Show(pacific.LocalNow()), Show(utc));
  EXPECT_TRUE(pacific.Lost());
  zones.zones.push_back(kept);
  EXPECT_EQ(Show(pacific.LocalNow()), "2026-07-01 05:00:00.000");
  EXPECT_FALSE(pacific.Lost());
}

// The hour hand's angle in degrees clockwise from 12, from the picture: the
// mean place of its pixels seen from the pivot.
double HourHandDegrees(const clock::testing::FakeClockWindow& window) {
  // Sums each green pixel's offset from the pivot at (64, 64), the centre of the 128×128 window.
  double sx = 0, sy = 0;
  for (int y = 0; y < window.shown_height; ++y) {
    for (int x = 0; x < window.shown_width; ++x) {
      if (window.ShownColor(x, y) != kClGreen) continue;
      sx += x + 0.5 - 64;
      sy += y + 0.5 - 64;
    }
  }
  // atan2(sx, -sy) measures clockwise from 12: pixels above the pivot give 0°, and pixels to its
  // right give 90°.
  const double degrees = std::atan2(sx, -sy) * 180 / 3.14159265358979323846;
  return degrees < 0 ? degrees + 360 : degrees;
}

TEST(ZoneClockTest, TheHourHandMovesAnHourAtTheFirstTickAfterTheChange) {
  const struct {
    const char* key;
    DateTime change;
    double jump;  // degrees
  } cases[] = {
      {kPacific, {2026, 3, 8, 10}, 30},
      {kPacific, {2026, 11, 1, 9}, -30},
      {kEurope, {2026, 3, 29, 1}, 30},
      {kEurope, {2026, 10, 25, 1}, -30},
  };
  for (const auto& c : cases) {
    FakeTimeZones zones = Zones2026();
    FakeClock machine;
    fakes::FakeTimer timer;
    // Ticks 37 ms after each tenth of a second, so no tick falls on the change.
    const long long change = FakeClock::ToMs(c.change);
    // Tick k lands at change − 963 + 100k ms, so only the tenth tick (index 9), at change + 37,
    // falls in the first 100 ms after the change.
    const long long start = change - 1000 + 37;
    // Every read of the machine clock moves it to the fake timer's time, so the clock follows the
    // ticks.
    machine.on_read = [&] { SetUtc(machine, FakeClock::FromMs(start + timer.now_ms)); };
    ZoneClockSource zone(machine, zones, c.key);
    clock::testing::FakeClockWindow window;
    window.exists = false;
    clock::TBmpClock bic(timer, zone, window, clock::Raster{});
    clock::ApplyBicForm(bic);
    bic.SetWidth(128);
    bic.SetHeight(128);
    // The minute hand, second hand and centre point are turned off, so the hour hand is the only
    // hand drawn.
    bic.SetMinuteHandEnabled(false);
    bic.SetSecondHandEnabled(false);
    bic.SetCenterPoint(false);
    bic.HourHand().SetBackRadius(0);
    bic.HourHand().SetRadius(60);
    window.exists = true;
    bic.Repaint();

    double before = HourHandDegrees(window);
    for (int tick = 0; tick < 20; ++tick) {
      const int conversions = zones.conversions;
      timer.Advance(100);
      // Each tick repaints with exactly one zone conversion.
      ASSERT_EQ(zones.conversions, conversions + 1) << c.key << " tick " << tick;
      const double now = HourHandDegrees(window);
      double moved = now - before;
      // Wraps the difference into −180 to 180, so a move from 359° to 29° counts as +30.
      if (moved > 180) moved -= 360;
      if (moved < -180) moved += 360;
      const bool first_after =
          start + timer.now_ms >= change && start + timer.now_ms < change + 100;
      // An hour is 30° on a 12-hour dial, and every other tick must leave the hand still.
      EXPECT_NEAR(moved, first_after ? c.jump : 0, 1.5) << c.key << " tick " << tick;
      before = now;
    }
    EXPECT_FALSE(zone.Lost());
  }
}

}  // namespace
}  // namespace zentick::zones
