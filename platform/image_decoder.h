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

// The largest skin: a clock never needs more than a 4K monitor (3840 or 4096 x
// 2160), and these bound what decoding and every paint of the face can cost.
inline constexpr std::int64_t kMaxImageSide = 4096;
inline constexpr std::int64_t kMaxImagePixels = 4096 * 2160;

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  virtual DecodedImage DecodePng(const std::string& path) = 0;
};

}  // namespace zentick
