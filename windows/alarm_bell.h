// The alarms at work: each reading of the minute check goes through the rule,
// a ringing is heard and shown beside the main clock, and the user's answer
// goes back to the rule.
#pragma once

#include "alarms/alarm_clock.h"
#include "platform/alarm_window.h"
#include "platform/clock_source.h"
#include "platform/window.h"
#include "voice/announcer.h"

namespace zentick {

class AlarmBell {
 public:
  struct Ports {
    AlarmClock& rule;
    AlarmWindow& window;
    voice::Announcer& voice;
    Window& main_face;  // the window stands beside it
    ClockSource& clock;
  };
  explicit AlarmBell(const Ports& ports);
  AlarmBell(const AlarmBell&) = delete;
  AlarmBell& operator=(const AlarmBell&) = delete;

  // A reading of the minute check.
  void Tick(const DateTime& now);
  // The system's time or zone changed: looked at now, not at the next tick.
  void TimeChanged() { Tick(p_.clock.LocalNow()); }

 private:
  Ports p_;
};

}  // namespace zentick
