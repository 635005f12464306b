/*
 * Loads a voice pack folder, turning the first problem it meets into a message. LoadVoicePack
 * walks kWords in order and reads each WORD.wav up to kMaxClipBytes. It checks the read status
 * before parsing the wave, and stops at the first clip that fails, naming its path. Clip finds a
 * clip by its word's position in kWords, and SlotTicks widens a phrase slot to fit a clip and its
 * gap.
 */
#include "voice/voice_pack.h"

#include <algorithm>
#include <string>

#include "voice/wave.h"

namespace zentick::voice {
namespace {

std::string Tenths(int ms) {
  // Rounded up, so that a clip just over the limit never reads as on it.
  const int tenths = (ms + 99) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string WhatIsWrong(const Wave& w) {
  switch (w.error) {
    case WaveError::kNone:
      return {};
    case WaveError::kEmpty:
      return "is empty";
    case WaveError::kNotWave:
    case WaveError::kUnsupportedFormat:
      return "is not a PCM (8 or 16 bit) or MS-ADPCM (4 bit) WAV file";
    case WaveError::kUnsupportedChannels:
      return "has " + std::to_string(w.channels) + " channels (mono or stereo only)";
    case WaveError::kUnsupportedRate:
      return "has a sample rate of " + std::to_string(w.sample_rate) + " Hz (" +
             std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + " Hz only)";
    case WaveError::kTruncated:
      return "is truncated";
    case WaveError::kDamaged:
      return "is damaged";
    case WaveError::kSilent:
      return "holds no sound";
    case WaveError::kTooLong:
      return "is too long (" + Tenths(w.duration_ms) + " s, at most " +
             std::to_string(kMaxClipMs / 1000) + " s)";
  }
  // Reached only for a value outside the enumerators.
  return "is not a WAV file";
}

std::string WhatIsWrong(ReadStatus status) {
  switch (status) {
    case ReadStatus::kRead:
      return {};
    case ReadStatus::kMissing:
      return "is missing";
    case ReadStatus::kUnreadable:
      return "cannot be read";
    case ReadStatus::kTooLarge:
      // The byte limit in whole megabytes, any remainder dropped by the shift.
      return "is larger than " + std::to_string(kMaxClipBytes >> 20) + " MB";
  }
  return "cannot be read";
}

}  // namespace

// clips[i] belongs to kWords[i], as LoadVoicePack fills them; a word outside the catalogue, such
// as kChime's, gets nullptr.
const PackClip* VoicePack::Clip(std::string_view word) const {
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (kWords[i].word == word) return &clips[i];
  }
  return nullptr;
}

std::string VoicesFolder(const std::string& app_dir) { return app_dir + "Voices\\"; }

LoadedVoicePack LoadVoicePack(FileSystem& files, const std::string& folder) {
  LoadedVoicePack loaded;
  VoicePack& pack = loaded.pack;
  pack.folder = folder;
  // A folder given with or without its trailing backslash yields the same clip paths.
  if (pack.folder.empty() || pack.folder.back() != '\\') pack.folder += '\\';
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    PackClip& clip = pack.clips[i];
    clip.path = pack.folder + std::string(kWords[i].word) + ".wav";
    const BoundedRead file = files.ReadUpTo(clip.path, kMaxClipBytes);
    std::string wrong = WhatIsWrong(file.status);
    if (wrong.empty()) {
      const Wave wave = ParseWave(file.bytes);
      wrong = WhatIsWrong(wave);
      clip.duration_ms = wave.duration_ms;
    }
    if (!wrong.empty()) {
      // Later clips are left unread.
      loaded.error = "Voice pack clip \"" + clip.path + "\" " + wrong;
      return loaded;
    }
  }
  return loaded;
}

int SlotTicks(int base_ticks, int clip_ms) {
  // Negative durations count as 0, and 0LL widens the sum so it cannot overflow int.
  const long long needed_ms = std::max(clip_ms, 0) + 0LL + kSlotGapMs;
  // Rounded up to whole 200 ms ticks, but never below the word's own slot: a needed 1050 ms gives
  // 6 ticks, kept only if base_ticks is smaller.
  return std::max(base_ticks, static_cast<int>((needed_ms + kTickMs - 1) / kTickMs));
}

}  // namespace zentick::voice
