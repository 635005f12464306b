// The sound test's file-open dialog and asynchronous playing of the chosen file.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/sound_test.h"

namespace zentick::win32 {

// "Name|pattern|Name|pattern" -> the NUL-separated, double-NUL-ended form.
std::wstring OpenFileFilter(const std::string& filter);

class Win32SoundTest : public SoundTest {
 public:
  // The file dialog's owner, asked for when it opens: the settings dialog
  // that owns it is made only when it is first shown.
  explicit Win32SoundTest(std::function<HWND()> owner = {}) : owner_(std::move(owner)) {}
  std::optional<std::string> PickFile(const std::string& filter) override;
  void PlayFile(const std::string& path) override;

 private:
  std::function<HWND()> owner_;
};

}  // namespace zentick::win32
