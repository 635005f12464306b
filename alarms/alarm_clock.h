// When an alarm rings: the rule over the alarms' sections, driven by the local
// time alone, and the book of alarms the dialog works on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "app/settings_file.h"
#include "platform/clock_source.h"
#include "platform/types.h"

namespace zentick {

// Dates in plain integers, proleptic Gregorian.
int DaysInMonth(int year, int month);
// Days since 1970-01-01 (negative before).
long long DayNumber(int year, int month, int day);
// 1 for Monday to 7 for Sunday.
int Weekday(int year, int month, int day);
// Minutes since 1970-01-01 00:00, and back.
long long MinuteNumber(const AlarmMinute& m);
AlarmMinute MinuteFromNumber(long long minutes);
// From `from` to `to`: negative when `to` is earlier.
long long MinutesBetween(const AlarmMinute& from, const AlarmMinute& to);
// The same time of the day before.
AlarmMinute DayBefore(const AlarmMinute& m);
AlarmMinute MinuteOf(const DateTime& t);

inline constexpr int kLateAlarmMinutes = 10;  // rung this late at most, else missed
inline constexpr long long kAlarmRepeatMs = 30'000;
inline constexpr long long kAlarmRingMs = 5 * 60'000;
inline constexpr long long kAlarmSnoozeMs = 5 * 60'000;

struct AlarmAction {
  enum class Kind { kNothing, kSound, kStop };
  Kind kind = Kind::kNothing;
  // With kSound: what rings now, in the order it started to.
  std::vector<int> numbers;
  std::vector<std::string> labels;
};

class AlarmClock {
 public:
  explicit AlarmClock(SettingsFile& settings) : settings_(settings) {}
  AlarmClock(const AlarmClock&) = delete;
  AlarmClock& operator=(const AlarmClock&) = delete;

  // Once a second, and at once when the system's time or zone changed. Each
  // enabled alarm's latest minute at or before `now` after its LastRung rings
  // when less than kLateAlarmMinutes old, else it is missed; either way its
  // LastRung is written then, and a once alarm turned off.
  AlarmAction Tick(const DateTime& now);
  void Dismiss();
  // The ringing stops; the same alarms ring again kAlarmSnoozeMs later.
  void Snooze(const DateTime& now);
  bool Ringing() const { return !ringing_.empty(); }
  // This session's, oldest first.
  const std::vector<MissedAlarm>& Missed() const { return missed_; }
  // What this session remembers of the alarm's rings goes: it was set anew.
  void Forget(int number) { handled_.erase(number); }

 private:
  struct Ring {
    int number;
    std::string label;
  };
  std::vector<Ring> Due(const AlarmMinute& now);
  void Join(const std::vector<Ring>& rings);
  AlarmAction Sound() const;

  SettingsFile& settings_;
  std::optional<long long> previous_ms_;
  std::optional<long long> checked_minute_;
  std::vector<Ring> ringing_;
  // Time counts only forward and only as it passes between ticks, so a clock
  // set back cannot hold a ringing or a snooze open.
  long long rung_ms_ = 0;
  long long since_sound_ms_ = 0;
  std::vector<Ring> snoozed_;
  long long snooze_left_ms_ = 0;
  std::vector<MissedAlarm> missed_;
  // The minute each alarm last rang or was passed over at, should the file
  // refuse LastRung.
  std::map<int, AlarmMinute> handled_;
};

// The book over Zentick.ini: an alarm added or changed counts as rung at the
// current minute, so it rings from its next one on.
class IniAlarmBook : public AlarmBook {
 public:
  IniAlarmBook(SettingsFile& settings, ClockSource& clock, AlarmClock& alarms)
      : settings_(settings), clock_(clock), alarms_(alarms) {}
  std::vector<Alarm> List() override;
  std::vector<MissedAlarm> Missed() override { return alarms_.Missed(); }
  int Add(const Alarm& alarm) override;
  void Change(const Alarm& alarm) override;
  void Remove(int number) override;

 private:
  SettingsFile& settings_;
  ClockSource& clock_;
  AlarmClock& alarms_;
};

}  // namespace zentick
