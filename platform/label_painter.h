// A line of text drawn to lie on the desktop: readable over any picture.
#pragma once

#include <string>

#include "platform/face_surface.h"

namespace zentick {

class LabelPainter {
 public:
  virtual ~LabelPainter() = default;
  // `utf8` in the system's UI font at `dpi`, premultiplied; empty for no text.
  virtual PremultipliedImage Paint(const std::string& utf8, int dpi) = 0;
};

}  // namespace zentick
