// Fuzzes the DIB and BMP decoders of the built-in picture, and draws what they
// accept with every picture style of the clock control's raster.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "clock/dib.h"
#include "clock/raster.h"

namespace {

// Aborts so the fuzzer records the input.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "DIB: %s\n", what);
  std::abort();
}

// A refused decode must leave an empty raster. An accepted one must be non-empty and within
// kMaxRasterSide on each side before it is drawn.
void DrawEveryWay(const zentick::clock::DecodedBitmap& bitmap) {
  if (!bitmap.Ok()) {
    Check(bitmap.raster.Empty(), "a failed decode left pixels");
    return;
  }
  const zentick::clock::Raster& picture = bitmap.raster;
  Check(picture.Width() > 0 && picture.Height() > 0, "an accepted bitmap is empty");
  Check(picture.Width() <= zentick::clock::kMaxRasterSide &&
            picture.Height() <= zentick::clock::kMaxRasterSide,
        "an accepted bitmap beyond the raster's sides");
  // A small odd-sized canvas and a negative x offset push drawing against the canvas edges.
  zentick::clock::Raster canvas(37, 23);
  zentick::clock::Draw(canvas, picture, {-3, 5});
  zentick::clock::StretchDraw(canvas, {2, 1, 30, 20}, picture);
  zentick::clock::Tile(canvas, picture);
  zentick::clock::BrushCopy(canvas, {0, 0, 37, 23}, picture, 0xFF00FF, 0x8080FF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Both decoders get the same bytes, one as a bare DIB and one as a BMP file.
  DrawEveryWay(zentick::clock::DecodeDib(bytes));
  DrawEveryWay(zentick::clock::DecodeBmpFile(bytes));
  return 0;
}
