/*
 * Drives AlarmClock over a settings file held in a memory file system, with a fake clock. It
 * covers the date arithmetic the clock counts minutes with, when an alarm rings, stays quiet or
 * counts as missed, how a ringing repeats and ends, snooze and dismiss, and the book that adds,
 * changes and removes alarms. Tests write [AlarmN] sections with Put, set or advance the clock and
 * hand its local time to Tick. Then they check the action, Missed() and the LastRung read back
 * from the file. A new AlarmClock over the same file stands for a restart, so only the file
 * carries state between sessions.
 */
#include "alarms/alarm_clock.h"

#include <gtest/gtest.h>

#include "alarms/alarm_sections.h"
#include "fakes/fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

using Kind = AlarmAction::Kind;
// The same path keys fs.files, names the SettingsFile and is where tests read the written bytes.
const std::string kPath = "C:\\Zentick\\Zentick.ini";

// Weekday gives 1 for Monday 2026-12-07 and 5 for Friday 2026-12-11. The rows cross a leap day in
// 2024 and in 2000, which is divisible by 400, but not in 2023 or in the century year 2100. They
// also cross a year end and the day before 1970-01-01.
TEST(AlarmDatesTest, WeekdaysMinutesAndTheDayBefore) {
  struct Case {
    AlarmMinute day;
    int weekday;
    AlarmMinute before;
  };
  const Case cases[] = {
      {{2026, 12, 7, 7, 0}, 1, {2026, 12, 6, 7, 0}},
      {{2026, 12, 11, 7, 0}, 5, {2026, 12, 10, 7, 0}},
      {{2024, 3, 1, 0, 0}, 5, {2024, 2, 29, 0, 0}},
      {{2023, 3, 1, 0, 0}, 3, {2023, 2, 28, 0, 0}},
      {{2000, 3, 1, 23, 59}, 3, {2000, 2, 29, 23, 59}},
      {{2100, 3, 1, 1, 2}, 1, {2100, 2, 28, 1, 2}},
      {{2027, 1, 1, 0, 0}, 5, {2026, 12, 31, 0, 0}},
      {{1970, 1, 1, 0, 0}, 4, {1969, 12, 31, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatAlarmMinute(c.day));
    EXPECT_EQ(Weekday(c.day.year, c.day.month, c.day.day), c.weekday);
    EXPECT_EQ(DayBefore(c.day), c.before);
    EXPECT_EQ(MinutesBetween(c.before, c.day), 24 * 60);
    EXPECT_EQ(MinuteFromNumber(MinuteNumber(c.day)), c.day);
  }
  // 23:55 to 00:05 across the year end is 10 minutes.
  EXPECT_EQ(MinutesBetween({2026, 12, 31, 23, 55}, {2027, 1, 1, 0, 5}), 10);
  EXPECT_EQ(MinutesBetween({2024, 1, 1, 0, 0}, {2025, 1, 1, 0, 0}), 366 * 24 * 60);
  // An earlier second argument gives a negative count.
  EXPECT_EQ(MinutesBetween({2026, 12, 11, 7, 0}, {2026, 12, 11, 6, 30}), -30);
}

class AlarmClockTest : public ::testing::Test {
 protected:
  // Appends an [AlarmN] section with every key and CRLF line ends, so calls add up; a test that
  // needs a clean file resets fs.files[kPath] first.
  void Put(int n, const std::string& time, const std::string& days, const std::string& last,
           const std::string& label = "", bool enabled = true) {
    fs.files[kPath] += "[Alarm" + std::to_string(n) + "]\r\nTime=" + time + "\r\nDays=" + days +
                       "\r\nLabel=" + label + "\r\nEnabled=" + (enabled ? "1" : "0") +
                       "\r\nLastRung=" + last + "\r\n";
  }
  // Ticks the fixture's long-lived AlarmClock, whose ringing state carries from one call to the
  // next.
  AlarmAction Tick() { return alarms.Tick(clock.LocalNow()); }
  std::string LastRung(int n) { return ini.Read(AlarmKeys(n).LastRung()); }
  // Ticks once a second for `seconds`; the actions that were not kNothing,
  // with the seconds they came at.
  std::vector<std::pair<int, AlarmAction>> Run(int seconds) {
    std::vector<std::pair<int, AlarmAction>> out;
    // The clock advances before each tick, so an action at s comes s seconds after the start.
    for (int s = 1; s <= seconds; ++s) {
      clock.Advance(1000);
      AlarmAction a = Tick();
      if (a.kind != Kind::kNothing) out.emplace_back(s, std::move(a));
    }
    return out;
  }

  // Declared in the order they depend on each other: ini takes fs and ansi, and alarms takes ini,
  // and members are built in declaration order.
  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  SettingsFile ini{fs, ansi, kPath};
  fakes::FakeClock clock;
  AlarmClock alarms{ini};
};

// Each case rebuilds the file with only [Options] and alarm 3 and ticks a fresh AlarmClock once at
// now. It then checks the sound, the missed list, the LastRung written and Enabled afterwards.
TEST_F(AlarmClockTest, DueRule) {
  // kMissed means no sound, but one MissedAlarm that reports its due minute.
  enum Outcome { kQuiet, kRings, kMissed };
  struct Case {
    std::string what, time, days, last;
    DateTime now;
    Outcome outcome;
    std::string due;  // LastRung written
    // One-shot alarms, with empty Days, are expected to switch off once rung or missed; a disabled
    // alarm stays off.
    bool enabled_after = true;
    bool enabled = true;
  };
  std::vector<Case> cases;
  // 2026-12-07 is a Monday; each alarm rang the day before.
  for (int w = 1; w <= 7; ++w) {
    // Days 7 to 13 of December; only w from 1 to 3 needs the leading zero.
    const std::string today =
        "2026-12-" + std::string(w + 6 < 10 ? "0" : "") + std::to_string(w + 6);
    const std::string yesterday =
        "2026-12-" + std::string(w + 5 < 10 ? "0" : "") + std::to_string(w + 5);
    const DateTime now{2026, 12, w + 6, 7, 0, 30, 0};
    // The alarm is set only for weekday w, which today is, so it rings. The next case sets the
    // following weekday, 7 wrapping to 1, and stays quiet with LastRung untouched.
    cases.push_back({"on weekday " + std::to_string(w), "07:00", std::to_string(w),
                     yesterday + " 07:00", now, kRings, today + " 07:00"});
    cases.push_back({"not on the weekday after " + std::to_string(w), "07:00",
                     std::to_string(w % 7 + 1), yesterday + " 07:00", now, kQuiet,
                     yesterday + " 07:00"});
  }
  const std::string last = "2026-12-10 07:00";
  // Times on Friday 2026-12-11, weekday 5, so Days 12345 and 5 both match.
  const auto at = [](int h, int m, int s) { return DateTime{2026, 12, 11, h, m, s, 0}; };
  // The window runs from the minute itself through 9:59 late; at 10 minutes late the alarm is
  // missed instead, yet LastRung still takes the due minute. A one-shot seen at 00:03 rings the
  // 23:55 of the day before, since LastRung 12:00 precedes it. With LastRung at 06:00 today,
  // yesterday's 07:00 lies before it and today's is not yet due at 06:59.
  cases.insert(
      cases.end(),
      {
          {"59 s before", "07:00", "12345", last, at(6, 59, 1), kQuiet, last},
          {"at the minute", "07:00", "12345", last, at(7, 0, 0), kRings, "2026-12-11 07:00"},
          {"59 s after", "07:00", "12345", last, at(7, 0, 59), kRings, "2026-12-11 07:00"},
          {"after a sleep of 5 minutes", "07:00", "12345", last, at(7, 5, 0), kRings,
           "2026-12-11 07:00"},
          {"9:59 late", "07:00", "12345", last, at(7, 9, 59), kRings, "2026-12-11 07:00"},
          {"10 minutes late", "07:00", "12345", last, at(7, 10, 0), kMissed, "2026-12-11 07:00"},
          {"after a sleep of 15 minutes", "07:00", "12345", last, at(7, 15, 0), kMissed,
           "2026-12-11 07:00"},
          {"already rung", "07:00", "12345", "2026-12-11 07:00", at(7, 0, 30), kQuiet,
           "2026-12-11 07:00"},
          {"never rung", "07:00", "5", "", at(7, 1, 0), kRings, "2026-12-11 07:00"},
          {"off", "07:00", "12345", last, at(7, 0, 0), kQuiet, last, false, false},
          {"once, today", "07:00", "", last, at(7, 0, 0), kRings, "2026-12-11 07:00", false},
          {"once, yesterday's", "23:55", "", "2026-12-10 12:00", at(0, 3, 0), kRings,
           "2026-12-10 23:55", false},
          {"once, missed", "07:00", "", last, at(8, 0, 0), kMissed, "2026-12-11 07:00", false},
          {"once, set after today's", "07:00", "", "2026-12-11 06:00", at(6, 59, 0), kQuiet,
           "2026-12-11 06:00"},
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the whole file, so no earlier case's LastRung or Enabled carries over.
    fs.files[kPath] = "[Options]\r\nVolume=50\r\n";
    Put(3, c.time, c.days, c.last, "wake", c.enabled);
    clock.Set(c.now);
    AlarmClock fresh(ini);
    const AlarmAction action = fresh.Tick(clock.LocalNow());
    EXPECT_EQ(action.kind, c.outcome == kRings ? Kind::kSound : Kind::kNothing);
    if (c.outcome == kRings) {
      EXPECT_EQ(action.labels, std::vector<std::string>{"wake"});
      EXPECT_EQ(action.numbers, std::vector<int>{3});
    }
    const std::vector<MissedAlarm> missed = fresh.Missed();
    if (c.outcome == kMissed) {
      ASSERT_EQ(missed.size(), 1u);
      EXPECT_EQ(missed[0].number, 3);
      EXPECT_EQ(FormatAlarmMinute(missed[0].due), c.due);
    } else {
      EXPECT_TRUE(missed.empty());
    }
    EXPECT_EQ(LastRung(3), c.due);
    EXPECT_EQ(ini.Read(AlarmKeys(3).Enabled()), c.enabled_after);
    // Never twice for one minute, even in a new session.
    clock.Advance(20'000);
    // The restarted clock knows only the file, so the LastRung just written is what keeps the due
    // minute from ringing or being reported again.
    AlarmClock restarted(ini);
    EXPECT_EQ(restarted.Tick(clock.LocalNow()).kind, Kind::kNothing);
  }
}

// At 6:59 nothing is due. The jump to 7:01 passes 07:00 without a tick at it, and the alarm still
// rings because it is within 10 minutes. After Dismiss the clock goes back to 6:31 and runs 40
// minutes through 07:00 again, while LastRung already holds today's 07:00.
TEST_F(AlarmClockTest, TheClockMovedBackNeverRingsAMinuteAgainAndForwardRingsWhatItPassed) {
  Put(1, "07:00", "1234567", "2026-12-10 07:00", "a");
  clock.Set({2026, 12, 11, 6, 59, 0, 0});
  EXPECT_EQ(Tick().kind, Kind::kNothing);
  clock.Set({2026, 12, 11, 7, 1, 0, 0});  // forward by 2 minutes over it
  EXPECT_EQ(Tick().kind, Kind::kSound);
  alarms.Dismiss();
  clock.Set({2026, 12, 11, 6, 31, 0, 0});  // back by 30 minutes
  EXPECT_TRUE(Run(40 * 60).empty());
  EXPECT_TRUE(alarms.Missed().empty());
}

TEST_F(AlarmClockTest, AlarmsDueInOneMinuteRingTogether) {
  for (int count : {2, kMaxAlarms}) {
    SCOPED_TRACE(count);
    fs.files[kPath].clear();
    std::vector<std::string> labels;
    // Written from the highest number down while the expected labels rise, so the action must list
    // alarms by number rather than by file order.
    for (int n = count; n >= 1; --n) Put(n, "07:00", "5", "", "L" + std::to_string(n));
    for (int n = 1; n <= count; ++n) labels.push_back("L" + std::to_string(n));
    clock.Set({2026, 12, 11, 7, 0, 0, 0});
    AlarmClock fresh(ini);
    const AlarmAction a = fresh.Tick(clock.LocalNow());
    EXPECT_EQ(a.kind, Kind::kSound);
    EXPECT_EQ(a.labels, labels);
  }
}

// After the ring at 07:00:00 the alarm sounds every 30 s and stops once, at 300 s, unless the
// clock jumps: at s=100 it moves by move_ms on top of its second.
TEST_F(AlarmClockTest, RingsEvery30SecondsAndStopsAfter5MinutesWhereverTheClockGoes) {
  struct Case {
    std::string what;
    long long move_ms;  // at 100 s into the ringing
  };
  const Case cases[] = {
      {"still", 0}, {"back an hour", -3'600'000}, {"back 20 s", -20'000}, {"forward 30 s", 30'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs.files[kPath].clear();
    Put(1, "07:00", "5", "", "a");
    clock.Set({2026, 12, 11, 7, 0, 0, 0});
    AlarmClock fresh(ini);
    ASSERT_EQ(fresh.Tick(clock.LocalNow()).kind, Kind::kSound);
    std::vector<int> sounds;
    int stop = 0;
    for (int s = 1; s <= 400; ++s) {
      clock.Advance(1000 + (s == 100 ? c.move_ms : 0));
      const AlarmAction a = fresh.Tick(clock.LocalNow());
      if (a.kind == Kind::kSound) sounds.push_back(s);
      if (a.kind == Kind::kStop) {
        EXPECT_EQ(stop, 0);
        stop = s;
      }
    }
    // Forward: s=100 reads 130 s and sounds at once. Later sounds follow 30 s from that one (s=130
    // reads 160 s), and the stop at s=270 comes when the clock reads 300 s.
    if (c.move_ms == 30'000) {
      // The minutes it skipped count as rung.
      EXPECT_EQ(sounds, (std::vector<int>{30, 60, 90, 100, 130, 160, 190, 220, 250}));
      EXPECT_EQ(stop, 270);
    } else {
      // Set back, the time it went back does not count; only the tick of the move is lost.
      const int lost = c.move_ms < 0 ? 1 : 0;
      // Back by 20 s or by an hour alike, each time after 100 moves one tick later: 120 becomes
      // 121, and the stop moves from 300 to 301.
      std::vector<int> expected;
      for (int t = 30; t < 300; t += 30) expected.push_back(t + (t > 100 ? lost : 0));
      EXPECT_EQ(sounds, expected);
      EXPECT_EQ(stop, 300 + lost);
    }
    EXPECT_FALSE(fresh.Ringing());
  }
}

// The 07:02 alarm falls due at s=120 while 07:00 still rings. That sound lists both labels, and
// the single kStop comes 300 s after it, at 420 rather than 300.
TEST_F(AlarmClockTest, OneDueWhileAnotherRingsJoinsItAndTheFiveMinutesStartAgain) {
  Put(1, "07:00", "5", "", "first");
  Put(2, "07:02", "5", "", "second");
  clock.Set({2026, 12, 11, 7, 0, 0, 0});
  ASSERT_EQ(Tick().kind, Kind::kSound);
  const auto actions = Run(10 * 60);
  std::vector<int> at;
  for (const auto& [s, a] : actions) {
    if (s == 120) {
      EXPECT_EQ(a.labels, (std::vector<std::string>{"first", "second"}));
    }
    if (a.kind == Kind::kStop) at.push_back(s);
  }
  EXPECT_EQ(at, std::vector<int>{120 + 300});
}

// Snoozing 10 s into the ringing ends it. Run counts from there, so the first action at 300 is
// five minutes after the snooze and names the same alarm. After Dismiss, ten minutes bring no
// action at all.
TEST_F(AlarmClockTest, SnoozeRingsTheSameAlarmsFiveMinutesLaterAndDismissStops) {
  Put(1, "07:00", "5", "", "a");
  clock.Set({2026, 12, 11, 7, 0, 0, 0});
  ASSERT_EQ(Tick().kind, Kind::kSound);
  clock.Advance(10'000);
  alarms.Snooze(clock.LocalNow());
  EXPECT_FALSE(alarms.Ringing());
  const auto actions = Run(5 * 60 + 5);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions[0].first, 5 * 60);
  EXPECT_EQ(actions[0].second.labels, std::vector<std::string>{"a"});
  alarms.Dismiss();
  EXPECT_TRUE(Run(10 * 60).empty());
}

// At 9:05, an alarm added for 9:00 would fall inside the 10-minute window, yet it neither rings
// nor is missed, because the book writes the current minute as LastRung. Moving it to 9:03 does
// the same.
TEST_F(AlarmClockTest, TheBookCountsAnAlarmSetOrChangedAsRungNow) {
  IniAlarmBook book(ini, clock, alarms);
  clock.Set({2026, 12, 11, 9, 5, 0, 0});
  Alarm a;
  a.hour = 9;
  a.minute = 0;
  a.days = "12345";
  a.label = "standup";
  EXPECT_EQ(book.Add(a), 1);
  EXPECT_EQ(Tick().kind, Kind::kNothing);
  EXPECT_TRUE(book.Missed().empty());
  a.number = 1;
  a.hour = 9;
  a.minute = 3;
  book.Change(a);
  EXPECT_EQ(Tick().kind, Kind::kNothing);
  EXPECT_EQ(LastRung(1), "2026-12-11 09:05");
  ASSERT_EQ(book.List().size(), 1u);
  EXPECT_EQ(book.List()[0].hour, 9);
  // The remaining numbers up to kMaxAlarms fill in order and one more throws; the removed number 4
  // is the one the next Add takes.
  for (int n = 2; n <= kMaxAlarms; ++n) EXPECT_EQ(book.Add(a), n);
  EXPECT_THROW(book.Add(a), Error);
  book.Remove(4);
  EXPECT_EQ(book.Add(a), 4);
  a.days = "21";
  EXPECT_THROW(book.Change(a), Error);
  book.Remove(4);
  // With the file read-only, removing 4 again writes nothing and so does not throw, while removing
  // 5, which is present, must write and throws.
  fs.read_only.insert(kPath);
  book.Remove(4);  // gone already: nothing to write
  EXPECT_THROW(book.Remove(5), Error);
}

}  // namespace
}  // namespace zentick
