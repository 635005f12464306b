// Fuzzes the alarms' sections: any bytes as Zentick.ini. Reads every section
// and checks it against key-by-key reads, adds an alarm and removes it again,
// then runs the rule over a few ticks of a clock that jumps about.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "alarms/alarm_clock.h"
#include "alarms/alarm_sections.h"
#include "app/settings_file.h"
#include "fakes/fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

// The one file the in-memory file system holds, read and written through SettingsFile.
const std::string kPath = "C:\\Zentick\\Zentick.ini";

// Aborting makes the fuzzer record the input as a failure.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "alarm sections: %s\n", what);
  std::abort();
}

// Checks one reading of the file against the rules the reader keeps, and returns the alarms that
// count.
std::vector<Alarm> CheckedRead(const IniSnapshot& file) {
  const AlarmSections read = ReadAlarmSections(file);
  Check(read.alarms.size() <= static_cast<std::size_t>(kMaxAlarms), "too many alarms");
  Check(read.reports.size() <= kMaxAlarmReports, "too many reports");
  // Starting at 0 makes every counted number positive and strictly ascending.
  int previous = 0;
  for (const Alarm& a : read.alarms) {
    Check(a.number > previous, "alarms out of order");
    previous = a.number;
    Check(!AlarmProblem(a), "an alarm that could not be stored counts");
    Check(ReadAlarm(file, a.number) == a, "a section reads otherwise key by key");
  }
  for (const auto& r : read.reports) {
    Check(r.message.find('\n') == std::string::npos && r.message.size() < 512,
          "a report is not one short line");
  }
  // A free number must exist exactly when fewer than kMaxAlarms alarms count.
  const std::optional<int> free = FreeAlarmNumber(file);
  Check(free.has_value() == (read.alarms.size() < static_cast<std::size_t>(kMaxAlarms)),
        "a free number at the limit, or none below it");
  return read.alarms;
}

// At most one line end more than `before`, given to its last line.
bool AtMostALineEndMore(const std::string& before, const std::string& after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  // Bounding by what the prefix left keeps prefix and suffix from overlapping, so a bare insertion
  // is measured once.
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  // True only when all of before survives as prefix plus suffix and at most 4 bytes were inserted.
  // Before a+LF and after a+CR+LF give prefix 1 and suffix 1, covering both bytes, and 3 is at
  // most 6, so the result is true.
  return prefix + suffix == before.size() && after.size() <= before.size() + 4;
}

// The label has spaces at both ends, quotes, an equals sign, a semicolon and non-ASCII UTF-8
// bytes, and it must still read back equal after the writer stores it.
void AddAndRemove(fakes::MemoryFileSystem& fs, SettingsFile& ini,
                  const std::vector<Alarm>& alarms) {
  const std::string before = fs.files[kPath];
  Alarm added;
  added.hour = 7;
  added.minute = 1;
  added.days = "135";
  added.label = " \"Caf\xC3\xA9\" = ;x ";
  added.last_rung = AlarmMinute{2026, 12, 11, 6, 0};
  std::optional<int> number;
  // Either way of refusing, a thrown Error or no number, must leave the file byte for byte as it
  // was.
  try {
    number = AddAlarm(ini, added);
  } catch (const Error&) {
    Check(fs.files[kPath] == before, "an alarm not added changed the file");
    return;
  }
  if (!number) {
    Check(fs.files[kPath] == before, "an alarm not added changed the file");
    return;
  }
  added.number = *number;
  std::vector<Alarm> with_it = ReadAlarmSections(ini.Snapshot()).alarms;
  // Exactly one read-back alarm must equal the added one, number included; the rest must be the
  // originals.
  Check(std::erase(with_it, added) == 1, "the added alarm does not read back");
  Check(with_it == alarms, "adding an alarm changed another");
  RemoveAlarm(ini, *number);
  Check(ReadAlarmSections(ini.Snapshot()).alarms == alarms, "removing changed an alarm");
  Check(AtMostALineEndMore(before, fs.files[kPath]),
        "adding and removing an alarm left more than a line end");
}

// The clock's steps from 07:00:00 on a Friday, in ms: on, back an hour,
// forward over minutes, to the next day.
constexpr long long kSteps[] = {0, 1000, 30'000, 90'000, -3'600'000, 3'700'000, 86'400'000};

// Inputs up to this size have the file read around every tick.
constexpr std::size_t kWatchedTicksBytes = 64 * 1024;

// Ticks AlarmClock through kSteps. For inputs up to kWatchedTicksBytes, it also rereads the alarms
// around each tick and ties file writes to LastRung changes.
void Ring(fakes::MemoryFileSystem& fs, SettingsFile& ini, const std::vector<Alarm>& alarms,
          bool watched) {
  fakes::FakeClock clock;
  clock.Set({2026, 12, 11, 7, 0, 0, 0});
  AlarmClock rule(ini);
  // Holds pairs of alarm number and minute number, so handling the same minute a second time fails
  // the insert.
  std::set<std::pair<int, long long>> rung;  // each alarm's minutes
  for (long long step : kSteps) {
    clock.Advance(step);
    if (!watched) {
      rule.Tick(clock.LocalNow());
      continue;
    }
    const AlarmMinute now = MinuteOf(clock.LocalNow());
    std::vector<Alarm> before = ReadAlarmSections(ini.Snapshot()).alarms;
    // Lets the check below count the whole-file replacements made by this tick alone.
    const int writes = fs.replacements;
    const AlarmAction action = rule.Tick(clock.LocalNow());
    Check(action.numbers.size() == action.labels.size(), "numbers and labels differ");
    const std::vector<Alarm> after = ReadAlarmSections(ini.Snapshot()).alarms;
    int changed = 0;
    for (const Alarm& a : after) {
      const auto was = std::find_if(before.begin(), before.end(),
                                    [&](const Alarm& b) { return b.number == a.number; });
      Check(was != before.end(), "an alarm appeared");
      if (a.last_rung == was->last_rung) continue;
      ++changed;
      // A changed LastRung must be set and no later than the tick's minute.
      Check(a.last_rung && *a.last_rung <= now, "LastRung past now");
      Check(rung.insert({a.number, MinuteNumber(*a.last_rung)}).second,
            "an alarm handled twice for one minute");
    }
    // A write that changes no LastRung handled a minute again.
    Check(fs.replacements - writes == changed, "a write for a minute already handled");
    Check(after.size() == before.size() && after.size() <= alarms.size(),
          "ringing changed which alarms count");
  }
}

// Reading comes first and must write nothing. Adding and removing then run on the same file, and
// ringing checks against the alarms from that first read.
void Run(const std::string& bytes) {
  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  fs.files[kPath] = bytes;
  SettingsFile ini(fs, ansi, kPath);
  const std::vector<Alarm> alarms = CheckedRead(ini.Snapshot());
  Check(fs.replacements == 0, "reading wrote the file");
  AddAndRemove(fs, ini, alarms);
  Ring(fs, ini, alarms, bytes.size() <= kWatchedTicksBytes);
}

}  // namespace
}  // namespace zentick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zentick::Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
