/*
 * Turns clock readings into epoch milliseconds, a whole-hour UTC offset, hand angles and integer
 * hand end points for an analog face. DetectLocalGMT compares epoch values of UTC and local
 * readings to get an offset. ShownTimeOf uses two such offsets to shift a local time of day.
 * HandAnglesOf turns that time into radians, and HandSegment projects each angle from the pivot
 * that HandPivot picks.
 */
#include "clock/time_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zentick::clock {
namespace {

constexpr long long kMsPerHour = 3600000;
// DetectLocalGMT trusts a UTC reading only when the local readings around it differ by less than
// this.
constexpr long long kDetectTolerance = 15000;  // 1/5760 of a day

// Counts days since 1970-01-01 in the Gregorian calendar, with years starting in March so the leap
// day falls last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
// 4*146097+135080-719468 gives 0.
long long DaysFromCivil(long long y, long long m, long long d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Fields are not range-checked; 01:02:03.004 gives 3723004.
long long MsOfDay(const DateTime& t) {
  return t.hour * kMsPerHour + t.minute * 60000LL + t.second * 1000LL + t.millisecond;
}

// Rounds half to even (the default rounding mode) and keeps the result an int, so
// absurd radii clip instead of overflowing.
int RoundCoordinate(double v) {
  const double r = std::nearbyint(v);
  // The negated test also sends NaN to the minimum.
  if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

}  // namespace

long long ToEpochMs(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kMsPerDay + MsOfDay(t);
}

DateTime NowUTC(ClockSource& clock) { return clock.UtcNow(); }

// Retries until two local readings taken around a UTC reading differ by under 15 s, then rounds
// local minus UTC to whole hours. A local 10:00 against UTC 08:00 gives 2.
std::int8_t DetectLocalGMT(ClockSource& clock) {
  long long p = ToEpochMs(clock.LocalNow());
  long long u = 0;
  long long l = 0;
  for (;;) {
    u = ToEpochMs(clock.UtcNow());
    l = ToEpochMs(clock.LocalNow());
    if (std::llabs(p - l) < kDetectTolerance) break;
    p = l;
  }
  const double hours = static_cast<double>(l - u) / static_cast<double>(kMsPerHour);
  return static_cast<std::int8_t>(std::clamp(std::nearbyint(hours), -128.0, 127.0));
}

// Only the time of day survives the shift. With local 01:30, gmt -5 and local_gmt 1, the shift is
// -6 h, % leaves -4.5 h, and adding a day gives 19:30.
ShownTime ShownTimeOf(const DateTime& local, std::int8_t gmt, std::int8_t local_gmt) {
  const long long shift = (static_cast<long long>(gmt) - local_gmt) * kMsPerHour;
  long long ms = (MsOfDay(local) + shift) % kMsPerDay;
  if (ms < 0) ms += kMsPerDay;
  ShownTime t;
  t.hour = static_cast<std::uint16_t>(ms / kMsPerHour);
  t.minute = static_cast<std::uint16_t>(ms / 60000 % 60);
  t.second = static_cast<std::uint16_t>(ms / 1000 % 60);
  t.millisecond = static_cast<std::uint16_t>(ms % 1000);
  return t;
}

// Hundredths of a second into the minute, 0 to 5999; 12.345 s gives 1234.
int SweepCount(const ShownTime& t) { return (t.second * 1000 + t.millisecond) / 10; }

HandAngles HandAnglesOf(const ShownTime& t, bool sec_jump) {
  HandAngles a;
  a.hour = ((t.hour + t.minute / 60.0) * kTwoPi) / 12;
  a.minute = (t.minute * kTwoPi) / 60;
  a.second = sec_jump ? (t.second * kTwoPi) / 60 : SweepCount(t) * kSweepStep;
  return a;
}

Point HandPivot(bool auto_center, int width, int height, int center_x, int center_y) {
  if (auto_center) return {width / 2, height / 2};
  return {center_x, center_y};
}

// Angle 0 points up and grows clockwise, since y grows downward. Pivot (100,100), angle 0, radius
// 50 and back_radius 10 give tip (100,50), with start (100,90) when round_hole is set and
// (100,110), behind the pivot, when it is not.
Segment HandSegment(Point pivot, double angle, int radius, int back_radius, bool round_hole) {
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  const double back = round_hole ? back_radius : -static_cast<double>(back_radius);
  Segment seg;
  seg.tip = {RoundCoordinate(pivot.x + radius * s), RoundCoordinate(pivot.y - radius * c)};
  seg.start = {RoundCoordinate(pivot.x + back * s), RoundCoordinate(pivot.y - back * c)};
  return seg;
}

Rect CenterMarkBox(Point pivot, int point_size) {
  // A pivot or size near the ends of int would overflow; such a box lies far
  // off any raster, and clamped it draws the same nothing.
  auto side = [](long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  const long long x = pivot.x;
  const long long y = pivot.y;
  return {side(x - point_size), side(y - point_size), side(x + point_size), side(y + point_size)};
}

void TimeTracking::Decode(const DateTime& local) {
  CurHour = static_cast<std::uint16_t>(local.hour);
  CurMinute = static_cast<std::uint16_t>(local.minute);
  CurSecond = static_cast<std::uint16_t>(local.second);
}

void TimeTracking::Seed(const DateTime& local) {
  ReportedHour = static_cast<std::uint16_t>(local.hour);
  ReportedMinute = static_cast<std::uint16_t>(local.minute);
  ReportedSecond = static_cast<std::uint16_t>(local.second);
}

}  // namespace zentick::clock
