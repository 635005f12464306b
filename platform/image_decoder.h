// Decodes a PNG file into straight-alpha pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentick {

// Straight (not premultiplied) pixels, 0xAARRGGBB, top row first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::string error;  // empty on success; the reader's message otherwise
  bool ok() const { return error.empty(); }
};

// The largest skin: no clock needs more than a large monitor (2560 x 1440), and
// this bounds what decoding costs and what each of the ten paints a second of
// a skin's size can cost, whatever its hands.
inline constexpr std::int64_t kMaxImageSide = 2560;
inline constexpr std::int64_t kMaxImagePixels = 2560 * 1440;

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  virtual DecodedImage DecodePng(const std::string& path) = 0;
};

}  // namespace zentick
