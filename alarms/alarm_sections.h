// The alarms' sections of Zentick.ini, [Alarm1], [Alarm2], …: their keys,
// which of them count, writing, adding and removing one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alarms/alarm.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"

namespace zentick {

inline constexpr int kFirstAlarmNumber = 1;
// Reports of sections that do not count, past which they are only counted.
inline constexpr std::size_t kMaxAlarmReports = 16;

// "Alarm<number>".
std::string AlarmSection(int number);

// The keys of one alarm's section. The keys point into this object: it must
// outlive them.
class AlarmKeys {
 public:
  explicit AlarmKeys(int number) : section_(AlarmSection(number)) {}
  const std::string& Section() const { return section_; }
  StringKey Time() const { return {section_, "Time", ""}; }
  StringKey Days() const { return {section_, "Days", ""}; }
  StringKey Label() const { return {section_, "Label", ""}; }
  BoolKey Enabled() const { return {section_, "Enabled", true}; }
  StringKey LastRung() const { return {section_, "LastRung", ""}; }

 private:
  std::string section_;
};

// "HH:MM" from 00:00 to 23:59, exactly that shape.
std::optional<std::pair<int, int>> ParseAlarmTime(std::string_view text);
std::string FormatAlarmTime(int hour, int minute);
// Weekday digits 1 (Monday) to 7 (Sunday), each once, in any order: sorted.
// Empty is once.
std::optional<std::string> ParseAlarmDays(std::string_view text);
// "YYYY-MM-DD HH:MM" of a real date.
std::optional<AlarmMinute> ParseAlarmMinute(std::string_view text);
std::string FormatAlarmMinute(const AlarmMinute& m);

// The alarms of the file: the sections "Alarm" and a number from 1 on (no
// sign or leading zero, the name's case aside), in the order of their numbers.
// One without a valid Time, with bad Days or a label that cannot be stored is
// malformed: kept in the file, skipped and reported, as is a repeated name and
// every one past the kMaxAlarms-th that counts.
//
// A LastRung that is not a minute counts the alarm, reported and listed in
// `unclear_last_rung`: whoever rings takes it as the current minute. It may
// have named any minute up to now, so only that reading can never ring a
// minute twice; the cost is at most one occurrence not rung.
struct AlarmSections {
  struct Report {
    int number;
    std::string message;
  };
  std::vector<Alarm> alarms;  // at most kMaxAlarms
  std::vector<int> unclear_last_rung;
  std::vector<Report> reports;  // at most kMaxAlarmReports
  std::size_t unreported = 0;
};
AlarmSections ReadAlarmSections(const IniSnapshot& file);
// The reports as lines, and last a line counting the unreported ones.
std::vector<std::string> AlarmReportLines(const AlarmSections& sections);

// The section [Alarm<number>] key by key, as it counts (none when it does not
// on its own), with a LastRung that is not a minute read as none.
std::optional<Alarm> ReadAlarm(const IniSnapshot& file, int number);

// What is wrong with an alarm to be stored, in English; none when it can be.
std::optional<std::string> AlarmProblem(const Alarm& alarm);

// The lowest number no section of that name takes; none once kMaxAlarms count.
std::optional<int> FreeAlarmNumber(const IniSnapshot& file);
// Every key of the alarm's section in one write; an alarm that cannot be
// stored raises an Error with its problem, and nothing is written.
void WriteAlarm(SettingsFile& settings, const Alarm& alarm);
// Under the lowest free number; none, and nothing written, without one.
std::optional<int> AddAlarm(SettingsFile& settings, Alarm alarm);
// That it rang (or was passed over) at `minute`, and a once alarm turned off.
void WriteAlarmRung(SettingsFile& settings, int number, const AlarmMinute& minute, bool turn_off);
// Its section goes, every other byte of the file stays.
void RemoveAlarm(SettingsFile& settings, int number);

}  // namespace zentick
