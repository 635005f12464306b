// Small adapters over user32 and kernel32: clocks, timers, the desktop, the
// hot key and the error report.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/clock_source.h"
#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/hot_keys.h"
#include "platform/timer.h"
#include "win32/timer_window_host.h"
#include "win32/window_host.h"

namespace zentick::win32 {

inline HWND Hwnd(WindowId id) { return reinterpret_cast<HWND>(id); }
inline WindowId Id(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }

class Win32Clock : public ClockSource {
 public:
  DateTime LocalNow() override;
  DateTime UtcNow() override;
};

// A window timer of the timers' message-only window, so that it ticks whether
// or not the window it belongs to exists yet. Its ticks run inside the error
// boundary: an error ends that tick, is reported, and the timer goes on.
class Win32Timer : public Timer {
 public:
  explicit Win32Timer(TimerWindowHost& host);
  ~Win32Timer() override;
  Win32Timer(const Win32Timer&) = delete;
  Win32Timer& operator=(const Win32Timer&) = delete;
  void SetHandler(std::function<void()> on_tick) override { on_tick_ = std::move(on_tick); }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }
  void SetInterval(unsigned milliseconds) override;
  // The period it runs with: 0 while it is stopped.
  unsigned Period() const { return enabled_ ? interval_ : 0; }
  void Tick();

 private:
  TimerWindowHost& host_;
  UINT_PTR id_;
  bool enabled_ = false;
  unsigned interval_ = 1000;
  std::function<void()> on_tick_;
};

class Win32Desktop : public Desktop {
 public:
  explicit Win32Desktop(WindowHost& application) : application_(application) {}
  void SetParent(WindowId child, WindowId parent) override;
  void SetTopmost(WindowId window, bool topmost) override;
  WindowId FindProgMan() override;
  WindowId FirstChild(WindowId window) override;
  void HideApplicationWindow() override;

 private:
  WindowHost& application_;
};

class Win32HotKeys : public HotKeys {
 public:
  std::uint16_t AddAtom(const std::string& name) override;
  void DeleteAtom(std::uint16_t atom) override;
  bool Register(WindowId window, std::uint32_t id, unsigned modifiers, unsigned key) override;
  void Unregister(WindowId window, std::uint32_t id) override;
};

class Win32ErrorReport : public ErrorReport {
 public:
  explicit Win32ErrorReport(std::string title) : title_(std::move(title)) {}
  void Show(const std::string& message) override;
  // Tests count the reports instead of blocking on a message box.
  std::function<void(const std::string&)> intercept;

 private:
  std::string title_;
  // The report is modal and timers tick on inside it: the same error again
  // from a timer must not stack one box on another.
  std::string showing_;
};

}  // namespace zentick::win32
