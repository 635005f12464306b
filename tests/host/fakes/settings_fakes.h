// Fakes of the ports the settings dialog adds: the hands window's opacity,
// folder listings, the sound test and the start-up entries.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/desktop_fakes.h"
#include "platform/auto_run_entries.h"
#include "platform/directory.h"
#include "platform/sound_test.h"
#include "platform/window_opacity.h"

namespace zentick::fakes {

class FakeWindowOpacity : public WindowOpacity {
 public:
  FakeWindowOpacity(FakeDesktop& d, std::string window) : desktop_(d), window_(std::move(window)) {}
  void SetOpacity(std::uint8_t alpha) override;
  int alpha = 255;  // a layered window starts opaque

 private:
  FakeDesktop& desktop_;
  std::string window_;
};

// Folders in memory: each folder's entries in the order the system would
// return them; `Find` matches the pattern's wildcards (* and ?) as Windows
// does, without regard to case.
class FakeFolders : public DirectorySearch {
 public:
  std::vector<DirectoryEntry> Find(const std::string& pattern) override;
  // folder ends in a backslash.
  std::map<std::string, std::vector<DirectoryEntry>> folders;
  std::vector<std::string> searched;
};

// The file-open dialog answers with `choice` (nullopt: the user cancels).
class FakeSoundTest : public SoundTest {
 public:
  explicit FakeSoundTest(FakeDesktop& d) : desktop_(d) {}
  std::optional<std::string> PickFile(const std::string& filter) override;
  void PlayFile(const std::string& path) override;
  std::optional<std::string> choice;
  std::vector<std::string> filters;
  std::vector<std::string> played;

 private:
  FakeDesktop& desktop_;
};

// The Run key in memory; `unopenable` makes every open fail, and names in
// `refused` make the write fail after the key opened.
class FakeRunKey : public AutoRunEntries {
 public:
  explicit FakeRunKey(FakeDesktop& d) : desktop_(d) {}
  std::string Place() const override { return "HKEY_CURRENT_USER\\Run"; }
  PutResult Put(const std::string& name, const std::string& command) override;
  void Remove(const std::string& name) override;
  std::map<std::string, std::string> values;
  bool unopenable = false;
  std::vector<std::string> refused;

 private:
  FakeDesktop& desktop_;
};

}  // namespace zentick::fakes
