/*
 * Reads, checks and writes the [Alarm<n>] sections of the settings file. ReadAlarmSections decides
 * which sections count: it orders them by number and skips repeats, malformed sections and any
 * past the kMaxAlarms-th, turning each skip into a capped report. ReadCounted builds an Alarm only
 * from a section that SectionProblem has passed. The writers go through SettingsFile with one
 * write per call, and WriteAlarm checks an alarm with AlarmProblem first.
 */
#include "alarms/alarm_sections.h"

#include <algorithm>
#include <set>
#include <utility>

#include "alarms/alarm_clock.h"
#include "platform/error.h"
#include "zones/clock_sections.h"

namespace zentick {
namespace {

constexpr std::string_view kPrefix = "Alarm";
constexpr std::string_view kSkipped = "; that alarm is skipped.";

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The number of `n` digits at `text[at]`; none unless all are digits.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t n) {
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!Digit(text[i])) return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

// Writes only the last two decimal digits, zero-padded: 7 gives "07".
std::string Two(int v) {
  return std::string{static_cast<char>('0' + v / 10 % 10)} + char('0' + v % 10);
}

std::string Head(std::string_view name) { return "Zentick.ini [" + std::string(name) + "]: "; }

// What keeps a section from counting, in English; none for one that counts.
std::optional<std::string> SectionProblem(const IniSnapshot& lines, const AlarmKeys& k) {
  const std::string time = lines.Read(k.Time());
  if (!ParseAlarmTime(time)) {
    return time.empty() ? std::string("no time is given")
                        : "the time " + QuotedValue(time) + " is not HH:MM from 00:00 to 23:59";
  }
  const std::string days = lines.Read(k.Days());
  if (!ParseAlarmDays(days)) {
    return "the days " + QuotedValue(days) + " are not weekday digits 1 to 7, each once";
  }
  if (auto problem = LabelProblem(lines.Read(k.Label()))) {
    // The label's message is a sentence of its own; lowering its first letter and dropping its
    // full stop lets it go on as a clause before kSkipped.
    problem->pop_back();  // its full stop, as the line goes on
    (*problem)[0] = static_cast<char>((*problem)[0] - 'A' + 'a');
    return problem;
  }
  return std::nullopt;
}

// This is called only after SectionProblem found nothing, so the parsed time and days hold values.
// unclear marks a LastRung that is present but does not parse; an empty one means never rung.
Alarm ReadCounted(const IniSnapshot& lines, int number, bool* unclear) {
  const AlarmKeys k(number);
  Alarm a;
  a.number = number;
  const auto time = ParseAlarmTime(lines.Read(k.Time()));
  a.hour = time->first;
  a.minute = time->second;
  a.days = *ParseAlarmDays(lines.Read(k.Days()));
  a.label = lines.Read(k.Label());
  a.enabled = lines.Read(k.Enabled());
  const std::string last = lines.Read(k.LastRung());
  a.last_rung = ParseAlarmMinute(last);
  if (unclear) *unclear = !last.empty() && !a.last_rung;
  return a;
}

}  // namespace

std::string AlarmSection(int number) { return std::string(kPrefix) + std::to_string(number); }

std::optional<std::pair<int, int>> ParseAlarmTime(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto h = Digits(text, 0, 2);
  const auto m = Digits(text, 3, 2);
  if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
  return std::pair{*h, *m};
}

std::string FormatAlarmTime(int hour, int minute) { return Two(hour) + ":" + Two(minute); }

std::optional<std::string> ParseAlarmDays(std::string_view text) {
  bool seen[8] = {};
  for (char c : text) {
    // seen is indexed by the digit itself, 1 to 7. "531" gives "135", "11" gives none, and empty
    // text gives an empty string, a once alarm.
    if (c < '1' || c > '7' || seen[c - '0']) return std::nullopt;
    seen[c - '0'] = true;
  }
  std::string out;
  for (int d = 1; d <= 7; ++d) {
    if (seen[d]) out += static_cast<char>('0' + d);
  }
  return out;
}

std::optional<AlarmMinute> ParseAlarmMinute(std::string_view text) {
  // Accepts only sixteen characters with the separators in fixed places; the last five go to
  // ParseAlarmTime.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') {
    return std::nullopt;
  }
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto time = ParseAlarmTime(text.substr(11));
  // The day is checked against the month's length, so 2023-02-29 fails and 2024-02-29 passes.
  if (!y || !mo || !d || !time || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo)) {
    return std::nullopt;
  }
  return AlarmMinute{*y, *mo, *d, time->first, time->second};
}

std::string FormatAlarmMinute(const AlarmMinute& m) {
  return Two(m.year / 100) + Two(m.year % 100) + "-" + Two(m.month) + "-" + Two(m.day) + " " +
         FormatAlarmTime(m.hour, m.minute);
}

AlarmSections ReadAlarmSections(const IniSnapshot& file) {
  struct Candidate {
    int number;
    std::size_t index;
  };
  const std::vector<IniSnapshot::Section> sections = file.Sections();
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (const auto n = SectionNumber(sections[i].name, kPrefix, kFirstAlarmNumber)) {
      candidates.push_back({*n, i});
    }
  }
  // A stable sort keeps sections with the same number in file order, so the first in the file is
  // read and each later one is reported as a repeat.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.number < b.number; });

  AlarmSections out;
  const auto report = [&](const Candidate& c, const std::string& what) {
    // Past kMaxAlarmReports, later problems are only counted in unreported.
    if (out.reports.size() == kMaxAlarmReports) {
      ++out.unreported;
      return;
    }
    out.reports.push_back({c.number, Head(sections[c.index].name) + what});
  };
  // Numbers start at kFirstAlarmNumber, so 0 matches none. After sorting, a repeat always directly
  // follows its first.
  int previous = 0;
  for (const Candidate& c : candidates) {
    if (c.number == kSectionNumberTooLarge) {
      report(c, "its number is too large for an alarm" + std::string(kSkipped));
      continue;
    }
    if (c.number == previous) {
      report(c, "a section of that name comes before it in the file; only the first is read.");
      continue;
    }
    // Because previous is set before the section is checked, a malformed first section still makes
    // its namesakes repeats rather than replacements.
    previous = c.number;
    const IniSnapshot& lines = sections[c.index].lines;
    if (const auto problem = SectionProblem(lines, AlarmKeys(c.number))) {
      report(c, *problem + std::string(kSkipped));
    } else if (out.alarms.size() == static_cast<std::size_t>(kMaxAlarms)) {
      report(c, std::to_string(kMaxAlarms) + " alarms come before it, the most there may be" +
                    std::string(kSkipped));
    } else {
      bool unclear = false;
      out.alarms.push_back(ReadCounted(lines, c.number, &unclear));
      if (unclear) {
        out.unclear_last_rung.push_back(c.number);
        report(c, "LastRung " + QuotedValue(lines.Read(AlarmKeys(c.number).LastRung())) +
                      " is not YYYY-MM-DD HH:MM; the alarm counts as rung now.");
      }
    }
  }
  return out;
}

std::vector<std::string> AlarmReportLines(const AlarmSections& sections) {
  std::vector<std::string> out;
  for (const auto& r : sections.reports) out.push_back(r.message);
  if (sections.unreported > 0) {
    out.push_back("Zentick.ini: " + std::to_string(sections.unreported) +
                  " more sections of alarms are not read either.");
  }
  return out;
}

// The section is judged alone: the kMaxAlarms count and repeated names play no part, and keys come
// from the first section of that name.
std::optional<Alarm> ReadAlarm(const IniSnapshot& file, int number) {
  const AlarmKeys k(number);
  if (SectionProblem(file, k)) return std::nullopt;
  return ReadCounted(file, number, nullptr);
}

std::optional<std::string> AlarmProblem(const Alarm& a) {
  if (a.hour < 0 || a.hour > 23 || a.minute < 0 || a.minute > 59) {
    return "The time must be from 00:00 to 23:59.";
  }
  // ParseAlarmDays sorts its result, so this comparison also demands order: "21" parses to "12"
  // and is refused, and days that do not parse give none, which equals no string.
  if (ParseAlarmDays(a.days) != a.days) {
    return "The days must be weekday digits 1 to 7, each once, in order.";
  }
  return LabelProblem(a.label);
}

// The limit counts only the alarms that count, but every alarm-named section, malformed or
// repeated, holds its number: with sections 1, 2 and 4 the result is 3.
std::optional<int> FreeAlarmNumber(const IniSnapshot& file) {
  if (ReadAlarmSections(file).alarms.size() >= static_cast<std::size_t>(kMaxAlarms)) {
    return std::nullopt;
  }
  std::set<int> taken;
  for (const IniSnapshot::Section& s : file.Sections()) {
    if (const auto n = SectionNumber(s.name, kPrefix, kFirstAlarmNumber)) taken.insert(*n);
  }
  int n = kFirstAlarmNumber;
  while (taken.count(n) > 0) ++n;
  return n;
}

void WriteAlarm(SettingsFile& settings, const Alarm& a) {
  if (const auto problem = AlarmProblem(a)) throw Error(*problem);
  const AlarmKeys k(a.number);
  // One write: an alarm is in the file whole or not at all.
  settings.WriteEntries(k.Section(),
                        {{k.Time().name, FormatAlarmTime(a.hour, a.minute)},
                         {k.Days().name, a.days},
                         {k.Label().name, StoredLabel(a.label)},
                         {k.Enabled().name, a.enabled ? "1" : "0"},
                         {k.LastRung().name, a.last_rung ? FormatAlarmMinute(*a.last_rung) : ""}});
}

// The number comes from a fresh snapshot and replaces any number in alarm; the write is a second
// file operation.
std::optional<int> AddAlarm(SettingsFile& settings, Alarm alarm) {
  const std::optional<int> number = FreeAlarmNumber(settings.Snapshot());
  if (!number) return std::nullopt;
  alarm.number = *number;
  WriteAlarm(settings, alarm);
  return number;
}

void WriteAlarmRung(SettingsFile& settings, int number, const AlarmMinute& minute, bool turn_off) {
  const AlarmKeys k(number);
  std::vector<SettingsFile::Entry> entries{{k.LastRung().name, FormatAlarmMinute(minute)}};
  // Enabled goes in the same write, so a once alarm is not left rung and still on.
  if (turn_off) entries.push_back({k.Enabled().name, "0"});
  settings.WriteEntries(k.Section(), entries);
}

// A number with no section writes nothing and raises nothing, because EraseSection then reports no
// change.
void RemoveAlarm(SettingsFile& settings, int number) {
  settings.EraseSection(AlarmSection(number));
}

}  // namespace zentick
