/*
 * Decodes uncompressed 24- and 32-bit bitmaps, packed or behind a file header, into a Raster of
 * 0x00RRGGBB pixels. DecodeBmpFile checks the 'BM' signature and passes the rest to DecodeInfo,
 * with the pixel offset made relative to the info header. DecodeDib passes 0 instead, so the
 * pixels are looked for after the masks and colour table. DecodeInfo checks every size and field
 * before reading any pixel. Each refusal returns a DecodedBitmap with its error set and an empty
 * raster.
 */
#include "clock/dib.h"

#include <cstring>

namespace zentick::clock {
namespace {

// Little-endian; the caller ensures that bytes at through at + 3 lie inside b.
std::uint32_t ReadU32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t ReadU16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

DecodedBitmap Failure(DibError e) {
  DecodedBitmap d;
  d.error = e;
  return d;
}

// `info` starts at the BITMAPINFOHEADER; `bits_at` is where the pixels start, from the
// same origin, or 0 to find them after the masks and colour table.
DecodedBitmap DecodeInfo(std::string_view info, std::uint64_t bits_at) {
  if (info.size() < kInfoHeaderSize) return Failure(DibError::kTruncated);
  const std::uint32_t header_size = ReadU32(info, 0);
  // BITMAPINFOHEADER and its later versions (V2, V3, V4, V5), which all begin with it.
  if (header_size != 40 && header_size != 52 && header_size != 56 && header_size != 108 &&
      header_size != 124) {
    return Failure(DibError::kBadHeader);
  }
  // Ensures the whole declared header is present, not just its first 40 bytes.
  if (header_size > info.size()) return Failure(DibError::kTruncated);
  const auto width = static_cast<std::int32_t>(ReadU32(info, 4));
  const auto height = static_cast<std::int32_t>(ReadU32(info, 8));
  const std::uint16_t planes = ReadU16(info, 12);
  const std::uint16_t bpp = ReadU16(info, 14);
  const std::uint32_t compression = ReadU32(info, 16);
  const std::uint32_t colors_used = ReadU32(info, 32);
  if (planes != 1 || width <= 0 || height == 0) return Failure(DibError::kBadHeader);
  if (bpp != 24 && bpp != 32) return Failure(DibError::kUnsupportedFormat);

  std::uint64_t after_header = header_size;
  if (compression == kBiBitfields && bpp == 32) {
    // Only the masks of plain 0x00RRGGBB pixels; in a later header they lie inside it.
    const std::uint64_t masks_at = kInfoHeaderSize;
    // With a 40-byte header the three masks follow it, so the pixels start 12 bytes later. Later
    // headers already hold the masks at offset 40.
    if (header_size == kInfoHeaderSize) after_header += 12;
    if (masks_at + 12 > info.size()) return Failure(DibError::kTruncated);
    if (ReadU32(info, masks_at) != 0xFF0000 || ReadU32(info, masks_at + 4) != 0xFF00 ||
        ReadU32(info, masks_at + 8) != 0xFF) {
      return Failure(DibError::kUnsupportedFormat);
    }
  } else if (compression != kBiRgb) {
    return Failure(DibError::kUnsupportedFormat);
  }

  // Widened before llabs, so a height of INT32_MIN still negates without overflow.
  const std::int64_t rows = std::llabs(static_cast<std::int64_t>(height));
  if (width > kMaxRasterSide || rows > kMaxRasterSide) return Failure(DibError::kTooLarge);
  // colors_used is multiplied in 64 bits, so even the largest count cannot wrap.
  if (bits_at == 0) bits_at = after_header + std::uint64_t{colors_used} * 4;
  if (bits_at < after_header) return Failure(DibError::kBadHeader);
  if (bits_at > info.size()) return Failure(DibError::kTruncated);

  const std::uint64_t bytes_pp = bpp / 8;
  // Rows are padded to 4 bytes: width 3 at 24 bpp gives (72 + 31) / 32 * 4 = 12 bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bpp + 31) / 32 * 4;
  // The padding of the last row may be missing; its pixels may not.
  const std::uint64_t needed =
      stride * static_cast<std::uint64_t>(rows - 1) + static_cast<std::uint64_t>(width) * bytes_pp;
  // The subtraction cannot wrap, since bits_at <= size was checked above. rows is at least 1
  // because height is non-zero.
  if (needed > info.size() - bits_at) return Failure(DibError::kTruncated);

  DecodedBitmap out;
  out.raster = Raster(width, static_cast<int>(rows));
  const bool bottom_up = height > 0;
  for (std::int64_t y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so output row 0 reads the last stored row.
    const std::int64_t src_row = bottom_up ? rows - 1 - y : y;
    const auto* src = reinterpret_cast<const unsigned char*>(info.data()) + bits_at +
                      static_cast<std::uint64_t>(src_row) * stride;
    Pixel* dst = out.raster.Row(static_cast<int>(y));
    for (std::int32_t x = 0; x < width; ++x, src += bytes_pp) {
      // Bytes B, G, R become 0x00RRGGBB; the fourth byte of a 32-bit pixel is ignored.
      dst[x] = Pixel{src[0]} | Pixel{src[1]} << 8 | Pixel{src[2]} << 16;
    }
  }
  return out;
}

}  // namespace

DecodedBitmap DecodeDib(std::string_view bytes) { return DecodeInfo(bytes, 0); }

DecodedBitmap DecodeBmpFile(std::string_view bytes) {
  if (bytes.size() < kFileHeaderSize) return Failure(DibError::kTruncated);
  if (bytes[0] != 'B' || bytes[1] != 'M') return Failure(DibError::kBadHeader);
  const std::uint32_t off_bits = ReadU32(bytes, 10);
  // The pixels cannot start inside the two headers. Subtracting 14 makes the offset count from the
  // info header.
  if (off_bits < kFileHeaderSize + kInfoHeaderSize) return Failure(DibError::kBadHeader);
  return DecodeInfo(bytes.substr(kFileHeaderSize), off_bits - kFileHeaderSize);
}

}  // namespace zentick::clock
