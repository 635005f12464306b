// Every key of Zentick.ini with its section, type and default, in one place.
#pragma once

#include <string_view>

namespace zentick {

// A key of the int type; SettingsFile and IniSnapshot turn it into a read of `name` in `section`,
// giving `fallback` when the entry is missing or fails ParseIniInteger's rule (not decimal, not
// hex after "$", "x", "X" or "0x", or beyond 32 bits).
struct IntKey {
  std::string_view section;
  std::string_view name;
  int fallback;
};
struct BoolKey {
  std::string_view section;
  std::string_view name;
  bool fallback;
};
// The fallback is a string_view; each key in this header is constexpr over literals, so the view
// outlives every read that copies it into a std::string.
struct StringKey {
  std::string_view section;
  std::string_view name;
  std::string_view fallback;
};

namespace keys {
inline constexpr IntKey kLeft{"MainForm", "Left", 200};
inline constexpr IntKey kTop{"MainForm", "Top", 200};
inline constexpr StringKey kVoiceType{"Options", "VoiceType", "G"};
inline constexpr StringKey kBmpFilename{"Options", "BmpFilename", "Default.png"};
// Defaults to 255, where the opacity bench's slider drag starts before stepping down to 1.
inline constexpr IntKey kAlphaBlendValue{"Options", "AlphaBlendValue", 255};
inline constexpr BoolKey kEnableMouse{"Options", "EnableMouse", true};
inline constexpr BoolKey kEmbeddedDesktop{"Options", "EmbeddedDesktop", false};
inline constexpr BoolKey kStayOnTop{"Options", "StayOnTop", false};
inline constexpr BoolKey kSecondJump{"Options", "SecondJump", true};
// ReadAnnounceEvery maps 1 to every 60, 2 to every 30 and 3 to kTailorMinutes; with this default
// of 1 an absent entry gives 60.
inline constexpr IntKey kGivetime{"Options", "Givetime", 1};
inline constexpr IntKey kTailorMinutes{"Options", "TailorMinutes", 20};
inline constexpr BoolKey kTrayIconVisible{"Options", "TrayIconVisible", true};
// Read as AutoRun, written as Autorun: one entry, since names ignore case.
inline constexpr BoolKey kAutoRunRead{"Options", "AutoRun", false};
inline constexpr BoolKey kAutorunWrite{"Options", "Autorun", false};
// The announcement options of the page 报时选项.
inline constexpr BoolKey kQuietHours{"Options", "QuietHours", false};
// QuietFrom and QuietTo are kept as "HH:MM" text; the default span, 22:00 to 07:00, runs past
// midnight.
inline constexpr StringKey kQuietFrom{"Options", "QuietFrom", "22:00"};
inline constexpr StringKey kQuietTo{"Options", "QuietTo", "07:00"};
inline constexpr BoolKey kMuteFullScreen{"Options", "MuteFullScreen", true};
inline constexpr BoolKey kChime{"Options", "Chime", false};
inline constexpr IntKey kVolume{"Options", "Volume", 100};
inline constexpr StringKey kVoicePack{"Options", "VoicePack", ""};
}  // namespace keys

}  // namespace zentick
