// A voice pack: a folder of its own under Voices\ beside the exe holding one
// WAV file per word of the catalogue, named after the word (TIMENOW.wav, ...).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "voice/phrase.h"

namespace zentick::voice {

// A spoken word of 10 s at 48 kHz in 16-bit stereo takes under 2 MB.
inline constexpr std::size_t kMaxClipBytes = std::size_t{5} << 20;
// The silence after a clip before the next one starts.
inline constexpr int kSlotGapMs = 100;

struct PackClip {
  std::string path;
  int duration_ms = 0;
};

struct VoicePack {
  std::string folder;                         // ends in a backslash
  std::array<PackClip, kWords.size()> clips;  // in the order of kWords
  // nullptr for a word that is not in kWords.
  const PackClip* Clip(std::string_view word) const;
};

struct LoadedVoicePack {
  VoicePack pack;     // whole only when ok()
  std::string error;  // which file is wrong and why, for the user
  bool ok() const { return error.empty(); }
};

// AppDir + "Voices\\": one folder per pack.
std::string VoicesFolder(const std::string& app_dir);

// Reads and checks every clip of the pack in `folder` (a trailing backslash is
// added when missing), each through a read bounded by kMaxClipBytes, and
// stops at the first wrong one.
LoadedVoicePack LoadVoicePack(FileSystem& files, const std::string& folder);

// The 200 ms ticks of a slot that holds a clip of `clip_ms` and kSlotGapMs of
// silence after it, and never fewer than `base_ticks`, the word's slot with
// the built-in voices.
int SlotTicks(int base_ticks, int clip_ms);

}  // namespace zentick::voice
