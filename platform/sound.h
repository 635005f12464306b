// Plays a clip asynchronously: a sound resource of the program's own module,
// or a WAV file, at a volume of the program's own.
#pragma once

#include <string>

namespace zentick {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starting a sound stops the one still playing. `volume` is 1 to 100 and
  // changes no other program's volume nor the system's; at 100 the clip plays
  // as recorded. A name without a resource plays the system's default sound.
  // The result is not looked at by callers.
  virtual bool PlayResource(const std::string& name, int volume) = 0;
  virtual bool PlayFile(const std::string& path, int volume) = 0;
};

}  // namespace zentick
