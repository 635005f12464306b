// The system's time zones: their names, and the wall-clock time of one of
// them at an instant, by that zone's rules for the year (daylight saving and
// its changeovers included).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace zentick {

struct TimeZoneName {
  std::string key;      // the stable identifier, as "Pacific Standard Time"
  std::string display;  // what the user reads, as "(UTC-08:00) Pacific Time (US & Canada)"
  friend bool operator==(const TimeZoneName&, const TimeZoneName&) = default;
};

class TimeZones {
 public:
  virtual ~TimeZones() = default;
  // Every zone the system knows, in the order its own zone pickers show them.
  virtual std::vector<TimeZoneName> List() = 0;
  // The zone's local time at the UTC instant `utc`; none for a zone the
  // system does not know (a key from a file may name anything).
  virtual std::optional<DateTime> LocalTime(const std::string& key, const DateTime& utc) = 0;
};

}  // namespace zentick
