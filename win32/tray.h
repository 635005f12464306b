// The notification-area icon of the face window.
#pragma once

#include <windows.h>

#include "platform/tray_icon.h"
#include "win32/handles.h"
#include "win32/window_host.h"

namespace zentick::win32 {

inline constexpr UINT kTrayCallback = WM_APP + 1;

class Win32Tray : public TrayIcon {
 public:
  // The program's icon at the small icon size is loaded when first shown.
  explicit Win32Tray(WindowHost& owner) : owner_(owner) {}
  ~Win32Tray() override { SetVisible(false); }
  Win32Tray(const Win32Tray&) = delete;
  Win32Tray& operator=(const Win32Tray&) = delete;
  void SetVisible(bool visible) override;
  bool Visible() const override { return visible_; }
  // A message of the owner window that is not the owner's own: true when it
  // was the shell's "TaskbarCreated" (Explorer restarted, its notification
  // area is new and empty), after which the icon is there again.
  bool OnOwnerMessage(UINT msg);
  // What the notification area shows; none before it was first shown.
  HICON Icon() const { return icon_.get(); }

 private:
  bool Add();
  WindowHost& owner_;
  OwnedIcon icon_;
  UINT taskbar_created_ = 0;
  bool visible_ = false;
  // The shell knows an icon by the window it was added with: it is deleted
  // under that one, whatever has become of the window since.
  HWND added_with_ = nullptr;
};

}  // namespace zentick::win32
