/*
 * Draws a premultiplied picture by alpha-blending it from a DIB section, which is rebuilt only
 * when the caller's serial differs from the last one drawn.
 */
#include "win32/preview_picture.h"

#include <cstring>

namespace zentick::win32 {

void PreviewPicture::Draw(HDC dc, const PremultipliedImage& picture, unsigned serial) {
  if (Stale(serial)) {
    serial_ = serial;
    bitmap_.Reset();
    size_ = Size{};
    // An empty picture still records its serial but leaves bitmap_ empty, so nothing is drawn
    // until the serial changes.
    if (picture.width > 0 && picture.height > 0) {
      BITMAPINFO bi = TopDownDib32(picture.width, picture.height);
      void* bits = nullptr;
      bitmap_.Reset(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
      if (bits) {
        // Four bytes per pixel, matching the 32-bit DIB. size_ is set only when the section gave
        // bits to copy into.
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
        size_ = Size{picture.width, picture.height};
      }
    }
  }
  if (!bitmap_) return;
  OwnedDc memory(CreateCompatibleDC(dc));
  Selection selected(memory.get(), bitmap_.get());
  // Per-pixel alpha with full constant alpha, so the source is taken as already premultiplied.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 0, 0, size_.width, size_.height, memory.get(), 0, 0, size_.width, size_.height,
             blend);
}

}  // namespace zentick::win32
