/*
 * Reads, checks and writes the [Clock<n>] sections of the settings file. SectionNumber turns
 * section names into numbers. ReadSections sorts them by number, skips duplicates and over-long
 * numbers, checks each zone with ZoneProblem, keeps at most kMaxZoneClocks and caps its reports.
 * ZoneClocksToOpen then asks the system about each zone and the file system about each skin.
 * WriteZoneClock checks the zone and the label and then writes a whole section in one call.
 */
#include "zones/clock_sections.h"

#include <algorithm>
#include <set>
#include <utility>

#include "app/utf.h"
#include "platform/error.h"
#include "skins/skin.h"

namespace zentick {
namespace {

constexpr std::string_view kPrefix = "Clock";
constexpr int kTooLarge = kSectionNumberTooLarge;
constexpr std::string_view kNotOpened = "; that clock is not opened.";
// How much of a value from the file a report quotes.
constexpr std::size_t kMaxQuotedChars = 64;

// Lowers ASCII letters only, so the prefix match does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::optional<int> ClockNumber(std::string_view name) {
  return SectionNumber(name, kPrefix, kFirstZoneClockNumber);
}

// Of valid UTF-8: its characters, their UTF-16 units, and whether one is a
// control character (C0, DEL or C1).
struct Shape {
  std::size_t chars = 0;
  std::size_t utf16_units = 0;
  bool control = false;
};

Shape ShapeOf(std::string_view utf8) {
  Shape s;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Continuation bytes (10xxxxxx) begin no character; only lead bytes are counted.
    if ((b & 0xC0) == 0x80) continue;
    ++s.chars;
    // A lead byte from 0xF0 on begins a four-byte sequence, which UTF-16 holds as a surrogate
    // pair: one character, two units.
    s.utf16_units += b >= 0xF0 ? 2 : 1;
    if (b < 0x20 || b == 0x7F) s.control = true;
    // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F, so 0xC2 followed by a byte
    // below 0xA0 marks a C1 control.
    if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      s.control = true;
    }
  }
  return s;
}

ZoneClockSettings ReadSection(const IniSnapshot& ini, int number) {
  const ZoneClockKeys k(number);
  ZoneClockSettings c;
  c.number = number;
  c.zone = ini.Read(k.Zone());
  c.label = ini.Read(k.Label());
  // Keeps the bytes of the first kMaxLabelChars characters, so a label read in is never longer
  // than LabelProblem allows.
  c.label.resize(Utf8PrefixBytes(c.label, kMaxLabelChars));
  c.show_label = ini.Read(k.ShowLabel());
  c.skin = ini.Read(k.Skin());
  c.left = ini.Read(k.Left());
  c.top = ini.Read(k.Top());
  c.alpha_blend_value = ini.Read(k.AlphaBlendValue());
  c.second_jump = ini.Read(k.SecondJump());
  c.stay_on_top = ini.Read(k.StayOnTop());
  c.embedded_desktop = ini.Read(k.EmbeddedDesktop());
  c.enable_mouse = ini.Read(k.EnableMouse());
  return c;
}

std::string Head(std::string_view digits) {
  return "Zentick.ini [" + std::string(kPrefix) + std::string(digits) + "]: ";
}

// `whole`: every key of the clocks that count; else their numbers only, which
// is all that finding a free number needs.
ZoneClockSections ReadSections(const std::vector<IniSnapshot::Section>& sections, bool whole) {
  struct Candidate {
    int number;
    std::size_t index;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Sections whose names give no number are not clocks and are passed over without a report.
    if (const auto n = ClockNumber(sections[i].name)) candidates.push_back({*n, i});
  }
  // The sort is stable, so of two sections with one number the earlier in the file comes first and
  // is the one read.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.number < b.number; });

  ZoneClockSections out;
  const auto report = [&](const Candidate& c, const std::string& what) {
    // Past kMaxZoneClockReports, sections are only counted; ZoneClocksToOpen adds one line for
    // them.
    if (out.reports.size() == kMaxZoneClockReports) {
      ++out.unreported;
      return;
    }
    const std::string_view name = sections[c.index].name;
    // The digits come from the section's own name, so an over-long number is quoted as the file
    // has it and not as kSectionNumberTooLarge.
    out.reports.push_back({c.number, Head(name.substr(kPrefix.size())) + what});
  };
  // Zero lies below kFirstZoneClockNumber, so it never matches a real number.
  int previous = 0;
  for (const Candidate& c : candidates) {
    // This is tested before duplicates and does not update previous, so every over-long name is
    // reported as too large.
    if (c.number == kTooLarge) {
      report(c, "its number is too large for a clock" + std::string(kNotOpened));
      continue;
    }
    if (c.number == previous) {
      report(c, "a section of that name comes before it in the file; only the first is read.");
      continue;
    }
    previous = c.number;
    // The zone alone tells whether it counts; of a file of many sections only
    // the few that do are read whole.
    const IniSnapshot& lines = sections[c.index].lines;
    // Only the zone key decides; a section with a bad zone does not count toward the limit, so it
    // takes no place from a good one.
    if (const auto problem = ZoneProblem(lines.Read(ZoneClockKeys(c.number).Zone()))) {
      report(c, *problem + std::string(kNotOpened));
    } else if (out.clocks.size() == kMaxZoneClocks) {
      report(c, std::to_string(kMaxZoneClocks) +
                    " extra clocks come before it, the most there may be" +
                    std::string(kNotOpened));
    } else {
      ZoneClockSettings numbered;
      numbered.number = c.number;
      // When the read is not whole, only the number is kept, since FreeZoneClockNumber needs just
      // the count.
      out.clocks.push_back(whole ? ReadSection(lines, c.number) : std::move(numbered));
    }
  }
  return out;
}

}  // namespace

std::optional<int> SectionNumber(std::string_view name, std::string_view prefix, int first) {
  // At least one character must follow the prefix, so digits is never empty below.
  if (name.size() <= prefix.size()) return std::nullopt;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(name[i]) != Lower(prefix[i])) return std::nullopt;
  }
  const std::string_view digits = name.substr(prefix.size());
  // A leading zero is refused, so [Clock02] is never a second name for [Clock2].
  if (digits.front() == '0') return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Nine digits always fit an int.
  if (digits.size() > 9) return kSectionNumberTooLarge;
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  // With first set to 2, [Clock1], the main clock's number, gives none.
  if (n < first) return std::nullopt;
  return n;
}

std::string QuotedValue(std::string_view value) {
  const std::size_t keep = Utf8PrefixBytes(value, kMaxQuotedChars);
  std::string out(value.substr(0, keep));
  for (char& c : out) {
    // Only C0 bytes and DEL are replaced; bytes of multibyte characters are never below 0x80, so
    // they pass unchanged.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  // A value that was cut ends in an ellipsis inside the quotes.
  return "\"" + out + (keep < value.size() ? "…\"" : "\"");
}

std::string StoredLabel(std::string_view label) {
  const auto edge = [](char c) { return c == ' ' || c == '"' || c == '\''; };
  // A label that starts or ends with a space or a quote mark is wrapped: the label ' Tokyo' (space
  // first) is stored in double quotes.
  if (!label.empty() && (edge(label.front()) || edge(label.back()))) {
    return "\"" + std::string(label) + "\"";
  }
  return std::string(label);
}

std::string ZoneClockSection(int number) { return std::string(kPrefix) + std::to_string(number); }

ZoneClockSettings ReadZoneClock(const IniSnapshot& file, int number) {
  return ReadSection(file, number);
}

std::optional<std::string> ZoneProblem(std::string_view zone) {
  if (zone.empty()) return "no time zone is given";
  if (!IsValidUtf8(zone)) return "the time zone is not valid text";
  // ShapeOf expects valid UTF-8, so it runs only after IsValidUtf8.
  const Shape shape = ShapeOf(zone);
  // The count is in UTF-16 units: 64 four-byte characters make 128 units and are refused.
  if (shape.utf16_units > kMaxZoneKeyUnits) {
    return "the time zone is longer than " + std::to_string(kMaxZoneKeyUnits) + " characters";
  }
  // A backslash separates registry key names, so no single key name can hold one.
  if (shape.control || zone.find('\\') != std::string_view::npos) {
    return "the time zone holds a backslash or a control character";
  }
  return std::nullopt;
}

std::optional<std::string> LabelProblem(std::string_view label) {
  if (!IsValidUtf8(label)) return "The label is not valid text.";
  const Shape shape = ShapeOf(label);
  // A label is limited in characters, not UTF-16 units.
  if (shape.chars > kMaxLabelChars) {
    return "The label is longer than " + std::to_string(kMaxLabelChars) + " characters.";
  }
  if (shape.control) return "The label may not hold a line break, a tab or a control character.";
  return std::nullopt;
}

ZoneClockSections ReadZoneClockSections(const IniSnapshot& file) {
  return ReadSections(file.Sections(), true);
}

ZoneClockStart ZoneClocksToOpen(const ZoneClockSections& sections, TimeZones& zones,
                                const DateTime& utc, const SkinExists& skin_exists) {
  ZoneClockStart out;
  // A copy, so the messages added below can be merged with the reading's and sorted together.
  std::vector<ZoneClockSections::Report> reports = sections.reports;
  for (const ZoneClockSettings& clock : sections.clocks) {
    const std::string head = Head(std::to_string(clock.number));
    if (!zones.LocalTime(clock.zone, utc)) {
      reports.push_back({clock.number, head + "the time zone \"" + clock.zone +
                                           "\" is not known to this system" +
                                           std::string(kNotOpened)});
    } else if (!skin_exists(clock.skin)) {
      reports.push_back({clock.number, head + "the skin " + QuotedValue(clock.skin) +
                                           " is missing" + std::string(kNotOpened)});
    } else {
      out.open.push_back(clock);
    }
  }
  // A stable sort by number merges both kinds; for one number, the reading's messages stay ahead
  // of these.
  std::stable_sort(reports.begin(), reports.end(),
                   [](const auto& a, const auto& b) { return a.number < b.number; });
  for (auto& r : reports) out.reports.push_back(std::move(r.message));
  // The count of unreported sections comes last, after the sort.
  if (sections.unreported > 0) {
    out.reports.push_back("Zentick.ini: " + std::to_string(sections.unreported) +
                          " more sections of extra clocks are not opened either.");
  }
  return out;
}

SkinExists SkinFileExists(FileSystem& files, const std::string& app_dir) {
  // The function holds files by reference and must not outlive it; the folder is built once.
  return [&files, folder = SkinsFolder(app_dir)](const std::string& skin) {
    // An empty skin name counts as missing without the file system being asked.
    return !skin.empty() && files.Stamp(folder + skin).has_value();
  };
}

std::optional<int> FreeZoneClockNumber(const IniSnapshot& file) {
  const std::vector<IniSnapshot::Section> sections = file.Sections();
  // Counted by the same rules as at start-up, reading only the numbers.
  if (ReadSections(sections, false).clocks.size() >= kMaxZoneClocks) return std::nullopt;
  std::set<int> taken;
  // Every numbered section takes its number, even one not counted (bad zone or duplicate), so a
  // new clock never reuses a name that the file still holds.
  for (const IniSnapshot::Section& s : sections) {
    if (const auto n = ClockNumber(s.name)) taken.insert(*n);
  }
  int n = kFirstZoneClockNumber;
  while (taken.count(n) > 0) ++n;
  return n;
}

void WriteZoneClock(SettingsFile& settings, const ZoneClockSettings& c) {
  // Both checks run before the write, so an Error leaves the file as it was.
  if (const auto problem = ZoneProblem(c.zone)) {
    throw Error("The clock cannot be kept: " + *problem + ".");
  }
  if (const auto problem = LabelProblem(c.label)) throw Error(*problem);
  const ZoneClockKeys k(c.number);
  // Flags are stored as 1 and 0.
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  // One write: a clock is in the file whole or not at all.
  settings.WriteEntries(k.Section(),
                        {{k.Zone().name, c.zone},
                         {k.Label().name, StoredLabel(c.label)},
                         {k.ShowLabel().name, flag(c.show_label)},
                         {k.Skin().name, c.skin},
                         {k.Left().name, std::to_string(c.left)},
                         {k.Top().name, std::to_string(c.top)},
                         {k.AlphaBlendValue().name, std::to_string(c.alpha_blend_value)},
                         {k.SecondJump().name, flag(c.second_jump)},
                         {k.StayOnTop().name, flag(c.stay_on_top)},
                         {k.EmbeddedDesktop().name, flag(c.embedded_desktop)},
                         {k.EnableMouse().name, flag(c.enable_mouse)}});
}

std::optional<int> AddZoneClock(SettingsFile& settings, ZoneClockSettings clock) {
  const std::optional<int> number = FreeZoneClockNumber(settings.Snapshot());
  // With no free number, nothing is written.
  if (!number) return std::nullopt;
  clock.number = *number;
  WriteZoneClock(settings, clock);
  return number;
}

void WriteZoneClockLabel(SettingsFile& settings, int number, std::string_view label) {
  if (const auto problem = LabelProblem(label)) throw Error(*problem);
  // Only the Label key is written; the rest of the section stays as it is.
  settings.Write(ZoneClockKeys(number).Label(), StoredLabel(label));
}

void RemoveZoneClock(SettingsFile& settings, int number) {
  settings.EraseSection(ZoneClockSection(number));
}

}  // namespace zentick
