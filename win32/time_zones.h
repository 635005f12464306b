// The system's time zones: the list its zone pickers show, and a zone's local
// time by the zone's rules for the year.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/time_zones.h"

namespace zentick::win32 {

// EnumDynamicTimeZoneInformation, which advapi32.dll has from Windows 8 on.
using EnumDynamicZones = DWORD(WINAPI*)(DWORD, PDYNAMIC_TIME_ZONE_INFORMATION);
// GetTimeZoneInformationForYear's shape.
using ZoneRulesForYear = BOOL(WINAPI*)(USHORT, PDYNAMIC_TIME_ZONE_INFORMATION,
                                       LPTIME_ZONE_INFORMATION);

// advapi32's EnumDynamicTimeZoneInformation, looked up on first use; null
// where the system has none.
EnumDynamicZones SystemEnumDynamicZones();

class Win32TimeZones : public TimeZones {
 public:
  // Sorted by the offset the display name begins with, then by that name.
  std::vector<TimeZoneName> List() override;
  // Reads a zone's rules once a year: a tick costs one conversion.
  std::optional<DateTime> LocalTime(const std::string& key, const DateTime& utc) override;

  // Tests list from the registry as systems without the enumeration must,
  // and watch the rules being read.
  bool list_from_registry = false;
  ZoneRulesForYear rules_for_year = ::GetTimeZoneInformationForYear;

 private:
  struct Rules {
    std::wstring key;
    int year = 0;
    bool known = false;  // an unknown key is remembered too, not asked for again each tick
    TIME_ZONE_INFORMATION zone{};
  };
  const Rules& RulesFor(const std::wstring& key, int year);
  std::vector<Rules> rules_;  // the most recently used first
};

}  // namespace zentick::win32
