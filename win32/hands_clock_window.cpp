/*
 * Draws the clock control's pictures into the hands window and keeps that window's shape. Blit
 * keeps shown_, a full copy of the last picture sent, and sends only the rectangle that differs
 * from it. SetRegion and MarkStale set stale_, so the next Blit sends the whole picture. SetRegion
 * only records the shape until the window exists; ApplyPendingRegion applies it once a handle is
 * there.
 */
#include "win32/hands_clock_window.h"

#include <algorithm>
#include <string_view>

#include "clock/dib.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {

void HandsClockWindow::Blit(const PixelView& picture) {
  HWND hwnd = hands_.HandleIfCreated();
  if (!hwnd || picture.width <= 0 || picture.height <= 0 || !picture.pixels) return;
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  Rect changed{0, 0, picture.width, picture.height};
  // The comparison runs only when shown_ is current and has the same width and pixel count, for
  // example 104 x 19 = 1976 pixels. Otherwise the whole picture is taken as changed.
  if (!stale_ && shown_width_ == picture.width && shown_.size() == count) {
    changed = clock::ChangedBounds(shown_.data(), picture.pixels, picture.width, picture.height);
    // An empty rectangle from clock::ChangedBounds means the window already shows this picture, so
    // nothing is drawn.
    if (changed.Width() <= 0) return;
  } else {
    // After a resize or a stale mark, shown_ gets its new size here and the copy loop below fills
    // all of it.
    shown_.resize(count);
    shown_width_ = picture.width;
    stale_ = false;
  }
  // Only the changed part goes to the screen, from a copy of its own: under
  // Wine every copy costs in proportion to the pixels it carries.
  const auto w = static_cast<std::size_t>(changed.Width());
  part_.resize(w * static_cast<std::size_t>(changed.Height()));
  for (int y = changed.top; y < changed.bottom; ++y) {
    // Offset of the row's first changed pixel in the full picture. For width 104, left 10 and y 3:
    // 3 * 104 + 10 = 322. part_ packs the same pixels at w per row.
    const std::size_t at = static_cast<std::size_t>(y) * picture.width + changed.left;
    std::copy_n(picture.pixels + at, w, shown_.begin() + at);
    std::copy_n(picture.pixels + at, w, part_.begin() + (y - changed.top) * w);
  }
  // The DIB describes part_ alone, top row first, so scan 0 of the data is the rectangle's top row
  // at changed.top.
  BITMAPINFO bi = TopDownDib32(changed.Width(), changed.Height());
  WindowDc dc(hwnd);
  SetDIBitsToDevice(dc.get(), changed.left, changed.top, static_cast<DWORD>(changed.Width()),
                    static_cast<DWORD>(changed.Height()), 0, 0, 0,
                    static_cast<UINT>(changed.Height()), part_.data(), &bi, DIB_RGB_COLORS);
}

void HandsClockWindow::SetRegion(WindowShape shape, int width, int height, int round_x,
                                 int round_y) {
  has_region_ = true;
  shape_ = shape;
  width_ = width;
  height_ = height;
  round_x_ = round_x;
  round_y_ = round_y;
  ApplyPendingRegion();
}

void HandsClockWindow::ApplyPendingRegion() {
  HWND hwnd = hands_.HandleIfCreated();
  if (!hwnd || !has_region_) return;
  OwnedRegion rgn;
  switch (shape_) {
    case WindowShape::kEllipse:
      rgn.Reset(CreateEllipticRgn(0, 0, width_, height_));
      break;
    case WindowShape::kRoundRect:
      rgn.Reset(CreateRoundRectRgn(0, 0, width_, height_, round_x_, round_y_));
      break;
    case WindowShape::kRectangle:
      rgn.Reset(CreateRectRgn(0, 0, width_, height_));
      break;
  }
  // The window's shape has changed, so the next Blit sends the full picture instead of a
  // difference from shown_.
  stale_ = true;
  // The window owns the region once it has taken it.
  if (rgn && SetWindowRgn(hwnd, rgn.get(), TRUE)) rgn.Release();
}

void HandsClockWindow::ShowInfoBox(const std::string& text, const std::string& caption) {
  MessageBoxW(hands_.HandleIfCreated(), Widen(text).c_str(), Widen(caption).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

clock::Raster LoadBuiltInPicture() {
  HMODULE module = GetModuleHandleW(nullptr);
  // The type argument 2 is the bitmap resource type. A missing resource, one that fails to load,
  // or a failed decode all give an empty Raster.
  HRSRC res = FindResourceW(module, L"BMPCLOCK", MAKEINTRESOURCEW(2));  // RT_BITMAP
  if (!res) return {};
  HGLOBAL data = LoadResource(module, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  auto decoded = clock::DecodeDib(
      std::string_view(static_cast<const char*>(bytes), SizeofResource(module, res)));
  return decoded.Ok() ? std::move(decoded.raster) : clock::Raster();
}

}  // namespace zentick::win32
