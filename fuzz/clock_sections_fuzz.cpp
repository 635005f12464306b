// Fuzzes the extra clocks' sections: any bytes as Zentick.ini. Reads every
// section, decides which clocks open, then adds a clock and closes it again,
// checking what each step promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "fakes/fakes.h"
#include "platform/error.h"
#include "platform/time_zones.h"
#include "zones/clock_sections.h"

namespace zentick {
namespace {

const std::string kPath = "C:\\Zentick\\Zentick.ini";
const std::string kAppDir = "C:\\Zentick\\";
// The UTC time that ZoneClocksToOpen is given; KnownZones hands it back unchanged as every known
// zone's local time.
const DateTime kUtc{2026, 12, 13, 9, 0, 0, 0};

// A time-zone source that lists nothing and knows exactly three keys, matched case-sensitively;
// LocalTime returns nullopt for any other key.
class KnownZones : public TimeZones {
 public:
  std::vector<TimeZoneName> List() override { return {}; }
  std::optional<DateTime> LocalTime(const std::string& key, const DateTime& utc) override {
    if (keys.count(key) == 0) return std::nullopt;
    return utc;
  }
  const std::set<std::string> keys{"UTC", "Tokyo Standard Time", "Pacific Standard Time"};
};

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "clock sections: %s\n", what);
  std::abort();
}

// Folds only ASCII capitals; other bytes compare as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// True when any section's name equals name, ignoring ASCII case.
bool SectionExists(const IniSnapshot& file, const std::string& name) {
  for (const IniSnapshot::Section& s : file.Sections()) {
    if (SameName(s.name, name)) return true;
  }
  return false;
}

// Every check on one reading of the file; the clocks that count.
std::vector<ZoneClockSettings> CheckedRead(const IniSnapshot& file, KnownZones& zones,
                                           const SkinExists& skin_exists) {
  const ZoneClockSections read = ReadZoneClockSections(file);
  Check(read.clocks.size() <= static_cast<std::size_t>(kMaxZoneClocks), "too many clocks");
  Check(read.reports.size() <= kMaxZoneClockReports, "too many reports");
  // Starting one below kFirstZoneClockNumber makes every counted number at least that and strictly
  // ascending.
  int previous = kFirstZoneClockNumber - 1;
  for (const ZoneClockSettings& c : read.clocks) {
    Check(c.number > previous, "clocks out of order");
    previous = c.number;
    Check(!ZoneProblem(c.zone), "a clock without a usable zone counts");
    Check(ReadZoneClock(file, c.number) == c, "a section reads otherwise key by key");
  }
  // Opened clocks plus reports may not exceed read clocks plus read reports, with one more allowed
  // when some problems went unreported.
  const ZoneClockStart start = ZoneClocksToOpen(read, zones, kUtc, skin_exists);
  Check(start.open.size() + start.reports.size() <=
            read.clocks.size() + read.reports.size() + (read.unreported > 0 ? 1 : 0),
        "more clocks opened or reported than were read");
  for (const ZoneClockSettings& c : start.open) {
    // An opened clock needs one of the three known keys and a skin that skin_exists accepts.
    Check(zones.keys.count(c.zone) > 0 && skin_exists(c.skin), "an unknown zone or skin opens");
  }
  const std::optional<int> free = FreeZoneClockNumber(file);
  Check(free.has_value() == (read.clocks.size() < static_cast<std::size_t>(kMaxZoneClocks)),
        "a free number at the limit, or none below it");
  if (free) {
    // The free number's section must be absent under any letter case.
    Check(!SectionExists(file, ZoneClockSection(*free)), "the free number is taken");
  }
  return read.clocks;
}

// Adds `added` and closes it again, checking the clocks after each step;
// false when it is not added.
bool AddAndClose(SettingsFile& ini, ZoneClockSettings added,
                 const std::vector<ZoneClockSettings>& clocks) {
  // Returns false only when AddZoneClock throws Error or gives no number; every other outcome is
  // checked and aborts on failure.
  std::optional<int> number;
  try {
    number = AddZoneClock(ini, added);
  } catch (const Error&) {
    return false;
  }
  if (!number) return false;
  added.number = *number;
  std::vector<ZoneClockSettings> with_it = ReadZoneClockSections(ini.Snapshot()).clocks;
  // std::erase must take out exactly one clock equal to the added one, number included.
  Check(std::erase(with_it, added) == 1, "the added clock does not read back");
  Check(with_it == clocks, "adding a clock changed another");
  RemoveZoneClock(ini, *number);
  Check(ReadZoneClockSections(ini.Snapshot()).clocks == clocks, "closing changed a clock");
  return true;
}

// At most one line end more than `before`, given to its last line.
bool AtMostALineEndMore(const std::string& before, const std::string& after) {
  // Counts the common leading bytes; the suffix loop below stops where they end, so the two never
  // overlap.
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  // Requires at most 4 extra bytes, with none of before lost or changed.
  return prefix + suffix == before.size() && after.size() <= before.size() + 4;
}

// Inputs up to this size go through adding and closing twice.
constexpr std::size_t kSecondRoundBytes = 64 * 1024;

void Run(const std::string& before) {
  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  fs.files[kPath] = before;
  // Default.png is the only skin file placed under the application folder.
  fs.files[kAppDir + "Skins\\Default.png"] = "png";
  SettingsFile ini(fs, ansi, kPath);
  KnownZones zones;
  const SkinExists skin_exists = SkinFileExists(fs, kAppDir);

  const IniSnapshot file = ini.Snapshot();
  const std::vector<ZoneClockSettings> clocks = CheckedRead(file, zones, skin_exists);
  Check(fs.replacements == 0, "reading wrote the file");

  // Uses a zone KnownZones knows, a label with edge spaces, quotes, an equals sign, a semicolon
  // and non-ASCII bytes, and a negative left position.
  ZoneClockSettings added;
  added.zone = "Tokyo Standard Time";
  added.label = " \"Caf\xC3\xA9\" = ;x ";
  added.left = -7;
  added.stay_on_top = true;
  // A refused add must leave the file unchanged.
  if (!AddAndClose(ini, added, clocks)) {
    Check(fs.files[kPath] == before, "a clock not added changed the file");
    return;
  }
  // The main clock's sections and every other byte as they were.
  const std::string after = fs.files[kPath];
  Check(AtMostALineEndMore(before, after), "adding and closing a clock left more than a line end");
  // Large inputs skip the second round; small ones must add again and end with exactly the bytes
  // the first round left.
  if (before.size() <= kSecondRoundBytes) {
    Check(AddAndClose(ini, added, clocks), "a clock added once is not added again");
    Check(fs.files[kPath] == after, "adding and closing a clock again changed the file");
  }
}

}  // namespace
}  // namespace zentick

// Hands the fuzzer's bytes over unchanged as the settings file's contents.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zentick::Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
