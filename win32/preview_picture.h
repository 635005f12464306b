// The settings dialog's skin preview Img: the model's premultiplied picture
// at its own size from the top-left corner, its alpha over the page, kept as
// a bitmap until the model has another picture.
#pragma once

#include <windows.h>

#include "platform/face_surface.h"
#include "win32/handles.h"

namespace zentick::win32 {

class PreviewPicture {
 public:
  // Whether the picture with this serial is not the one drawn last.
  bool Stale(unsigned serial) const { return serial != serial_; }
  void Draw(HDC dc, const PremultipliedImage& picture, unsigned serial);

 private:
  OwnedBitmap bitmap_;
  Size size_;
  unsigned serial_ = 0;
};

}  // namespace zentick::win32
