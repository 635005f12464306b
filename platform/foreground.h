// What the shell and the window system say about the window in front, so that
// the clock can keep quiet over a film, a game or a slide show.
#pragma once

#include "platform/types.h"

namespace zentick {

struct ForegroundState {
  // The shell's own verdict on whether the user may be interrupted.
  enum class Shell {
    kAcceptsNotifications,
    kBusy,  // some program runs full screen
    kDirect3DFullScreen,
    kPresentationMode,
    kOther,  // locked, quiet time, or the shell could not say
  };
  Shell shell = Shell::kAcceptsNotifications;
  bool has_window = false;        // some window is in front
  bool desktop_or_shell = false;  // it is the desktop or one of the shell's desktop windows
  bool ours = false;              // it belongs to this process
  // Its client area on the screen: a maximised window's caption keeps it off
  // the monitor's top even where no taskbar is shown.
  Rect client;
  Rect monitor;  // the whole rectangle of the monitor it is on; empty if unknown
  friend bool operator==(const ForegroundState&, const ForegroundState&) = default;
};

class ForegroundWatch {
 public:
  virtual ~ForegroundWatch() = default;
  virtual ForegroundState Now() = 0;
};

}  // namespace zentick
