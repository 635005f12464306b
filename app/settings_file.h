// The settings file Zentick.ini: INI reading rules, and in-place, atomic writes
// that leave every other byte of the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_keys.h"
#include "platform/file_system.h"

namespace zentick {

// The integer rule of the settings and skin files: decimal with an optional
// sign, hexadecimal after "$", "x", "X" or a leading "0x"; anything else, or a
// value outside 32 bits, gives `fallback`.
int ParseIniInteger(std::string_view text, int fallback);

// An INI file's values as read at one moment, decoded and kept, so that many
// keys cost one read of the file; the reading rules are SettingsFile's.
class IniSnapshot {
 public:
  struct Section;

  IniSnapshot() = default;  // no file: every key gives its default
  IniSnapshot(std::string_view bytes, AnsiCodec& ansi);

  // Every section in the file's order, each with only its own lines, so that
  // reading many sections costs one pass over the file. A name that comes again
  // further down is listed again, though the reads above see only its first.
  std::vector<Section> Sections() const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  std::string Read(const StringKey& k) const { return ReadString(k.section, k.name, k.fallback); }
  int Read(const IntKey& k) const { return ReadInteger(k.section, k.name, k.fallback); }
  bool Read(const BoolKey& k) const { return ReadBool(k.section, k.name, k.fallback); }

 private:
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
  std::string text_;  // UTF-8
};

struct IniSnapshot::Section {
  std::string name;   // as the file spells it
  IniSnapshot lines;  // read with `name` as the section
};

class SettingsFile {
 public:
  SettingsFile(FileSystem& fs, AnsiCodec& ansi, std::string path);

  const std::string& Path() const { return path_; }

  // The file as it is now; missing, unreadable or beyond the size a real
  // settings file reaches, it reads as empty.
  IniSnapshot Snapshot() const;

  // Every read goes to the file; nothing is cached.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Each write is made at once; a refused write, or one that would take the
  // file past kMaxReadAllBytes, raises "Unable to write to <path>".
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Entries of one section in one write: all of them or, refused, none.
  struct Entry {
    std::string_view key;
    std::string value;
  };
  void WriteEntries(std::string_view section, const std::vector<Entry>& entries);
  // Removes every section of that name in one write, which keeps every other
  // byte as a write does; with no section of that name nothing is written.
  void EraseSection(std::string_view section);

  // The same through the key table.
  std::string Read(const StringKey& k) const { return ReadString(k.section, k.name, k.fallback); }
  int Read(const IntKey& k) const { return ReadInteger(k.section, k.name, k.fallback); }
  bool Read(const BoolKey& k) const { return ReadBool(k.section, k.name, k.fallback); }
  void Write(const StringKey& k, std::string_view v) { WriteString(k.section, k.name, v); }
  void Write(const IntKey& k, int v) { WriteInteger(k.section, k.name, v); }
  void Write(const BoolKey& k, bool v) { WriteBool(k.section, k.name, v); }

 private:
  FileSystem& fs_;
  AnsiCodec& ansi_;
  std::string path_;
};

// Sets `announce_every` from Givetime (1: 60, 2: 30, 3: TailorMinutes as read);
// any other Givetime leaves it unchanged.
void ReadAnnounceEvery(const SettingsFile& settings, int& announce_every);

}  // namespace zentick
