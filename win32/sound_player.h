// The clips played through the system's sound: a resource as recorded at full
// volume, anything else (a lower volume, a voice pack's file) from a PCM copy
// in memory scaled to the volume, so no other program's volume changes.
#pragma once

#include <windows.h>

#include <string>

#include "platform/file_system.h"
#include "platform/sound.h"

namespace zentick::win32 {

class Win32Sound : public SoundPlayer {
 public:
  explicit Win32Sound(FileSystem& files) : files_(files) {}
  ~Win32Sound() override;
  Win32Sound(const Win32Sound&) = delete;
  Win32Sound& operator=(const Win32Sound&) = delete;
  bool PlayResource(const std::string& name, int volume) override;
  bool PlayFile(const std::string& path, int volume) override;

 private:
  // Starts the WAV image, kept here while it may be playing.
  bool PlayImage(std::string image);

  FileSystem& files_;
  std::string playing_;
};

}  // namespace zentick::win32
