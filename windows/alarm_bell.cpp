/*
 * Passes each minute reading to the alarm rule and acts on its answer; the window's dismiss and
 * snooze buttons call back into the rule.
 */
#include "windows/alarm_bell.h"

#include <cstdio>

namespace zentick {

AlarmBell::AlarmBell(const Ports& ports) : p_(ports) {
  p_.window.on_dismiss = [this] { p_.rule.Dismiss(); };
  p_.window.on_snooze = [this] { p_.rule.Snooze(p_.clock.LocalNow()); };
}

void AlarmBell::Tick(const DateTime& now) {
  const AlarmAction action = p_.rule.Tick(now);
  switch (action.kind) {
    case AlarmAction::Kind::kSound: {
      p_.voice.SpeakAlarm();
      char time[8];
      // The % 100 keeps each field to two digits, so the five characters and the terminator always
      // fit the eight-byte buffer.
      std::snprintf(time, sizeof time, "%02d:%02d", now.hour % 100, now.minute % 100);
      p_.window.Show(action.labels, time, p_.main_face.Bounds());
      break;
    }
    case AlarmAction::Kind::kStop:
      p_.window.Hide();
      break;
    case AlarmAction::Kind::kNothing:
      break;
  }
}

}  // namespace zentick
