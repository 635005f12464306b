// The announcement options beyond the period and the voice: quiet hours,
// silence over full-screen programs, the chime, the volume and a voice pack.
#pragma once

#include <string>
#include <string_view>

#include "app/settings_file.h"

namespace zentick {

// A time of day to the minute.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int Minutes() const { return hour * 60 + minute; }
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// "HH:MM" (one or two digits for the hour, two for the minute, within a day)
// as a time; anything else is `fallback`.
TimeOfDay ParseTimeOfDay(std::string_view text, TimeOfDay fallback);
std::string FormatTimeOfDay(TimeOfDay time);

inline constexpr int kMaxVolume = 100;

struct AnnounceOptions {
  bool quiet_hours = false;
  TimeOfDay quiet_from{22, 0};
  TimeOfDay quiet_to{7, 0};
  bool mute_full_screen = true;
  bool chime = false;
  int volume = kMaxVolume;  // 0 to 100; 0 starts no sound at all
  std::string voice_pack;   // a folder of Voices\; empty: the built-in voice
  friend bool operator==(const AnnounceOptions&, const AnnounceOptions&) = default;
};

// As stored; a file without the keys gives the defaults, a volume outside
// 0..100 is brought into it.
AnnounceOptions ReadAnnounceOptions(const SettingsFile& settings);
// Each key written, one at a time, in the order of the page.
void WriteAnnounceOptions(SettingsFile& settings, const AnnounceOptions& options);

// Whether hour:minute lies in [from, to), which may cross midnight; from = to
// is no quiet time at all.
bool InQuietHours(const AnnounceOptions& options, int hour, int minute);

}  // namespace zentick
