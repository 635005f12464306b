/*
 * Hands each Win32Timer an id in a map and drives it through system timers on the message-only
 * window. Set restarts a timer only once the window exists, and Created then starts every joined
 * timer at its Period. OnMessage sends each WM_TIMER to the timer its id names and ignores ids
 * that are no longer joined.
 */
#include "win32/timer_window_host.h"

#include "win32/system.h"

namespace zentick::win32 {

TimerWindowHost::TimerWindowHost(ErrorReport& report)
    : WindowHost({L"ZentickTimers", L"", 0, 0, Rect{}}, report) {}

// Its timers go with the window, before the map they tick through.
TimerWindowHost::~TimerWindowHost() { DestroyQuietly(); }

UINT_PTR TimerWindowHost::Join(Win32Timer& timer) {
  const UINT_PTR id = next_id_++;
  timers_[id] = &timer;
  return id;
}

void TimerWindowHost::Leave(UINT_PTR id) {
  // The timer is killed before its entry is erased, so no later tick reaches a timer that has
  // left.
  Set(id, 0);
  timers_.erase(id);
}

void TimerWindowHost::Set(UINT_PTR id, unsigned milliseconds) {
  HWND h = HandleIfCreated();
  if (!h) return;
  KillTimer(h, id);
  if (milliseconds > 0) SetTimer(h, id, milliseconds, nullptr);
}

void TimerWindowHost::Created() {
  for (const auto& [id, timer] : timers_) Set(id, timer->Period());
}

bool TimerWindowHost::OnMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (msg != WM_TIMER) return false;
  if (auto it = timers_.find(static_cast<UINT_PTR>(wp)); it != timers_.end()) it->second->Tick();
  result = 0;
  return true;
}

}  // namespace zentick::win32
