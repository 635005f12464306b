/*
 * Reads and writes the announcement options through their keys and decides whether a minute of the
 * day falls in the quiet hours. Times are parsed leniently, and anything unreadable falls back to
 * the default.
 */
#include "app/announce_options.h"

#include <algorithm>
#include <cstdio>

#include "app/settings_keys.h"

namespace zentick {
namespace {

bool Digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TimeOfDay ParseTimeOfDay(std::string_view text, TimeOfDay fallback) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return fallback;
  const std::string_view h = text.substr(0, colon), m = text.substr(colon + 1);
  // One or two hour digits and exactly two minute digits: "7:05" parses, while "07:5" and "24:00"
  // give the fallback. With at most two digits, stoi cannot overflow.
  if (h.size() > 2 || m.size() != 2 || !Digits(h) || !Digits(m)) return fallback;
  const TimeOfDay time{std::stoi(std::string(h)), std::stoi(std::string(m))};
  return time.hour < 24 && time.minute < 60 ? time : fallback;
}

std::string FormatTimeOfDay(TimeOfDay time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 24, time.minute % 60);
  return text;
}

AnnounceOptions ReadAnnounceOptions(const SettingsFile& settings) {
  const IniSnapshot ini = settings.Snapshot();
  AnnounceOptions o;
  o.quiet_hours = ini.Read(keys::kQuietHours);
  // Each time falls back to its own default, independently of the other.
  o.quiet_from = ParseTimeOfDay(ini.Read(keys::kQuietFrom), o.quiet_from);
  o.quiet_to = ParseTimeOfDay(ini.Read(keys::kQuietTo), o.quiet_to);
  o.mute_full_screen = ini.Read(keys::kMuteFullScreen);
  o.chime = ini.Read(keys::kChime);
  o.volume = std::clamp(ini.Read(keys::kVolume), 0, kMaxVolume);
  o.voice_pack = ini.Read(keys::kVoicePack);
  return o;
}

void WriteAnnounceOptions(SettingsFile& settings, const AnnounceOptions& o) {
  settings.Write(keys::kQuietHours, o.quiet_hours);
  settings.Write(keys::kQuietFrom, FormatTimeOfDay(o.quiet_from));
  settings.Write(keys::kQuietTo, FormatTimeOfDay(o.quiet_to));
  settings.Write(keys::kMuteFullScreen, o.mute_full_screen);
  settings.Write(keys::kChime, o.chime);
  settings.Write(keys::kVolume, o.volume);
  settings.Write(keys::kVoicePack, o.voice_pack);
}

bool InQuietHours(const AnnounceOptions& o, int hour, int minute) {
  const int from = o.quiet_from.Minutes(), to = o.quiet_to.Minutes(), now = hour * 60 + minute;
  if (!o.quiet_hours || from == to) return false;
  // For 22:00 to 07:00 the range crosses midnight: 23:30 and 06:59 are quiet, 07:00 is not. For
  // 01:00 to 05:00, only 01:00 up to 04:59 is quiet.
  return from < to ? (now >= from && now < to) : (now >= from || now < to);
}

}  // namespace zentick
