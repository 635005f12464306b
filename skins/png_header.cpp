/*
 * Screens a PNG before any decoder sees it by reading only its signature, its IHDR and each later
 * chunk's header through a PngSource. CheckPngHeader reads the first 29 bytes through a buffered
 * Window and checks the IHDR fields with Channels. It then applies the side and pixel caps, and
 * walks the chunk headers, summing IDAT lengths against the bound MaxIdatBytes derives from the
 * header. The string_view overload wraps its bytes in SourceOfBytes so both inputs take one path.
 * The first failing check sets the error, and a file that ends early passes.
 */
#include "skins/png_header.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/image_decoder.h"

namespace zentick {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t Be32(const char* p) {
  // Big-endian, as PNG stores integers; the unsigned char casts keep a byte of 0x80 or more from
  // sign-extending into the high bits.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3]));
}

// Reads through a window of the file, so a walk over many small chunks costs
// one read per window rather than one per chunk.
class Window {
 public:
  explicit Window(PngSource& file) : file_(file) {}

  // A request outside the cached span refills the whole buffer from `offset`, so n must fit in the
  // buffer; the callers here ask for 29 or 8 bytes. A refill shorter than n (end of file) returns
  // false.
  bool Read(std::uint64_t offset, char* out, std::size_t n) {
    if (offset < start_ || offset + n > start_ + size_) {
      start_ = offset;
      size_ = file_.ReadAt(offset, buffer_.data(), buffer_.size());
      if (n > size_) return false;
    }
    std::memcpy(out, buffer_.data() + (offset - start_), n);
    return true;
  }

 private:
  PngSource& file_;
  std::array<char, 64 * 1024> buffer_{};
  std::uint64_t start_ = 0;
  std::size_t size_ = 0;
};

// Channels of each colour type with the bit depths it allows; 0 for none.
int Channels(int colour_type, int bit_depth) {
  auto depth_in = [bit_depth](std::initializer_list<int> allowed) {
    return std::find(allowed.begin(), allowed.end(), bit_depth) != allowed.end();
  };
  // Type 3 is palette-indexed, so one index per pixel; an unknown type, or a depth its type does
  // not allow, gives 0, which the caller treats as not a PNG.
  switch (colour_type) {
    case 0:
      return depth_in({1, 2, 4, 8, 16}) ? 1 : 0;
    case 2:
      return depth_in({8, 16}) ? 3 : 0;
    case 3:
      return depth_in({1, 2, 4, 8}) ? 1 : 0;
    case 4:
      return depth_in({8, 16}) ? 2 : 0;
    case 6:
      return depth_in({8, 16}) ? 4 : 0;
    default:
      return 0;
  }
}

// Filtered bytes of a w x h image (a filter byte per row); nothing when empty.
std::uint64_t RawBytes(std::uint64_t w, std::uint64_t h, std::uint64_t bits_per_pixel) {
  if (w == 0 || h == 0) return 0;
  // Each row's bits are rounded up to whole bytes, plus one filter byte: w = 10 at 1 bit per pixel
  // gives (10 + 7) / 8 = 2, so 3 bytes a row and 6 for h = 2.
  return h * (1 + (w * bits_per_pixel + 7) / 8);
}

class SourceOfBytes : public PngSource {
 public:
  explicit SourceOfBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t n) override {
    // Past the end nothing is copied; otherwise the count is clamped to the bytes that remain.
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::uint64_t>(n, bytes_.size() - offset);
    std::memcpy(out, bytes_.data() + offset, count);
    return count;
  }

 private:
  std::string_view bytes_;
};

}  // namespace

std::uint64_t MaxIdatBytes(std::uint32_t width, std::uint32_t height, int bit_depth,
                           int colour_type, bool interlaced) {
  const std::uint64_t bpp = static_cast<std::uint64_t>(Channels(colour_type, bit_depth)) *
                            static_cast<unsigned>(bit_depth);
  std::uint64_t raw = 0;
  if (!interlaced) {
    raw = RawBytes(width, height, bpp);
  } else {
    // Adam7: seven reduced images, each with its own rows and filter bytes.
    constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    for (int pass = 0; pass < 7; ++pass) {
      // The pass's columns, counted from its start and rounded up: width 5 in pass 1 (start 4,
      // step 8) gives (5 + 8 - 1 - 4) / 8 = 1.
      const std::uint64_t w =
          (std::uint64_t{width} + kStep[pass][0] - 1 - kStart[pass][0]) / kStep[pass][0];
      const std::uint64_t h =
          (std::uint64_t{height} + kStep[pass][1] - 1 - kStart[pass][1]) / kStep[pass][1];
      if (width > static_cast<std::uint32_t>(kStart[pass][0]) &&
          height > static_cast<std::uint32_t>(kStart[pass][1])) {
        raw += RawBytes(w, h, bpp);
      }
    }
  }
  // Stored blocks add 5 bytes per 65535, zlib 6 in all; an eighth and a
  // kilobyte more leaves room for any encoder's choices.
  return raw + raw / 8 + 1024;
}

PngHeader CheckPngHeader(PngSource& file) {
  PngHeader h;
  Window in(file);
  char head[8 + 8 + 13];
  if (!in.Read(0, head, sizeof head) || std::memcmp(head, kSignature, 8) != 0 ||
      Be32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    h.error = PngHeaderError::kNotPng;
    return h;
  }
  const char* ihdr = head + 16;
  h.width = Be32(ihdr);
  h.height = Be32(ihdr + 4);
  const int bit_depth = static_cast<unsigned char>(ihdr[8]);
  const int colour_type = static_cast<unsigned char>(ihdr[9]);
  const int interlace = static_cast<unsigned char>(ihdr[12]);
  // Zero sides, sides over 2^31 - 1, an unknown type and depth pair, or an interlace method above
  // 1 count as malformed, not as too large.
  if (h.width == 0 || h.height == 0 || h.width > kMaxChunkLength || h.height > kMaxChunkLength ||
      Channels(colour_type, bit_depth) == 0 || interlace > 1) {
    h.error = PngHeaderError::kNotPng;
    return h;
  }
  if (h.width > kMaxImageSide || h.height > kMaxImageSide ||
      std::uint64_t{h.width} * h.height > static_cast<std::uint64_t>(kMaxImagePixels)) {
    h.error = PngHeaderError::kTooLarge;
    return h;
  }
  const std::uint64_t idat_limit =
      MaxIdatBytes(h.width, h.height, bit_depth, colour_type, interlace == 1);
  std::uint64_t idat = 0;
  // Past the signature and IHDR with its checksum.
  for (std::uint64_t at = 8 + 12 + 13;;) {
    char chunk[8];
    if (!in.Read(at, chunk, sizeof chunk)) break;  // the decoder finds it truncated
    const std::uint32_t length = Be32(chunk);
    if (length > kMaxChunkLength) {
      h.error = PngHeaderError::kNotPng;
      return h;
    }
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
      idat += length;
      // Checked after each IDAT, so the walk stops as soon as the running total passes the limit.
      if (idat > idat_limit) {
        h.error = PngHeaderError::kBomb;
        return h;
      }
    } else if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
      break;
    }
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence 12 plus length.
    at += 12 + std::uint64_t{length};
  }
  return h;
}

PngHeader CheckPngHeader(std::string_view bytes) {
  SourceOfBytes source(bytes);
  return CheckPngHeader(source);
}

const char* PngRefusal(PngHeaderError error) {
  // Any value but kTooLarge, kNone included, gives the invalid-image text.
  return error == PngHeaderError::kTooLarge ? "Image too large:" : "Not a valid PNG image:";
}

}  // namespace zentick
