/*
 * Reads and writes the [AlarmN] sections of the settings file next to other sections that must
 * keep every byte. ReadAlarmSections parses a Snapshot into alarms, one-line reports of sections
 * it cannot use, and a count of those left unreported. AddAlarm, WriteAlarmRung, RemoveAlarm and
 * WriteAlarm change the file through the SettingsFile. Each test starts from kOthers and compares
 * those bytes after its writes.
 */
#include "alarms/alarm_sections.h"

#include <gtest/gtest.h>

#include "alarms/alarm_clock.h"
#include "fakes/fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

const std::string kPath = "C:\\Zentick\\Zentick.ini";
// The main clock's and an extra clock's sections as a user's file holds them;
// no test may change a byte of them.
const std::string kOthers =
    "; my clock\r\n[MainForm]\r\nLeft=120\r\n\r\n[Options]\r\nBmpFilename=Ring.png\r\n"
    "Label=main\r\n[Clock2]\r\nZone=UTC\r\nLabel=Alarm1\r\n";

std::string Section(const std::string& name, const std::string& body) {
  return "[" + name + "]\r\n" + body;
}

class AlarmSectionsTest : public ::testing::Test {
 protected:
  AlarmSectionsTest() { fs.files[kPath] = kOthers; }
  std::string& File() { return fs.files[kPath]; }
  // Takes a fresh snapshot on each call, so it sees the latest writes.
  AlarmSections Read() { return ReadAlarmSections(ini.Snapshot()); }
  std::vector<int> Numbers(const AlarmSections& s) {
    std::vector<int> out;
    for (const Alarm& a : s.alarms) out.push_back(a.number);
    return out;
  }

  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  SettingsFile ini{fs, ansi, kPath};
};

TEST_F(AlarmSectionsTest, EveryKeyReadsBackAsWritten) {
  std::vector<Alarm> alarms(3);
  alarms[0].hour = 0;
  alarms[0].minute = 0;
  alarms[0].enabled = false;
  alarms[1].hour = 23;
  alarms[1].minute = 59;
  alarms[1].days = "1357";
  // Blanks at both ends, quotes, '=' and ';' must come back exactly, although plain reads trim
  // blanks and strip one pair of quotes.
  alarms[1].label = " \"Caf\xC3\xA9\" = ;x ";
  alarms[1].last_rung = AlarmMinute{2024, 2, 29, 7, 5};
  alarms[2].hour = 9;
  alarms[2].minute = 30;
  alarms[2].days = "1234567";
  alarms[2].label = "\xE8\xB5\xB7\xE5\xBA\x8A";
  alarms[2].last_rung = AlarmMinute{2026, 12, 31, 23, 59};
  // AddAlarm returns the number it took: 1, 2 and 3 here, since the file holds no alarm yet.
  for (Alarm& a : alarms) a.number = *AddAlarm(ini, a);
  EXPECT_EQ(Read().alarms, alarms);
  EXPECT_EQ(File().substr(0, kOthers.size()), kOthers);
  EXPECT_NE(File().find("[Alarm2]\r\nTime=23:59\r\nDays=1357\r\n"), std::string::npos);
  EXPECT_NE(File().find("LastRung=2024-02-29 07:05\r\n"), std::string::npos);

  // Passing true also turns Enabled off, as the expected alarm shows.
  WriteAlarmRung(ini, 2, {2027, 1, 1, 0, 0}, true);
  alarms[1].last_rung = AlarmMinute{2027, 1, 1, 0, 0};
  alarms[1].enabled = false;
  EXPECT_EQ(Read().alarms, alarms);

  const std::string with_three = File();
  // Removing 2 leaves 1 and 3, and the next Add fills the gap with 2.
  RemoveAlarm(ini, 2);
  EXPECT_EQ(Numbers(Read()), (std::vector<int>{1, 3}));
  EXPECT_EQ(*AddAlarm(ini, alarms[1]), 2);
  EXPECT_EQ(File().substr(0, kOthers.size()), kOthers);
  // With every alarm removed the file is kOthers again, byte for byte, though it differed while it
  // held three.
  for (int n : {1, 2, 3}) RemoveAlarm(ini, n);
  EXPECT_EQ(File(), kOthers);
  EXPECT_NE(with_three, kOthers);
}

// Each bad section lies between kOthers and a good [ALARM5], which must still read: its header
// matches in capitals and Days 321 reads as 123. A bad alarm section gives one report on one line.
// A name that is not an alarm's, such as a leading zero, zero, a sign or no number, gives none.
TEST_F(AlarmSectionsTest, MalformedSectionsAreSkippedReportedAndKept) {
  struct Case {
    std::string name, body, report;  // empty report: not an alarm's section at all
  };
  const Case cases[] = {
      {"Alarm1", "Days=1\r\n", "[Alarm1]: no time is given"},
      {"Alarm1", "Time=7:00\r\n", "the time \"7:00\" is not HH:MM"},
      {"Alarm1", "Time=24:00\r\n", "the time \"24:00\""},
      {"Alarm1", "Time=07:60\r\n", "the time \"07:60\""},
      {"Alarm1", "Time=07:00:00\r\n", "the time \"07:00:00\""},
      {"Alarm1", "Time=0x:00\r\n", "the time \"0x:00\""},
      {"Alarm1", "Time=07:00\r\nDays=8\r\n", "the days \"8\""},
      {"Alarm1", "Time=07:00\r\nDays=0\r\n", "the days \"0\""},
      {"Alarm1", "Time=07:00\r\nDays=112\r\n", "the days \"112\""},
      {"Alarm1", "Time=07:00\r\nDays=1,2\r\n", "the days \"1,2\""},
      {"Alarm1",
       "Time=07:00\r\nLabel=a\x01"
       "b\r\n",
       "the label may not hold"},
      {"Alarm1", "Time=07:00\r\nLabel=" + std::string(65, 'x') + "\r\n",
       "the label is longer than 64"},
      {"Alarm1", "Time=07:00\r\nLabel=\xC2\x85\r\n", "the label may not hold"},
      {"Alarm1234567890", "Time=07:00\r\n", "[Alarm1234567890]: its number is too large"},
      {"Alarm01", "Time=07:00\r\n", ""},
      {"Alarm0", "Time=07:00\r\n", ""},
      {"Alarm+1", "Time=07:00\r\n", ""},
      {"Alarms", "Time=07:00\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.body);
    const std::string good = Section("ALARM5", "Time=06:30\r\nDays=321\r\n");
    File() = kOthers + Section(c.name, c.body) + good;
    const std::string before = File();
    const AlarmSections read = Read();
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(read.alarms[0].number, 5);
    EXPECT_EQ(read.alarms[0].days, "123");
    if (c.report.empty()) {
      EXPECT_TRUE(read.reports.empty());
    } else {
      ASSERT_EQ(read.reports.size(), 1u);
      EXPECT_NE(read.reports[0].message.find(c.report), std::string::npos)
          << read.reports[0].message;
      EXPECT_EQ(read.reports[0].message.find('\n'), std::string::npos);
    }
    // Adding and removing another leaves it byte for byte.
    const int added = *AddAlarm(ini, Alarm{});
    RemoveAlarm(ini, added);
    EXPECT_EQ(File().substr(0, before.size() - 2), before.substr(0, before.size() - 2));
    EXPECT_EQ(fs.files[kPath].size(), before.size());
  }
}

TEST_F(AlarmSectionsTest, TwentyAtMostRepeatsOnceAndReportsBounded) {
  // An [Alarm3] at 01:00, then Alarm30 down to Alarm1 at 02:00, then 20 sections with a bad time.
  std::string text = kOthers + Section("Alarm3", "Time=01:00\r\n");
  for (int n = 30; n >= 1; --n) text += Section("Alarm" + std::to_string(n), "Time=02:00\r\n");
  for (int n = 100; n < 120; ++n) text += Section("Alarm" + std::to_string(n), "Time=bad\r\n");
  File() = text;
  const AlarmSections read = Read();
  std::vector<int> first20;
  for (int n = 1; n <= kMaxAlarms; ++n) first20.push_back(n);
  // The first 20 numbers are kept even though 30 down to 21 come first in the file, so the cut
  // goes by number; the earlier [Alarm3] wins over the later one.
  EXPECT_EQ(Numbers(read), first20);
  EXPECT_EQ(read.alarms[2].hour, 1);  // the first [Alarm3]
  EXPECT_NE(read.reports[0].message.find("[Alarm3]: a section of that name comes before"),
            std::string::npos);
  EXPECT_NE(read.reports[1].message.find("[Alarm21]: 20 alarms come before it"), std::string::npos);
  EXPECT_EQ(read.reports.size(), kMaxAlarmReports);
  // 1 repeat, 10 beyond twenty and 20 bad times make 31 problems; the report lines end by counting
  // the 15 that were not reported.
  EXPECT_EQ(read.unreported, 1u + 10u + 20u - kMaxAlarmReports);
  const std::vector<std::string> lines = AlarmReportLines(read);
  EXPECT_EQ(lines.back(), "Zentick.ini: 15 more sections of alarms are not read either.");
  // All 20 numbers are taken, so no number is free, AddAlarm returns nothing and the file stays
  // untouched.
  EXPECT_FALSE(FreeAlarmNumber(ini.Snapshot()));
  EXPECT_FALSE(AddAlarm(ini, Alarm{}));
  EXPECT_EQ(File(), text);
}

TEST_F(AlarmSectionsTest, AnUnclearLastRungCountsAsRungWhenFirstSeen) {
  // A LastRung that is not a minute (a word, 30 February, an unpadded hour) is reported, and the
  // first Tick treats the current minute as rung. It stays quiet at 07:00:30 and writes 07:00, the
  // report is gone, and the next day's 07:00 rings.
  for (const std::string last : {"yesterday", "2026-02-30 07:00", "2026-12-11 7:00"}) {
    SCOPED_TRACE(last);
    File() = kOthers + Section("Alarm1", "Time=07:00\r\nLastRung=" + last + "\r\n");
    const AlarmSections read = Read();
    ASSERT_EQ(read.alarms.size(), 1u);
    EXPECT_EQ(read.unclear_last_rung, std::vector<int>{1});
    ASSERT_EQ(read.reports.size(), 1u);
    EXPECT_NE(read.reports[0].message.find("LastRung"), std::string::npos);
    AlarmClock alarms(ini);
    EXPECT_EQ(alarms.Tick({2026, 12, 11, 7, 0, 30, 0}).kind, AlarmAction::Kind::kNothing);
    EXPECT_EQ(ini.Read(AlarmKeys(1).LastRung()), "2026-12-11 07:00");
    EXPECT_TRUE(Read().reports.empty());
    EXPECT_EQ(alarms.Tick({2026, 12, 12, 7, 0, 0, 0}).kind, AlarmAction::Kind::kSound);
  }
}

TEST_F(AlarmSectionsTest, WriteRefusesWhatCannotBeStored) {
  // Hour 24, minute -1, Days "71" and a line break in the label each throw, and nothing reaches
  // the file.
  Alarm bad[4];
  bad[0].hour = 24;
  bad[1].minute = -1;
  bad[2].days = "71";
  bad[3].label = "a\nb";
  for (const Alarm& a : bad) EXPECT_THROW(WriteAlarm(ini, a), Error);
  EXPECT_EQ(File(), kOthers);
}

}  // namespace
}  // namespace zentick
