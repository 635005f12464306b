// The window in front and the shell's notification state, read fresh at each
// question (a handful of calls, asked at most once a minute).
#pragma once

#include "platform/foreground.h"

namespace zentick::win32 {

class Win32ForegroundWatch : public ForegroundWatch {
 public:
  ForegroundState Now() override;
};

}  // namespace zentick::win32
