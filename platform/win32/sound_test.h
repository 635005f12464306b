// The sound test's file-open dialog and asynchronous playing of the chosen file.
#pragma once

#include <windows.h>

#include "platform/sound_test.h"

namespace zentick::win32 {

// "Name|pattern|Name|pattern" -> the NUL-separated, double-NUL-ended form.
std::wstring OpenFileFilter(const std::string& filter);

class Win32SoundTest : public SoundTest {
 public:
  // The dialog's owner is read when it opens, so the host can set it late.
  explicit Win32SoundTest(HWND owner = nullptr) : owner(owner) {}
  std::optional<std::string> PickFile(const std::string& filter) override;
  void PlayFile(const std::string& path) override;
  HWND owner;
};

}  // namespace zentick::win32
