// Fuzzes the settings file: reads every key of a hostile file, writes one, and
// checks that the write changed only its own line and no other key's value.
//   input: [key selector][value length][value bytes][the file's bytes...]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/utf.h"
#include "fakes/fakes.h"
#include "platform/error.h"

namespace {

using zentick::SettingsFile;

struct Key {
  std::string_view section, name;
};

template <typename K>
constexpr Key Of(const K& k) {
  return {k.section, k.name};
}

// The program's keys, and a skin descriptor's.
const Key kKeys[] = {
    Of(zentick::keys::kLeft),
    Of(zentick::keys::kTop),
    Of(zentick::keys::kVoiceType),
    Of(zentick::keys::kBmpFilename),
    Of(zentick::keys::kAlphaBlendValue),
    Of(zentick::keys::kEnableMouse),
    Of(zentick::keys::kEmbeddedDesktop),
    Of(zentick::keys::kStayOnTop),
    Of(zentick::keys::kSecondJump),
    Of(zentick::keys::kGivetime),
    Of(zentick::keys::kTailorMinutes),
    Of(zentick::keys::kTrayIconVisible),
    Of(zentick::keys::kAutorunWrite),
    {"Settings", "CenterX"},
    {"Settings", "CenterY"},
    {"Settings", "HourColor"},
    {"Settings", "SecondWidth"},
};
constexpr std::size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

const std::string kPath = "C:\\Zentick\\Zentick.ini";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings file: %s\n", what);
  std::abort();
}

std::vector<std::string> ReadAllKeys(const SettingsFile& ini) {
  std::vector<std::string> values;
  for (const Key& k : kKeys) {
    values.push_back(ini.ReadString(k.section, k.name, "\x01missing"));
    (void)ini.ReadInteger(k.section, k.name, 7);
    (void)ini.ReadBool(k.section, k.name, true);
  }
  return values;
}

// A line feed inside `bytes[from, to)`: a byte for 8-bit files, a code unit at
// an even offset after the byte-order mark for UTF-16.
bool HasLineFeed(const std::string& bytes, std::size_t from, std::size_t to, bool utf16) {
  for (std::size_t p = from; p < to; ++p) {
    if (bytes[p] != '\n') continue;
    if (!utf16) return true;
    if (p % 2 == 0 && p + 1 < bytes.size() && bytes[p + 1] == '\0') return true;
  }
  return false;
}

bool IsAscii(const std::string& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t which = data[0] % kKeyCount;
  const std::size_t value_length = std::min<std::size_t>(data[1] % 16, size - 2);
  // Values as the program writes them: names and numbers.
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz._-";
  std::string value;
  for (std::size_t i = 0; i < value_length; ++i) value += kAlphabet[data[2 + i] % 64];
  const std::string before(reinterpret_cast<const char*>(data) + 2 + value_length,
                           size - 2 - value_length);

  zentick::fakes::MemoryFileSystem fs;
  zentick::fakes::Latin1Codec ansi;
  fs.files[kPath] = before;
  SettingsFile ini(fs, ansi, kPath);
  (void)zentick::ParseIniInteger(before, 0);
  const std::vector<std::string> old_values = ReadAllKeys(ini);

  const Key& key = kKeys[which];
  try {
    ini.WriteString(key.section, key.name, value);
  } catch (const zentick::Error&) {
    Check(fs.files[kPath] == before, "a refused write changed the file");
    return 0;
  }
  const std::string& after = fs.files[kPath];
  Check(ini.ReadString(key.section, key.name, "\x01missing") == value,
        "the written value does not read back");

  // Nothing but the written line changed (or new lines were inserted), unless
  // an ANSI file's bytes became UTF-8 and it was stored as UTF-8 as a whole.
  const bool utf16 = before.size() >= 2 && before[0] == '\xFF' && before[1] == '\xFE';
  const bool ansi_before =
      !utf16 && !before.starts_with("\xEF\xBB\xBF") && !zentick::IsValidUtf8(before);
  const bool recoded = ansi_before && zentick::IsValidUtf8(after) && !IsAscii(after);
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  Check(recoded || !HasLineFeed(before, prefix, before.size() - suffix, utf16),
        "the write changed more than one line");

  const std::vector<std::string> new_values = ReadAllKeys(ini);
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (i == which) continue;
    const bool same_entry = kKeys[i].section == key.section && kKeys[i].name == key.name;
    Check(same_entry || new_values[i] == old_values[i], "another key's value changed");
  }
  return 0;
}
