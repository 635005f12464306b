/*
 * Reads the screen's horizontal DPI, and uses 96 when the device reports none.
 */
#include "win32/dpi.h"

#include "win32/handles.h"

namespace zentick::win32 {

int ScreenDpi() {
  WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
  return dpi > 0 ? dpi : 96;
}

}  // namespace zentick::win32
