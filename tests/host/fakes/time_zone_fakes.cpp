/*
 * Answers zone lists and conversions from zones set by the test, applying the last step that has
 * begun.
 */
#include "fakes/time_zone_fakes.h"

#include "fakes/fakes.h"

namespace zentick::fakes {

std::vector<TimeZoneName> FakeTimeZones::List() {
  std::vector<TimeZoneName> list;
  for (const Zone& z : zones) list.push_back({z.key, z.display});
  return list;
}

std::optional<DateTime> FakeTimeZones::LocalTime(const std::string& key, const DateTime& utc) {
  // Counts unknown keys too.
  ++conversions;
  for (const Zone& z : zones) {
    if (z.key != key) continue;
    const long long at = FakeClock::ToMs(utc);
    // Before its first step a zone uses that step's offset; later steps take over as their
    // instants pass.
    int offset = z.steps.empty() ? 0 : z.steps.front().offset_minutes;
    for (const Step& s : z.steps) {
      if (FakeClock::ToMs(s.from) <= at) offset = s.offset_minutes;
    }
    return FakeClock::FromMs(at + offset * 60000LL);
  }
  return std::nullopt;
}

}  // namespace zentick::fakes
