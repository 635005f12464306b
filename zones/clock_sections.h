// The extra clocks' sections of Zentick.ini, [Clock2], [Clock3], …: their
// keys, which of them count and which open at start-up, adding and removing one.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "platform/file_system.h"
#include "platform/time_zones.h"
#include "platform/types.h"

namespace zentick {

// Extra clocks besides the main one, which is the first; theirs are numbered on.
inline constexpr int kMaxZoneClocks = 12;
inline constexpr int kFirstZoneClockNumber = 2;
// A registry key name's length in UTF-16 units: a longer zone names no key.
inline constexpr std::size_t kMaxZoneKeyUnits = 127;
inline constexpr std::size_t kMaxLabelChars = 64;
// Reports of sections that do not count, past which they are only counted.
inline constexpr std::size_t kMaxZoneClockReports = 16;

// One extra clock as its section holds it, with the main clock's defaults.
// Numbers are kept as stored, out of range or not: the window decides how to
// show them, as it does the main clock's.
struct ZoneClockSettings {
  int number = 0;    // of its section, [Clock<number>]
  std::string zone;  // the zone's registry key name, as "Pacific Standard Time"
  std::string label;
  bool show_label = true;
  std::string skin{keys::kBmpFilename.fallback};
  int left = keys::kLeft.fallback;
  int top = keys::kTop.fallback;
  int alpha_blend_value = keys::kAlphaBlendValue.fallback;
  bool second_jump = keys::kSecondJump.fallback;
  bool stay_on_top = keys::kStayOnTop.fallback;
  bool embedded_desktop = keys::kEmbeddedDesktop.fallback;
  bool enable_mouse = keys::kEnableMouse.fallback;
  friend bool operator==(const ZoneClockSettings&, const ZoneClockSettings&) = default;
};

// The number a numbered section's name gives: `prefix` (any case) and a number
// from `first` on, without sign or leading zero; kSectionNumberTooLarge for
// more digits than a number has here; none for any other section.
inline constexpr int kSectionNumberTooLarge = std::numeric_limits<int>::max();
std::optional<int> SectionNumber(std::string_view name, std::string_view prefix, int first);
// A value from the file as a report quotes it: control bytes shown as "?",
// and cut short.
std::string QuotedValue(std::string_view value);
// A label as the value to store: in double quotes when the reading rules
// would otherwise trim its ends or take them for quotes.
std::string StoredLabel(std::string_view label);

// "Clock<number>".
std::string ZoneClockSection(int number);

// The keys of one clock's section for SettingsFile's Read and Write. The keys
// point into this object: it must outlive them.
class ZoneClockKeys {
 public:
  explicit ZoneClockKeys(int number) : section_(ZoneClockSection(number)) {}

  const std::string& Section() const { return section_; }
  StringKey Zone() const { return {section_, "Zone", ""}; }
  // Written through WriteZoneClockLabel, which checks it and keeps its blanks.
  StringKey Label() const { return {section_, "Label", ""}; }
  BoolKey ShowLabel() const { return {section_, "ShowLabel", true}; }
  StringKey Skin() const { return {section_, "Skin", keys::kBmpFilename.fallback}; }
  IntKey Left() const { return {section_, "Left", keys::kLeft.fallback}; }
  IntKey Top() const { return {section_, "Top", keys::kTop.fallback}; }
  IntKey AlphaBlendValue() const {
    return {section_, "AlphaBlendValue", keys::kAlphaBlendValue.fallback};
  }
  BoolKey SecondJump() const { return {section_, "SecondJump", keys::kSecondJump.fallback}; }
  BoolKey StayOnTop() const { return {section_, "StayOnTop", keys::kStayOnTop.fallback}; }
  BoolKey EmbeddedDesktop() const {
    return {section_, "EmbeddedDesktop", keys::kEmbeddedDesktop.fallback};
  }
  BoolKey EnableMouse() const { return {section_, "EnableMouse", keys::kEnableMouse.fallback}; }

 private:
  std::string section_;
};

// The section [Clock<number>] as read (its first, should the name come again);
// a label is cut at kMaxLabelChars characters.
ZoneClockSettings ReadZoneClock(const IniSnapshot& file, int number);

// What is wrong with a zone for a section, in English; none for a usable one.
std::optional<std::string> ZoneProblem(std::string_view zone);
// What is wrong with a label, in English, for the dialog to show; none for one
// that can be stored. Text outside the ANSI code page can: the file then holds
// UTF-8 (see SettingsFile), and reads back the same.
std::optional<std::string> LabelProblem(std::string_view label);

// The extra clocks of the file: the sections "Clock" and a number from 2 on
// (no sign or leading zero, the name's case aside), in the order of their
// numbers. A section without a usable zone is malformed; it is kept in the
// file, skipped and reported, as is every one past the kMaxZoneClocks-th that
// counts.
struct ZoneClockSections {
  struct Report {
    int number;  // the section's, so reports can be listed as the file's are
    std::string message;
  };
  std::vector<ZoneClockSettings> clocks;  // at most kMaxZoneClocks
  std::vector<Report> reports;            // at most kMaxZoneClockReports
  std::size_t unreported = 0;             // sections past those reports
};
ZoneClockSections ReadZoneClockSections(const IniSnapshot& file);

// The clocks that open at start-up and a message for each one that does not:
// the system does not know its zone (no local time for it at `utc`), or its
// skin is missing. With the reading's reports, in the order of the sections'
// numbers, and last a line counting the unreported ones.
struct ZoneClockStart {
  std::vector<ZoneClockSettings> open;
  std::vector<std::string> reports;
};
using SkinExists = std::function<bool(const std::string& skin)>;
ZoneClockStart ZoneClocksToOpen(const ZoneClockSections& sections, TimeZones& zones,
                                const DateTime& utc, const SkinExists& skin_exists);
// Whether a skin of the Skins folder beside the exe is there.
SkinExists SkinFileExists(FileSystem& files, const std::string& app_dir);

// The lowest number that no section of that name takes, counted or not; none
// when kMaxZoneClocks clocks count already.
std::optional<int> FreeZoneClockNumber(const IniSnapshot& file);

// Writes every key of the clock's section in one write; a zone or label that
// cannot be stored raises an Error with its problem, and nothing is written.
void WriteZoneClock(SettingsFile& settings, const ZoneClockSettings& clock);
// The clock under the lowest free number, with every key written; none, and
// nothing written, when there is no free number.
std::optional<int> AddZoneClock(SettingsFile& settings, ZoneClockSettings clock);
// A changed label, checked as WriteZoneClock checks it.
void WriteZoneClockLabel(SettingsFile& settings, int number, std::string_view label);
// Closing a clock: its section goes, every other byte of the file stays.
void RemoveZoneClock(SettingsFile& settings, int number);

}  // namespace zentick
