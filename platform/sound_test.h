// The settings dialog's sound test: choose an audio file and hear it.
#pragma once

#include <optional>
#include <string>

namespace zentick {

class SoundTest {
 public:
  virtual ~SoundTest() = default;
  // The file-open dialog; `filter` is "Name|pattern|Name|pattern". nullopt
  // when the user cancels.
  virtual std::optional<std::string> PickFile(const std::string& filter) = 0;
  // Starts the file playing and returns at once; the result is not looked at.
  virtual void PlayFile(const std::string& path) = 0;
};

}  // namespace zentick
