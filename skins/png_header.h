// Checks a PNG from its signature, header and chunk lengths before any decoder
// sees it, so that no file can make a decoder allocate or inflate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentick {

enum class PngHeaderError {
  kNone,
  kNotPng,    // no signature, no well-formed IHDR first, or a chunk length over 2^31 - 1
  kTooLarge,  // beyond kMaxImageSide or kMaxImagePixels
  kBomb,      // more compressed pixel data than the raw image could ever need
};

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PngHeaderError error = PngHeaderError::kNone;
  bool ok() const { return error == PngHeaderError::kNone; }
};

// The bytes of a file, read at any offset.
class PngSource {
 public:
  virtual ~PngSource() = default;
  // Copies up to n bytes from `offset` into `out`; fewer at the end of the file.
  virtual std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t n) = 0;
};

// Reads the chunk headers only (never their data), and stops at IEND or at the
// end of the file; what it does not refuse is left for the decoder to judge.
PngHeader CheckPngHeader(PngSource& file);
PngHeader CheckPngHeader(std::string_view bytes);

// The start of the error a decoder gives for a refused file: a bomb is as
// invalid as any other corrupt image.
const char* PngRefusal(PngHeaderError error);

// The most compressed pixel data a real encoder writes for an image of this
// header: the raw filtered rows, plus deflate's stored-block overhead.
std::uint64_t MaxIdatBytes(std::uint32_t width, std::uint32_t height, int bit_depth,
                           int colour_type, bool interlaced);

}  // namespace zentick
