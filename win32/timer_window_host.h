// The message-only window the program's timers tick on: they tick whether or
// not the window they belong to exists yet, and each tick, a WM_TIMER of this
// window, runs inside the one error boundary.
#pragma once

#include <windows.h>

#include <map>

#include "win32/window_host.h"

namespace zentick::win32 {

class Win32Timer;

class TimerWindowHost : public WindowHost {
 public:
  explicit TimerWindowHost(ErrorReport& report);
  ~TimerWindowHost() override;

  // A timer joins with an id of its own and leaves before it goes.
  UINT_PTR Join(Win32Timer& timer);
  void Leave(UINT_PTR id);
  // Starts timer `id` anew with this period; 0 stops it. Timers set before
  // the window is made (by the first Id()) start when it is.
  void Set(UINT_PTR id, unsigned milliseconds);

 protected:
  HWND Owner() override { return HWND_MESSAGE; }
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  std::map<UINT_PTR, Win32Timer*> timers_;
  UINT_PTR next_id_ = 1;
};

}  // namespace zentick::win32
