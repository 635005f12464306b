// The composition root: every adapter and behaviour object of one running
// clock, wired together, and the main program's order.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace zentick::win32 {

class Program {
 public:
  // `exe_path` names the program's own file; tests point it into a temporary folder.
  explicit Program(std::string exe_path);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Brings the clock up: the timers, the clock control's form, then the face
  // window's creation handler, which brings up the hands window and reads
  // every choice; then the minute check starts.
  void Start();
  // Shows the face window, then the clocks for other time zones, and
  // dispatches messages until the face closes.
  int Run();
  // Shows what Run shows first, without the loop (for tests that pump themselves).
  void ShowFace();
  // The clocks for other time zones where they were stored, once the main
  // clock is on the screen: a report of those that cannot open does not
  // hold the main clock back.
  void OpenZoneClocks();
  // Alarm sections that do not count (malformed, past the twentieth), told
  // once, after the main clock is on the screen; the sections stay as they are.
  void ReportStoredAlarms();

  HWND Application() const;
  HWND Face() const;
  HWND Hands() const;

  struct Parts;
  Parts& parts() { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

std::string ExecutablePath();

}  // namespace zentick::win32
