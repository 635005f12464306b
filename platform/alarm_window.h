// The small window an alarm rings in: the time, the labels of the alarms
// ringing together, and two buttons, 关闭 and 稍后提醒.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace zentick {

class AlarmWindow {
 public:
  virtual ~AlarmWindow() = default;
  // Shows the window beside `clock` (the main clock's rectangle), or updates
  // the one already shown. `labels` are UTF-8, one line each; an empty one
  // shows as "闹钟". `time` is "HH:MM". It does not take the keyboard from
  // the program the user is in.
  virtual void Show(const std::vector<std::string>& labels, const std::string& time,
                    const Rect& clock) = 0;
  // Hides it without running either callback (the rule's own five minutes ran out).
  virtual void Hide() = 0;
  virtual bool Shown() = 0;

  // Set by whoever rings the alarms. Members rather than constructor
  // arguments: the ringing rule is made after the window it is given, so it
  // could not hand them to the window's constructor. The window hides itself
  // before it runs one, so a callback may show it again.
  std::function<void()> on_dismiss;  // 关闭, Esc or the close box
  std::function<void()> on_snooze;   // 稍后提醒
};

}  // namespace zentick
