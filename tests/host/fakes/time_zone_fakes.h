// Time zones modelled as steps of their offset from UTC.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/time_zones.h"
#include "platform/types.h"

namespace zentick::fakes {

class FakeTimeZones : public TimeZones {
 public:
  // From the UTC instant `from` on, the zone's clocks run `offset_minutes`
  // ahead of UTC (behind when negative).
  struct Step {
    DateTime from;
    int offset_minutes = 0;
  };
  struct Zone {
    std::string key;
    std::string display;
    std::vector<Step> steps;  // in time order; the first also holds before its instant
  };

  // In the order of `zones`: the tests give them in the order a system would.
  std::vector<TimeZoneName> List() override;
  // The step in force at `utc` applied to it; none for a key not in `zones`.
  std::optional<DateTime> LocalTime(const std::string& key, const DateTime& utc) override;

  std::vector<Zone> zones;
  int conversions = 0;  // LocalTime calls
};

}  // namespace zentick::fakes
