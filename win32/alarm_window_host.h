// The window an alarm rings in: a small topmost tool window beside the main
// clock, on standard controls at the DPI of the clock's monitor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/alarm_window.h"
#include "platform/monitors.h"
#include "win32/handles.h"
#include "win32/window_host.h"

namespace zentick::win32 {

enum AlarmWindowControl : int {
  kIdAlarmTime = 300,
  kIdAlarmDismiss = IDCANCEL,  // Esc presses it
  kIdAlarmSnooze = 301,
  kIdRingingLabel = 310,  // the first label's; the next ones follow
};

// Where a window of `size` goes beside `clock`: below it, else above, else to
// its right, else to its left, the first that fits whole in the work area of
// the monitor `clock` stands on; lined up with `clock` and kept inside that work
// area along the other axis. Where none fits, below it, moved inside the work
// area.
Rect AlarmWindowPlace(const std::vector<MonitorInfo>& monitors, const Rect& clock, Size size);

class Win32AlarmWindow : public AlarmWindow, private WindowHost {
 public:
  Win32AlarmWindow(Monitors& monitors, ErrorReport& report);
  ~Win32AlarmWindow() override;

  void Show(const std::vector<std::string>& labels, const std::string& time,
            const Rect& clock) override;
  void Hide() override;
  bool Shown() override;

  // For tests: the window (null before the first Show) and its DPI.
  HWND Handle() { return HandleIfCreated(); }
  int Dpi() const { return dpi_; }

 protected:
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void Created() override;
  // Fonts, places and the client size at dpi_.
  void Layout();
  void Answer(bool snooze);

  Monitors& monitors_;
  int dpi_ = 96;
  std::wstring time_;
  std::vector<std::wstring> labels_;
  OwnedFont time_font_, label_font_, button_font_;
  std::vector<HWND> label_controls_;
};

}  // namespace zentick::win32
