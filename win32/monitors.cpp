#include "win32/monitors.h"

#include "win32/dpi.h"

namespace zentick::win32 {
namespace {

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
  return TRUE;
}

// 0 when the query is missing or fails; an answer no screen could give counts
// as a failure too, rather than reaching every layout as a scale.
int EffectiveDpi(DpiForMonitor query, HMONITOR monitor) {
  UINT x = 0, y = 0;
  if (!query || FAILED(query(monitor, kEffectiveDpi, &x, &y))) return 0;
  return x > 0 && x <= 4800 ? static_cast<int>(x) : 0;
}

}  // namespace

DpiForMonitor SystemDpiForMonitor() {
  // Not linked: the program starts on systems without shcore.dll. Only the
  // system folder is searched, so a shcore.dll laid beside the exe is never
  // loaded. The library stays loaded for the rest of the process.
  static const DpiForMonitor query = [] {
    HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    FARPROC proc = shcore ? GetProcAddress(shcore, "GetDpiForMonitor") : nullptr;
    return reinterpret_cast<DpiForMonitor>(reinterpret_cast<void*>(proc));
  }();
  return query;
}

std::vector<MonitorInfo> Win32Monitors::List() {
  std::vector<HMONITOR> handles;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&handles));
  const DpiForMonitor query = dpi_for_monitor ? dpi_for_monitor : SystemDpiForMonitor();
  int screen_dpi = 0;  // read once, and only when some monitor needs it
  std::vector<MonitorInfo> list;
  for (HMONITOR handle : handles) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // A monitor unplugged since the enumeration has no information.
    if (!GetMonitorInfoW(handle, &mi)) continue;
    int dpi = EffectiveDpi(query, handle);
    if (!dpi) {
      if (!screen_dpi) screen_dpi = ScreenDpi();
      dpi = screen_dpi;
    }
    list.push_back(MonitorInfo{ToRect(mi.rcMonitor), ToRect(mi.rcWork), dpi});
  }
  return list;
}

}  // namespace zentick::win32
