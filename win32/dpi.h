// The screen's pixels per inch: layouts are designed at 96 and scaled by it.
#pragma once

#include <windows.h>

#include "platform/types.h"

namespace zentick::win32 {

int ScreenDpi();

inline int ScaleBy(int dpi, int design) { return MulDiv(design, dpi, 96); }

inline Rect ScaleBy(int dpi, const Rect& r) {
  return Rect{ScaleBy(dpi, r.left), ScaleBy(dpi, r.top), ScaleBy(dpi, r.right),
              ScaleBy(dpi, r.bottom)};
}

inline Size ScaleBy(int dpi, Size s) { return Size{ScaleBy(dpi, s.width), ScaleBy(dpi, s.height)}; }

}  // namespace zentick::win32
