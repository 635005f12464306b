// Whether another program has the screen to itself, when the periodic
// announcement keeps quiet.
#pragma once

#include "platform/foreground.h"

namespace zentick::voice {

// Either the shell says so (busy, full-screen Direct3D, presentation mode), or
// the client area of the window in front, neither the desktop nor one of ours,
// covers its whole monitor. A maximised window does not count: its caption is
// on the monitor, and usually so is the taskbar.
// Both, because some systems (Wine among them) always report the shell as
// accepting notifications.
bool IsFullScreen(const ForegroundState& state);

}  // namespace zentick::voice
