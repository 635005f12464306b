// The hidden application window TApplication: never shown, it owns the face
// window, which keeps the clock off the taskbar, and the settings dialog.
#pragma once

#include <windows.h>

#include <functional>

#include "win32/window_host.h"

namespace zentick::win32 {

class ApplicationWindowHost : public WindowHost {
 public:
  explicit ApplicationWindowHost(ErrorReport& report);
  // The system's time or time zone has changed (WM_TIMECHANGE, sent to every
  // top-level window).
  std::function<void()> on_time_change;

 protected:
  bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
    if (msg != WM_TIMECHANGE || !on_time_change) return false;
    on_time_change();
    result = 0;
    return true;
  }
};

}  // namespace zentick::win32
