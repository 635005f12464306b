// The face window TAlphaClock on the desktop: its messages become calls on
// FaceWindow.
#pragma once

#include <windows.h>

#include "win32/tray.h"
#include "win32/window_host.h"
#include "windows/face_window.h"

namespace zentick::win32 {

class FaceWindowHost : public WindowHost {
 public:
  // `application` owns the face window, which keeps the clock off the taskbar.
  FaceWindowHost(WindowHost& application, FaceWindow& face, Win32Tray& tray, ErrorReport& report);

 protected:
  HWND Owner() override { return application_.Handle(); }
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  bool Press(FaceWindow::Button button);
  bool Release(FaceWindow::Button button, WPARAM keys);

  WindowHost& application_;
  FaceWindow& face_;
  Win32Tray& tray_;
};

}  // namespace zentick::win32
