// Which monitor a window stands on, at what DPI it is drawn, and where it goes
// when its monitor is gone. The list is what the Monitors port gives, in its
// order; the rules read nothing else.
#pragma once

#include <vector>

#include "platform/monitors.h"
#include "platform/types.h"

namespace zentick {

inline constexpr int kDefaultDpi = 96;

// A window without area (a face before its skin is read) still has a place:
// every rule below takes it as one pixel at its top-left corner.

// The monitor the window belongs to: the one whose bounds it overlaps most,
// the first listed on a tie. On none, the nearest: the least straight-line
// distance between the window's rectangle and the monitor's bounds, the first
// listed on a tie. An empty list gives a monitor with empty rectangles at
// kDefaultDpi.
MonitorInfo MonitorOf(const std::vector<MonitorInfo>& monitors, const Rect& window);

// Whether some pixel of the window lies within some monitor's bounds (a window
// on the taskbar is on its monitor; one that only touches an edge is not).
bool OnAMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window);

// The DPI the window is drawn at: that of MonitorOf.
int DpiOf(const std::vector<MonitorInfo>& monitors, const Rect& window);

// Where the window's top-left corner goes: unchanged while it lies on some
// monitor (or no monitor is known); otherwise moved the least that puts the
// whole window inside the nearest monitor's work area, its left and top edges
// inside when it is wider or taller than the work area.
Point PlaceOnAMonitor(const std::vector<MonitorInfo>& monitors, const Rect& window);

// The window's rectangle at `size` around the centre of `old`, for a change of
// DPI that resizes it. In integers, rounding down: the centre is
// old.left + old width / 2, the new left is centre - size.width / 2, and
// likewise down the page; an odd pixel goes to the right and bottom.
Rect KeepCentre(const Rect& old, Size size);

}  // namespace zentick
