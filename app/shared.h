// The program-wide values every window reaches, kept together in one place.
#pragma once

#include <cstdint>
#include <string>

#include "app/announce_options.h"
#include "app/settings_file.h"
#include "platform/types.h"

namespace zentick {

inline constexpr const char* kAppTitle = "青枫迷你时钟";
inline constexpr const char* kSettingsFileName = "Zentick.ini";

// Made by the composition root, which hands in the folder and the settings
// file it made; everything else starts empty and is set as the program runs.
struct Shared {
  Shared(std::string app_dir, SettingsFile& settings)
      : AppDir(std::move(app_dir)), Settings(settings) {}
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  const std::string AppDir;  // the exe's folder, ending in a backslash
  SettingsFile& Settings;    // the one SettingsFile on AppDir + "Zentick.ini"
  std::string SkinName;
  std::string SavedSkinName;  // SkinName when the settings dialog was last shown
  std::string VoicePrefix;
  int AnnounceEvery = 0;
  AnnounceOptions Announce;  // quiet hours, full screen, chime, volume, voice pack
  int Dpi = kDesignDpi;      // of the monitor the clock stands on; its skin is drawn at it
  bool MouseEnabled = true;
  std::uint32_t HotkeyAtom = 0;
  std::string LastMinute;
};

// The directory part of a path, with the trailing backslash it must end in.
std::string DirectoryWithBackslash(const std::string& exe_path);

}  // namespace zentick
