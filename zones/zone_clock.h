// The clock of another time zone: the machine's UTC clock read through that
// zone's rules, so an extra clock on the desktop shows the zone's own time.
#pragma once

#include <string>
#include <utility>

#include "platform/clock_source.h"
#include "platform/time_zones.h"
#include "platform/types.h"

namespace zentick::zones {

class ZoneClockSource : public ClockSource {
 public:
  ZoneClockSource(ClockSource& utc, TimeZones& zones, std::string key)
      : utc_(utc), zones_(zones), key_(std::move(key)) {}

  // The zone's time at UtcNow(): one UTC reading and one conversion. While
  // the system cannot convert the zone (it no longer knows the key), UTC.
  DateTime LocalNow() override;
  DateTime UtcNow() override { return utc_.UtcNow(); }

  const std::string& Key() const { return key_; }
  // The clock now shows another zone, from its next reading on.
  void SetZone(std::string key) {
    key_ = std::move(key);
    lost_ = false;
  }
  // Whether the latest LocalNow() fell back to UTC; false again once the zone
  // converts, so a window reports the loss once per time it happens.
  bool Lost() const { return lost_; }

 private:
  ClockSource& utc_;
  TimeZones& zones_;
  std::string key_;
  bool lost_ = false;
};

}  // namespace zentick::zones
