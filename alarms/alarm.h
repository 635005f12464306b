// An alarm as the user sets it, and the book of alarms the dialog works on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace zentick {

inline constexpr int kMaxAlarms = 20;

// A local date and minute: when an alarm rang, or when it is due.
struct AlarmMinute {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  friend auto operator<=>(const AlarmMinute&, const AlarmMinute&) = default;
};

struct Alarm {
  int number = 0;  // of its section, [Alarm<number>]
  int hour = 7;
  int minute = 0;
  // The weekdays it repeats on, 1 for Monday to 7 for Sunday, as digits in
  // that order ("12345"); empty for once.
  std::string days;
  std::string label;
  bool enabled = true;
  // The minute it last rang, or was set (an alarm set at 09:05 for 09:00
  // does not ring as missed); none for never.
  std::optional<AlarmMinute> last_rung;
  friend bool operator==(const Alarm&, const Alarm&) = default;
};

// An alarm whose minute passed more than ten minutes before the program
// noticed: only listed.
struct MissedAlarm {
  int number = 0;
  AlarmMinute due;
  friend bool operator==(const MissedAlarm&, const MissedAlarm&) = default;
};

// What the alarms dialog works on: the alarms as stored, each change written
// at once. Add, Change and Remove raise an Error the dialog shows when the
// file refuses or the alarm cannot be stored (a label too long, 20 alarms).
class AlarmBook {
 public:
  virtual ~AlarmBook() = default;
  virtual std::vector<Alarm> List() = 0;          // in the order of their numbers
  virtual std::vector<MissedAlarm> Missed() = 0;  // this session's, oldest first
  virtual int Add(const Alarm& alarm) = 0;        // returns its number
  virtual void Change(const Alarm& alarm) = 0;    // by its number
  virtual void Remove(int number) = 0;
};

}  // namespace zentick
