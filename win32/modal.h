// The one modal loop of the program's own windows (the about box, the
// settings dialog): dialog keys work, and the rest of the program waits.
#pragma once

#include <windows.h>

#include "platform/types.h"

namespace zentick::win32 {

// Shows `window` over `owner` and dispatches messages until it is hidden or
// destroyed. Every other window of the thread takes no mouse or keyboard
// input meanwhile, while timers and the hot key go on. Tab and Shift+Tab move
// the focus in tab order and Space presses the focused button. A quit
// request met here ends the loop and is passed on to the outer loop.
void RunModal(HWND window, HWND owner);

// The window bounds of a dialog of `client` size, centred on the work area of
// its owner's monitor.
Rect CentredOnOwnersMonitor(HWND owner, Size client, DWORD style, DWORD ex_style);

// Brings an open modal window to the front instead of opening another.
void BringForward(HWND window);

}  // namespace zentick::win32
