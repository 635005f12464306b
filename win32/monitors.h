// The monitors as the system lists them, each with its own DPI.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/monitors.h"

namespace zentick::win32 {

// GetDpiForMonitor, which shcore.dll has from Windows 8.1 on; its second
// argument is a MONITOR_DPI_TYPE, which headers for older systems lack.
using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
inline constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// shcore.dll's GetDpiForMonitor, looked up on first use and only in the system
// folder; null where the system has none.
DpiForMonitor SystemDpiForMonitor();

class Win32Monitors : public Monitors {
 public:
  // Each monitor's effective DPI from GetDpiForMonitor; where it is missing or
  // fails, the screen's LOGPIXELSX, the one DPI of older systems.
  std::vector<MonitorInfo> List() override;
  // Tests put another query here (one that fails, or answers otherwise);
  // null uses the system's.
  DpiForMonitor dpi_for_monitor = nullptr;
};

}  // namespace zentick::win32
