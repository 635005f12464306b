// Decodes the 24/32-bit DIB and BMP bytes of a picture (the built-in BMPCLOCK)
// into a raster, refusing what no bitmap holds instead of reading past it.
#pragma once

#include <string_view>

#include "clock/raster.h"

namespace zentick::clock {

enum class DibError {
  kNone,
  kTruncated,          // the bytes end before the header or the pixels do
  kBadHeader,          // a header field that no bitmap has
  kUnsupportedFormat,  // not 24 or 32 bits a pixel, or compressed
  kTooLarge,           // a side beyond kMaxRasterSide
};

struct DecodedBitmap {
  Raster raster;
  DibError error = DibError::kNone;
  bool Ok() const { return error == DibError::kNone; }
};

// A packed DIB as a bitmap resource holds it: a BITMAPINFOHEADER (or a later version),
// optional masks and colour table, then the pixels. Bottom-up or top-down.
DecodedBitmap DecodeDib(std::string_view bytes);

// A .bmp file: the 14-byte file header, then a packed DIB.
DecodedBitmap DecodeBmpFile(std::string_view bytes);

}  // namespace zentick::clock
