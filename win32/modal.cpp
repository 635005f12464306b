/*
 * Runs a nested message loop for one program window. While it runs, every other enabled top-level
 * window of the thread is disabled, and afterwards those windows are enabled again. Also centres a
 * dialog on its owner's monitor and raises an open one.
 */
#include "win32/modal.h"

#include <vector>

namespace zentick::win32 {
namespace {

// The thread's top-level windows that take input now, but for `except`.
std::vector<HWND> EnabledThreadWindows(HWND except) {
  // The struct carries both the excluded window and the result through the single LPARAM. A lambda
  // without captures converts to the callback type.
  struct Found {
    HWND except;
    std::vector<HWND> windows;
  } found{except, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lp);
        // Only windows enabled now are collected, so RunModal later enables just the ones it
        // disabled.
        if (h != f->except && IsWindowEnabled(h)) f->windows.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

}  // namespace

Rect CentredOnOwnersMonitor(HWND owner, Size client, DWORD style, DWORD ex_style) {
  RECT r{0, 0, client.width, client.height};
  // Turns the client size into a full window size for these styles.
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &mi);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Centres the window in the work area: with a work area from 0 to 1920 and w 400, x = (0 + 1920
  // - 400) / 2 = 760.
  const int x = (mi.rcWork.left + mi.rcWork.right - w) / 2;
  const int y = (mi.rcWork.top + mi.rcWork.bottom - h) / 2;
  return Rect{x, y, x + w, y + h};
}

void RunModal(HWND window, HWND owner) {
  if (!window) return;
  // Owned, it stays above the clock and goes with it at exit.
  if (owner && GetWindow(window, GW_OWNER) != owner) {
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }
  const std::vector<HWND> disabled = EnabledThreadWindows(window);
  for (HWND h : disabled) EnableWindow(h, FALSE);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG msg;
  while (IsWindow(window) && IsWindowVisible(window)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on error. The quit is posted again so the outer
    // loop also ends; an error only leaves this loop.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  for (HWND h : disabled) {
    // A disabled window may have been destroyed while the loop ran.
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
}

void BringForward(HWND window) {
  if (!window || !IsWindow(window)) return;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(window);
}

}  // namespace zentick::win32
