#include "win32/foreground_watch.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace zentick::win32 {
namespace {

ForegroundState::Shell ShellState() {
  using Shell = ForegroundState::Shell;
  QUERY_USER_NOTIFICATION_STATE state{};
  if (FAILED(SHQueryUserNotificationState(&state))) return Shell::kOther;
  switch (state) {
    case QUNS_ACCEPTS_NOTIFICATIONS:
      return Shell::kAcceptsNotifications;
    case QUNS_BUSY:
      return Shell::kBusy;
    case QUNS_RUNNING_D3D_FULL_SCREEN:
      return Shell::kDirect3DFullScreen;
    case QUNS_PRESENTATION_MODE:
      return Shell::kPresentationMode;
    default:
      return Shell::kOther;
  }
}

// The desktop itself, the shell's window, and the windows Explorer draws the
// desktop's icons and wallpaper in: all cover the monitor and none is a film.
bool IsDesktopOrShell(HWND window) {
  if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
  wchar_t name[16] = {};
  if (!GetClassNameW(window, name, 16)) return false;
  // Class names compare without regard to case.
  return lstrcmpiW(name, L"Progman") == 0 || lstrcmpiW(name, L"WorkerW") == 0;
}

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

ForegroundState Win32ForegroundWatch::Now() {
  ForegroundState s;
  s.shell = ShellState();
  HWND front = GetForegroundWindow();
  if (!front) return s;  // between windows, e.g. just after the front one closed
  s.has_window = true;
  s.desktop_or_shell = IsDesktopOrShell(front);
  DWORD process = 0;
  GetWindowThreadProcessId(front, &process);
  s.ours = process == GetCurrentProcessId();
  RECT r{};
  if (GetClientRect(front, &r)) {
    // Both corners at once, so that a mirrored window's rectangle stays ordered.
    MapWindowPoints(front, nullptr, reinterpret_cast<POINT*>(&r), 2);
    s.client = ToRect(r);
  }
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (GetMonitorInfoW(MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST), &mi)) {
    s.monitor = ToRect(mi.rcMonitor);
  }
  return s;
}

}  // namespace zentick::win32
