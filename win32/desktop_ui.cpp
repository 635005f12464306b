/*
 * Builds popup menus from a MenuModel and runs the shell's links, about box and main-window close
 * on the desktop windows. Tests can replace the menu choice, link opening and about display
 * through function members.
 */
#include "win32/desktop_ui.h"

#include <shellapi.h>

#include "win32/about_box_host.h"
#include "win32/handles.h"
#include "win32/modal.h"
#include "win32/utf16.h"

namespace zentick::win32 {

int Win32MenuPopper::Track(const MenuModel& model) {
  OwnedMenu menu(CreatePopupMenu());
  for (const MenuItem& item : model.items) {
    if (item.Separator()) {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu.get(), MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED),
                  static_cast<UINT_PTR>(item.command), Widen(item.caption).c_str());
    }
  }
  // A test's chooser gets the built menu before any owner window or cursor is needed.
  if (choose) return choose(menu.get());
  HWND owner = owner_.Handle();
  if (!owner) return 0;
  const Point at = CursorPos();
  // Without this a menu opened from the tray stays open when the user clicks elsewhere.
  SetForegroundWindow(owner);
  // TPM_RETURNCMD returns the chosen command, or 0 when the menu is dismissed, and TPM_NONOTIFY
  // sends no WM_COMMAND for it.
  const int chosen = static_cast<int>(TrackPopupMenu(
      menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  // Posting a message to the owner after the menu returns completes the foreground handling for
  // tray menus.
  PostMessageW(owner, WM_NULL, 0, 0);
  return chosen;
}

void Win32AppShell::OpenLink(const std::string& target) {
  if (on_link) {
    on_link(target);
    return;
  }
  ShellExecuteW(application_.Handle(), nullptr, Widen(target).c_str(), nullptr, nullptr,
                SW_SHOWNORMAL);
}

void Win32AppShell::ShowAboutModal() {
  // Asked again from the tray while it is open: the open one comes forward.
  if (open_about_) {
    BringForward(open_about_);
    return;
  }
  HWND face = face_.Handle();
  if (!face) return;
  AboutBoxHost about(face, *this, report_);
  open_about_ = about.Handle();
  // Clears open_about_ on every way out of this method, so a later call opens a fresh box.
  struct Forget {
    HWND& open;
    ~Forget() { open = nullptr; }
  } forget{open_about_};
  if (on_about_shown && open_about_) {
    ShowWindow(open_about_, SW_SHOW);
    UpdateWindow(open_about_);
    on_about_shown(open_about_);
  }
  RunModal(about.HandleIfCreated(), face);
}

void Win32AppShell::CloseMainWindow() {
  // A face window that was never created gets no message.
  if (HWND face = face_.HandleIfCreated()) PostMessageW(face, WM_CLOSE, 0, 0);
}

}  // namespace zentick::win32
