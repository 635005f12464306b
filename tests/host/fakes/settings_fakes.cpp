/*
 * Records what the settings dialog asks of the desktop and answers from fields the tests set.
 * Folder searches split the pattern at its last backslash and match the rest with wildcards.
 */
#include "fakes/settings_fakes.h"

#include <algorithm>
#include <cctype>

namespace zentick::fakes {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool Matches(const char* mask, const char* name) {
  if (*mask == '\0') return *name == '\0';
  // A star first matches nothing, then swallows one character and tries again; e.g. *.png matches
  // Blue.PNG, case ignored.
  if (*mask == '*') return Matches(mask + 1, name) || (*name != '\0' && Matches(mask, name + 1));
  if (*name == '\0') return false;
  return (*mask == '?' || Lower(*mask) == Lower(*name)) && Matches(mask + 1, name + 1);
}

}  // namespace

void FakeWindowOpacity::SetOpacity(std::uint8_t a) {
  alpha = a;
  desktop_.Log(window_ + ".Opacity=" + std::to_string(a));
}

std::vector<DirectoryEntry> FakeFolders::Find(const std::string& pattern) {
  searched.push_back(pattern);
  const std::size_t cut = pattern.rfind('\\');
  // The folder keeps its backslash to match the keys of folders; with no backslash, cut+1 wraps to
  // 0 and the whole pattern is the mask.
  const std::string folder = pattern.substr(0, cut + 1);
  const std::string mask = pattern.substr(cut + 1);
  std::vector<DirectoryEntry> found;
  auto it = folders.find(folder);
  if (it == folders.end()) return found;
  for (const DirectoryEntry& e : it->second) {
    if (Matches(mask.c_str(), e.name.c_str())) found.push_back(e);
  }
  return found;
}

std::optional<std::string> FakeSoundTest::PickFile(const std::string& filter) {
  filters.push_back(filter);
  desktop_.Log("OpenDialog");
  return choice;
}

void FakeSoundTest::PlayFile(const std::string& path) {
  played.push_back(path);
  desktop_.Log("sndPlaySound " + path);
}

AutoRunEntries::PutResult FakeRunKey::Put(const std::string& name, const std::string& command) {
  desktop_.Log("Run put " + name);
  // Logged before any check, so failed writes appear in the log; unopenable wins over refused.
  if (unopenable) return PutResult::kNotOpened;
  if (std::find(refused.begin(), refused.end(), name) != refused.end()) return PutResult::kRefused;
  values[name] = command;
  return PutResult::kStored;
}

void FakeRunKey::Remove(const std::string& name) {
  desktop_.Log("Run remove " + name);
  if (!unopenable) values.erase(name);
}

}  // namespace zentick::fakes
