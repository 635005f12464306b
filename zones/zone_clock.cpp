/*
 * Reads the UTC clock once, converts it through the zone, and records any failed conversion.
 */
#include "zones/zone_clock.h"

#include <optional>

namespace zentick::zones {

DateTime ZoneClockSource::LocalNow() {
  const DateTime utc = utc_.UtcNow();
  const std::optional<DateTime> local = zones_.LocalTime(key_, utc);
  lost_ = !local;
  // On failure, returns that same UTC reading.
  return local.value_or(utc);
}

}  // namespace zentick::zones
