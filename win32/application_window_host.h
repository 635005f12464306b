// The hidden application window TApplication: never shown, it owns the face
// window, which keeps the clock off the taskbar, and the settings dialog.
#pragma once

#include <windows.h>

#include "win32/window_host.h"

namespace zentick::win32 {

class ApplicationWindowHost : public WindowHost {
 public:
  explicit ApplicationWindowHost(ErrorReport& report);

 protected:
  bool OnMessage(UINT, WPARAM, LPARAM, LRESULT&) override { return false; }
};

}  // namespace zentick::win32
