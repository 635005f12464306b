#include "win32/sound_player.h"

#include <mmsystem.h>

#include <string_view>
#include <utility>

#include "voice/voice_pack.h"
#include "voice/wave.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

std::string_view ResourceBytes(const std::string& name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, Widen(name).c_str(), L"WAVE");
  HGLOBAL data = res ? LoadResource(module, res) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, res)};
}

}  // namespace

// The sound still playing reads from the image: it is stopped first.
Win32Sound::~Win32Sound() {
  if (!playing_.empty()) PlaySoundW(nullptr, nullptr, 0);
}

bool Win32Sound::PlayResource(const std::string& name, int volume) {
  const std::string_view bytes = volume < 100 ? ResourceBytes(name) : std::string_view();
  if (bytes.empty()) {
    // As recorded, or the system's default sound for a name without a clip.
    const bool started =
        PlaySoundW(Widen(name).c_str(), GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
    playing_.clear();
    return started;
  }
  return PlayImage(voice::ScaledPcm(voice::ParseWave(bytes), bytes, volume));
}

bool Win32Sound::PlayFile(const std::string& path, int volume) {
  BoundedRead file = files_.ReadUpTo(path, voice::kMaxClipBytes);
  const voice::Wave wave = voice::ParseWave(file.bytes);
  if (file.status != ReadStatus::kRead || !wave.ok()) return false;
  // Played from our own PCM copy at any volume: a file's own header (a custom
  // ADPCM table, a wrong byte rate) is not left for the system's codecs to judge.
  return PlayImage(voice::ScaledPcm(wave, file.bytes, volume));
}

bool Win32Sound::PlayImage(std::string image) {
  if (image.empty()) return false;
  // The image playing now is kept until the new sound has stopped it.
  std::string previous = std::exchange(playing_, std::move(image));
  return PlaySoundW(reinterpret_cast<LPCWSTR>(playing_.data()), nullptr,
                    SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace zentick::win32
