/*
 * Keeps the program's icon in the notification area under the owner window. On first use, Add
 * loads the icon and registers the TaskbarCreated message, then adds the icon with the tray
 * callback. SetVisible adds or deletes the icon, and OnOwnerMessage adds it again after Explorer
 * restarts.
 */
#include "win32/tray.h"

#include <shellapi.h>

namespace zentick::win32 {
namespace {

NOTIFYICONDATAW Data(HWND owner) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof(d);
  d.hWnd = owner;
  // The icon's id under its window: adding and deleting both use 1, so they name the same icon.
  d.uID = 1;
  return d;
}

}  // namespace

bool Win32Tray::Add() {
  HWND owner = owner_.Handle();
  if (!owner) return false;  // the face has gone: the program is ending
  if (!icon_) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    icon_.Reset(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconId),
                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    // Explorer broadcasts it when it starts again with an empty notification area.
    taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
  }
  NOTIFYICONDATAW d = Data(owner);
  d.uFlags = NIF_MESSAGE | NIF_ICON;
  d.uCallbackMessage = kTrayCallback;
  d.hIcon = icon_.get();
  added_with_ = owner;
  return Shell_NotifyIconW(NIM_ADD, &d) != FALSE;
}

void Win32Tray::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    Add();
  } else if (added_with_) {
    NOTIFYICONDATAW d = Data(added_with_);
    Shell_NotifyIconW(NIM_DELETE, &d);
    added_with_ = nullptr;
  }
}

bool Win32Tray::OnOwnerMessage(UINT msg) {
  // taskbar_created_ stays 0 until the first Add, or if registration failed, so no message is
  // taken for it then.
  if (msg != taskbar_created_ || taskbar_created_ == 0) return false;
  if (visible_) Add();
  return true;
}

}  // namespace zentick::win32
