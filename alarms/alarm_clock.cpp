/*
 * Decides from the local wall time alone when alarms ring, repeat, stop, snooze or count as
 * missed, using day and minute numbers counted from 1970-01-01. Tick drives it: on each new minute
 * it calls Due, which compares every alarm's latest scheduled minute with the later of its stored
 * LastRung and the session's handled_ entry and writes LastRung back. Join merges what starts into
 * ringing_, and Sound reports it. IniAlarmBook edits the sections for the dialog and calls Forget
 * so that the session's memory of an edited number does not outlast the edit.
 */
#include "alarms/alarm_clock.h"

#include <algorithm>
#include <limits>

#include "alarms/alarm_sections.h"
#include "platform/error.h"

namespace zentick {
namespace {

constexpr long long kMinutesPerDay = 24 * 60;
constexpr long long kMsPerDay = kMinutesPerDay * 60'000;

// Rounds toward negative infinity, so minutes before 1970 still split into a day and a
// non-negative remainder: FloorDiv(-1, 1440) is 0 - 1 = -1, not 0.
long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Only differences between two ticks are taken from this value.
long long LocalMs(const DateTime& t) {
  return DayNumber(t.year, t.month, t.day) * kMsPerDay +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

// The latest minute at or before `now` the alarm is set for: of the last
// seven days for one that repeats, today's or yesterday's for a once alarm.
long long LatestScheduled(const Alarm& a, long long now) {
  // It scans eight days, from today back to the same weekday a week ago, because today's own
  // minute may still lie ahead. A once alarm always finds yesterday's minute, since `at` is under
  // one day.
  const long long today = FloorDiv(now, kMinutesPerDay);
  const long long at = a.hour * 60LL + a.minute;
  for (long long back = 0; back <= 7; ++back) {
    const long long minute = (today - back) * kMinutesPerDay + at;
    if (minute > now) continue;
    if (a.days.empty()) return minute;
    const AlarmMinute day = MinuteFromNumber(minute);
    if (a.days.find(static_cast<char>('0' + Weekday(day.year, day.month, day.day))) !=
        std::string::npos) {
      return minute;
    }
  }
  return now - 8 * kMinutesPerDay;  // no weekday: unreachable for stored days
}

}  // namespace

// Gives 0 for a month outside 1..12, so any day fails a range check against it; 1900 is no leap
// year, 2000 is.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

long long DayNumber(int year, int month, int day) {
  // Years from March, so the leap day ends one.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long doy = (153LL * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

int Weekday(int year, int month, int day) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>((DayNumber(year, month, day) % 7 + 7 + 3) % 7) + 1;
}

long long MinuteNumber(const AlarmMinute& m) {
  return DayNumber(m.year, m.month, m.day) * kMinutesPerDay + m.hour * 60LL + m.minute;
}

// The inverse of MinuteNumber; FloorDiv keeps in_day within 0..1439, so -1 becomes 1969-12-31
// 23:59.
AlarmMinute MinuteFromNumber(long long minutes) {
  const long long days = FloorDiv(minutes, kMinutesPerDay);
  const long long in_day = minutes - days * kMinutesPerDay;
  const long long z = days + 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, static_cast<int>(in_day / 60), static_cast<int>(in_day % 60)};
}

long long MinutesBetween(const AlarmMinute& from, const AlarmMinute& to) {
  return MinuteNumber(to) - MinuteNumber(from);
}

AlarmMinute DayBefore(const AlarmMinute& m) {
  return MinuteFromNumber(MinuteNumber(m) - kMinutesPerDay);
}

AlarmMinute MinuteOf(const DateTime& t) { return {t.year, t.month, t.day, t.hour, t.minute}; }

std::vector<AlarmClock::Ring> AlarmClock::Due(const AlarmMinute& now_minute) {
  const long long now = MinuteNumber(now_minute);
  const AlarmSections sections = ReadAlarmSections(settings_.Snapshot());
  std::vector<Ring> due;
  for (const Alarm& a : sections.alarms) {
    const auto h = handled_.find(a.number);
    std::optional<long long> last;
    // Taking the later of the session's entry and the file's LastRung means a refused write cannot
    // make a minute ring twice.
    if (h != handled_.end()) last = MinuteNumber(h->second);
    if (a.last_rung)
      last = std::max(last.value_or(std::numeric_limits<long long>::min()),
                      MinuteNumber(*a.last_rung));
    // The unclear reading applies only when nothing else says when the alarm rang. It is applied
    // even to a disabled alarm, so once the write succeeds, LastRung parses and is no longer
    // reported.
    if (!last && std::find(sections.unclear_last_rung.begin(), sections.unclear_last_rung.end(),
                           a.number) != sections.unclear_last_rung.end()) {
      // Taken as rung now, and written so, so that it is not reported again.
      handled_[a.number] = now_minute;
      try {
        WriteAlarmRung(settings_, a.number, now_minute, false);
      } catch (const Error&) {
      }
      continue;
    }
    if (!a.enabled) continue;
    const long long scheduled = LatestScheduled(a, now);
    if (last && scheduled <= *last) continue;
    const AlarmMinute minute = MinuteFromNumber(scheduled);
    // With an alarm at 07:00, a check at 07:09 rings it, while one at 07:10 or later only lists it
    // as missed.
    const bool late = now - scheduled >= kLateAlarmMinutes;
    if (late) {
      missed_.push_back({a.number, minute});
    } else {
      due.push_back({a.number, a.label});
    }
    // The scheduled minute is recorded rather than now, and the next occurrence is compared
    // against it.
    handled_[a.number] = minute;
    try {
      // A missed once alarm is turned off too: the one day it was set for
      // has gone, and ringing a day late is not what was asked.
      WriteAlarmRung(settings_, a.number, minute, a.days.empty());
    } catch (const Error&) {
      // handled_ keeps it from ringing again this session.
    }
  }
  // Alarms are visited by number, not by time, so the whole list is re-sorted each time; a stable
  // sort keeps alarms due at the same minute in number order.
  std::stable_sort(missed_.begin(), missed_.end(),
                   [](const MissedAlarm& x, const MissedAlarm& y) { return x.due < y.due; });
  return due;
}

// Restarting both counters lets the sound play at once and gives every ringing alarm the full ring
// time again.
void AlarmClock::Join(const std::vector<Ring>& rings) {
  for (const Ring& r : rings) {
    const auto same = [&](const Ring& x) { return x.number == r.number; };
    if (std::find_if(ringing_.begin(), ringing_.end(), same) == ringing_.end()) {
      ringing_.push_back(r);
    }
  }
  rung_ms_ = 0;
  since_sound_ms_ = 0;
}

AlarmAction AlarmClock::Sound() const {
  AlarmAction action;
  action.kind = AlarmAction::Kind::kSound;
  for (const Ring& r : ringing_) {
    action.numbers.push_back(r.number);
    action.labels.push_back(r.label);
  }
  return action;
}

AlarmAction AlarmClock::Tick(const DateTime& now) {
  const long long ms = LocalMs(now);
  // The first tick counts no time, and a clock set back counts none either.
  const long long passed = previous_ms_ ? std::max(0LL, ms - *previous_ms_) : 0;
  previous_ms_ = ms;
  rung_ms_ += passed;
  since_sound_ms_ += passed;
  snooze_left_ms_ -= passed;

  std::vector<Ring> starting;
  // Clearing after the move leaves snoozed_ in a known empty state.
  if (!snoozed_.empty() && snooze_left_ms_ <= 0) starting = std::move(snoozed_), snoozed_.clear();
  const AlarmMinute minute = MinuteOf(now);
  // Compared for inequality, not order, so a clock set back rechecks earlier minutes; LastRung and
  // handled_ keep those minutes from ringing twice.
  if (checked_minute_ != MinuteNumber(minute)) {
    checked_minute_ = MinuteNumber(minute);
    for (Ring& r : Due(minute)) starting.push_back(std::move(r));
  }
  if (!starting.empty()) {
    Join(starting);
    return Sound();
  }
  if (ringing_.empty()) return {};
  // Ringing ends once the ring time has passed since the last Join; until then the sound repeats
  // each kAlarmRepeatMs.
  if (rung_ms_ >= kAlarmRingMs) {
    ringing_.clear();
    return {AlarmAction::Kind::kStop, {}, {}};
  }
  if (since_sound_ms_ >= kAlarmRepeatMs) {
    since_sound_ms_ = 0;
    return Sound();
  }
  return {};
}

// Alarms waiting on a snooze are untouched and still come back.
void AlarmClock::Dismiss() { ringing_.clear(); }

void AlarmClock::Snooze(const DateTime& now) {
  for (Ring& r : ringing_) {
    const auto same = [&](const Ring& x) { return x.number == r.number; };
    if (std::find_if(snoozed_.begin(), snoozed_.end(), same) == snoozed_.end()) {
      snoozed_.push_back(std::move(r));
    }
  }
  ringing_.clear();
  // The countdown restarts for every snoozed alarm, including those snoozed earlier, and counts
  // from this moment because previous_ms_ is reset.
  snooze_left_ms_ = kAlarmSnoozeMs;
  previous_ms_ = LocalMs(now);
}

std::vector<Alarm> IniAlarmBook::List() { return ReadAlarmSections(settings_.Snapshot()).alarms; }

int IniAlarmBook::Add(const Alarm& alarm) {
  Alarm a = alarm;
  // Because it counts as rung now, an alarm set at 09:05 for 09:00 is not missed. Checking the
  // alarm before a number is chosen lets AddAlarm fail only when kMaxAlarms already count.
  a.last_rung = MinuteOf(clock_.LocalNow());
  if (const auto problem = AlarmProblem(a)) throw Error(*problem);
  const std::optional<int> number = AddAlarm(settings_, a);
  if (!number) throw Error("There may be at most " + std::to_string(kMaxAlarms) + " alarms.");
  // Whatever this session recorded under a reused number goes, so the new alarm is judged by its
  // own LastRung.
  alarms_.Forget(*number);
  return *number;
}

void IniAlarmBook::Change(const Alarm& alarm) {
  Alarm a = alarm;
  a.last_rung = MinuteOf(clock_.LocalNow());
  // WriteAlarm raises the Error for an alarm that cannot be stored before it writes anything.
  WriteAlarm(settings_, a);
  alarms_.Forget(a.number);
}

void IniAlarmBook::Remove(int number) {
  RemoveAlarm(settings_, number);
  alarms_.Forget(number);
}

}  // namespace zentick
