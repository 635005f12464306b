// The system's time zones under Wine: the list, and four real zones at the
// changes of 2026 and around New Year against the readings of Linux's own
// zone data.
#include "win32/time_zones.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zentick::win32 {
namespace {

constexpr const char* kKeys[] = {"China Standard Time", "India Standard Time",
                                 "Pacific Standard Time", "W. Europe Standard Time"};

std::string Show(const std::optional<DateTime>& t) {
  if (!t) return "none";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t->year, t->month, t->day,
                t->hour, t->minute, t->second, t->millisecond);
  return text;
}

struct Reading {
  DateTime utc;
  DateTime local[4];  // in the order of kKeys
};

// Made on Linux with the zones of the same places (bash):
//   f='{%Y, %-m, %-d, %-H, %-M}'
//   zones='Asia/Shanghai Asia/Kolkata America/Los_Angeles Europe/Berlin'
//   changes=('2026-03-08 10:00Z' '2026-03-29 01:00Z' '2026-10-25 01:00Z' '2026-11-01 09:00Z')
//   changes+=('2026-12-31 16:00Z' '2027-01-01 08:00Z')  # and New Year in China and US Pacific
//   for c in "${changes[@]}"; do
//     b=$(date -d "$c" +%s)
//     for e in $((b - 60)) $b $((b + 60)) $((b + 3600)); do
//       local=$(for z in $zones; do TZ=$z date -d @$e +"$f"; done | paste -sd,)
//       echo "{$(date -u -d @$e +"$f"), {$local}},"
//     done
//   done
const Reading kReadings[] = {
    {{2026, 3, 8, 9, 59},
     {{2026, 3, 8, 17, 59}, {2026, 3, 8, 15, 29}, {2026, 3, 8, 1, 59}, {2026, 3, 8, 10, 59}}},
    {{2026, 3, 8, 10, 0},
     {{2026, 3, 8, 18, 0}, {2026, 3, 8, 15, 30}, {2026, 3, 8, 3, 0}, {2026, 3, 8, 11, 0}}},
    {{2026, 3, 8, 10, 1},
     {{2026, 3, 8, 18, 1}, {2026, 3, 8, 15, 31}, {2026, 3, 8, 3, 1}, {2026, 3, 8, 11, 1}}},
    {{2026, 3, 8, 11, 0},
     {{2026, 3, 8, 19, 0}, {2026, 3, 8, 16, 30}, {2026, 3, 8, 4, 0}, {2026, 3, 8, 12, 0}}},
    {{2026, 3, 29, 0, 59},
     {{2026, 3, 29, 8, 59}, {2026, 3, 29, 6, 29}, {2026, 3, 28, 17, 59}, {2026, 3, 29, 1, 59}}},
    {{2026, 3, 29, 1, 0},
     {{2026, 3, 29, 9, 0}, {2026, 3, 29, 6, 30}, {2026, 3, 28, 18, 0}, {2026, 3, 29, 3, 0}}},
    {{2026, 3, 29, 1, 1},
     {{2026, 3, 29, 9, 1}, {2026, 3, 29, 6, 31}, {2026, 3, 28, 18, 1}, {2026, 3, 29, 3, 1}}},
    {{2026, 3, 29, 2, 0},
     {{2026, 3, 29, 10, 0}, {2026, 3, 29, 7, 30}, {2026, 3, 28, 19, 0}, {2026, 3, 29, 4, 0}}},
    {{2026, 10, 25, 0, 59},
     {{2026, 10, 25, 8, 59}, {2026, 10, 25, 6, 29}, {2026, 10, 24, 17, 59}, {2026, 10, 25, 2, 59}}},
    {{2026, 10, 25, 1, 0},
     {{2026, 10, 25, 9, 0}, {2026, 10, 25, 6, 30}, {2026, 10, 24, 18, 0}, {2026, 10, 25, 2, 0}}},
    {{2026, 10, 25, 1, 1},
     {{2026, 10, 25, 9, 1}, {2026, 10, 25, 6, 31}, {2026, 10, 24, 18, 1}, {2026, 10, 25, 2, 1}}},
    {{2026, 10, 25, 2, 0},
     {{2026, 10, 25, 10, 0}, {2026, 10, 25, 7, 30}, {2026, 10, 24, 19, 0}, {2026, 10, 25, 3, 0}}},
    {{2026, 11, 1, 8, 59},
     {{2026, 11, 1, 16, 59}, {2026, 11, 1, 14, 29}, {2026, 11, 1, 1, 59}, {2026, 11, 1, 9, 59}}},
    {{2026, 11, 1, 9, 0},
     {{2026, 11, 1, 17, 0}, {2026, 11, 1, 14, 30}, {2026, 11, 1, 1, 0}, {2026, 11, 1, 10, 0}}},
    {{2026, 11, 1, 9, 1},
     {{2026, 11, 1, 17, 1}, {2026, 11, 1, 14, 31}, {2026, 11, 1, 1, 1}, {2026, 11, 1, 10, 1}}},
    {{2026, 11, 1, 10, 0},
     {{2026, 11, 1, 18, 0}, {2026, 11, 1, 15, 30}, {2026, 11, 1, 2, 0}, {2026, 11, 1, 11, 0}}},
    {{2026, 12, 31, 15, 59},
     {{2026, 12, 31, 23, 59},
      {2026, 12, 31, 21, 29},
      {2026, 12, 31, 7, 59},
      {2026, 12, 31, 16, 59}}},
    {{2026, 12, 31, 16, 0},
     {{2027, 1, 1, 0, 0}, {2026, 12, 31, 21, 30}, {2026, 12, 31, 8, 0}, {2026, 12, 31, 17, 0}}},
    {{2026, 12, 31, 16, 1},
     {{2027, 1, 1, 0, 1}, {2026, 12, 31, 21, 31}, {2026, 12, 31, 8, 1}, {2026, 12, 31, 17, 1}}},
    {{2026, 12, 31, 17, 0},
     {{2027, 1, 1, 1, 0}, {2026, 12, 31, 22, 30}, {2026, 12, 31, 9, 0}, {2026, 12, 31, 18, 0}}},
    {{2027, 1, 1, 7, 59},
     {{2027, 1, 1, 15, 59}, {2027, 1, 1, 13, 29}, {2026, 12, 31, 23, 59}, {2027, 1, 1, 8, 59}}},
    {{2027, 1, 1, 8, 0},
     {{2027, 1, 1, 16, 0}, {2027, 1, 1, 13, 30}, {2027, 1, 1, 0, 0}, {2027, 1, 1, 9, 0}}},
    {{2027, 1, 1, 8, 1},
     {{2027, 1, 1, 16, 1}, {2027, 1, 1, 13, 31}, {2027, 1, 1, 0, 1}, {2027, 1, 1, 9, 1}}},
    {{2027, 1, 1, 9, 0},
     {{2027, 1, 1, 17, 0}, {2027, 1, 1, 14, 30}, {2027, 1, 1, 1, 0}, {2027, 1, 1, 10, 0}}},
};

TEST(TimeZonesTest, FourZonesAtTheChangesOf2026ReadAsLinuxReadsThem) {
  Win32TimeZones zones;
  for (const Reading& r : kReadings) {
    for (int z = 0; z < 4; ++z) {
      EXPECT_EQ(Show(zones.LocalTime(kKeys[z], r.utc)), Show(r.local[z]))
          << kKeys[z] << " at " << Show(r.utc) << " UTC";
    }
  }
  // The last millisecond before the gap keeps its milliseconds and its hour.
  EXPECT_EQ(Show(zones.LocalTime("Pacific Standard Time", {2026, 3, 8, 9, 59, 59, 999})),
            "2026-03-08 01:59:59.999");
}

// A stand-in for GetTimeZoneInformationForYear that asks the system and keeps
// what it was asked.
std::vector<std::pair<std::wstring, int>> asked;

BOOL WINAPI WatchedRules(USHORT year, PDYNAMIC_TIME_ZONE_INFORMATION dynamic,
                         LPTIME_ZONE_INFORMATION zone) {
  asked.emplace_back(dynamic->TimeZoneKeyName, year);
  return GetTimeZoneInformationForYear(year, dynamic, zone);
}

using Asked = std::vector<std::pair<std::wstring, int>>;

TEST(TimeZonesTest, ReadsAZonesRulesOnceForEachYearItsReadingsFallIn) {
  Win32TimeZones zones;
  zones.rules_for_year = WatchedRules;
  asked.clear();
  // An hour across Pacific's spring change, a reading a second for it and
  // for China, as two clocks ticking side by side.
  for (int s = 9 * 3600 + 1800; s < 10 * 3600 + 1800; ++s) {
    const DateTime utc{2026, 3, 8, s / 3600, s / 60 % 60, s % 60};
    ASSERT_TRUE(zones.LocalTime("Pacific Standard Time", utc)) << Show(utc);
    ASSERT_TRUE(zones.LocalTime("China Standard Time", utc)) << Show(utc);
  }
  EXPECT_EQ(asked, (Asked{{L"Pacific Standard Time", 2026}, {L"China Standard Time", 2026}}));

  // China's New Year comes eight hours before UTC's: its readings then take
  // the rules of 2027 as well as the kept ones of 2026, India's (21:30) only
  // those of 2026.
  asked.clear();
  for (int minute = 0; minute < 60; ++minute) {
    ASSERT_EQ(zones.LocalTime("China Standard Time", {2026, 12, 31, 16, minute})->year, 2027);
    ASSERT_EQ(zones.LocalTime("India Standard Time", {2026, 12, 31, 16, minute})->year, 2026);
  }
  EXPECT_EQ(asked, (Asked{{L"China Standard Time", 2027}, {L"India Standard Time", 2026}}));
}

TEST(TimeZonesTest, KeysTheSystemCannotHaveNeverReachIt) {
  Win32TimeZones zones;
  zones.rules_for_year = WatchedRules;
  const DateTime utc{2026, 7, 1, 12, 0, 0};
  const struct {
    const char* what;
    std::string key;
    bool asked;  // whether the system is asked (and answers that it has no such zone)
  } cases[] = {
      {"unknown", "Nowhere Standard Time", true},
      {"127 characters", std::string(127, 'A'), true},
      {"128 characters", std::string(128, 'A'), false},
      {"a megabyte", std::string(1 << 20, 'A'), false},
      {"empty", "", false},
      {"a subkey", "Pacific Standard Time\\Dynamic DST", false},
      {"a line end", "Pacific Standard Time\n", false},
      {"a NUL", std::string("Pacific Standard Time\0X", 23), false},
  };
  for (const auto& c : cases) {
    asked.clear();
    EXPECT_EQ(Show(zones.LocalTime(c.key, utc)), "none") << c.what;
    EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << c.what;
    // An unknown zone is not asked for again at the next tick.
    asked.clear();
    EXPECT_EQ(Show(zones.LocalTime(c.key, utc)), "none") << c.what;
    EXPECT_TRUE(asked.empty()) << c.what;
  }
  EXPECT_EQ(Show(zones.LocalTime("Pacific Standard Time", utc)), "2026-07-01 05:00:00.000");
}

std::vector<std::string> Lines(const std::vector<TimeZoneName>& list) {
  std::vector<std::string> lines;
  for (const TimeZoneName& z : list) lines.push_back(z.key + " | " + z.display);
  return lines;
}

// The offset a display name begins with, "(UTC)" or "(UTC+05:30)", in minutes.
int OffsetOf(const std::string& display) {
  if (display.rfind("(UTC)", 0) == 0) return 0;
  int hours = 0, minutes = 0;
  char sign = 0;
  EXPECT_EQ(std::sscanf(display.c_str(), "(UTC%c%d:%d)", &sign, &hours, &minutes), 3) << display;
  return (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
}

TEST(TimeZonesTest, ListsTheZonesByOffsetThenNameWithOrWithoutTheEnumeration) {
  ASSERT_NE(SystemEnumDynamicZones(), nullptr);  // Wine has it, as Windows 8 on
  Win32TimeZones enumerated;
  Win32TimeZones from_registry;
  from_registry.list_from_registry = true;
  const std::vector<TimeZoneName> list = enumerated.List();
  EXPECT_EQ(Lines(from_registry.List()), Lines(list));
  RecordProperty("zones", static_cast<int>(list.size()));
  std::set<std::string> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    keys.insert(list[i].key);
    ASSERT_FALSE(list[i].display.empty()) << list[i].key;
    if (i == 0) continue;
    const TimeZoneName& a = list[i - 1];
    const TimeZoneName& b = list[i];
    EXPECT_TRUE(OffsetOf(a.display) < OffsetOf(b.display) ||
                (OffsetOf(a.display) == OffsetOf(b.display) && a.display <= b.display))
        << a.display << " before " << b.display;
  }
  for (const char* key : kKeys) EXPECT_EQ(keys.count(key), 1u) << key;
  EXPECT_EQ(keys.size(), list.size());
}

}  // namespace
}  // namespace zentick::win32
