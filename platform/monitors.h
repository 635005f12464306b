// The monitors of the desktop, each with its own pixels per inch: a 96-DPI and
// a 144-DPI monitor can stand side by side, and the clock is drawn at the DPI
// of the one it stands on.
#pragma once

#include <vector>

#include "platform/types.h"

namespace zentick {

struct MonitorInfo {
  Rect bounds;     // the whole monitor, in desktop coordinates (left of the primary is negative)
  Rect work_area;  // the part not taken by the taskbar and docked bars
  int dpi = 96;    // always positive
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

class Monitors {
 public:
  virtual ~Monitors() = default;
  // Every monitor as the system lists them now; read fresh at each call,
  // since monitors come and go and change their DPI.
  virtual std::vector<MonitorInfo> List() = 0;
};

}  // namespace zentick
