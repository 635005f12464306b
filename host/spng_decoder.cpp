/*
 * Decodes a PNG with libspng, from a file or from memory, into straight-alpha 0xAARRGGBB pixels.
 * Both entry points first run CheckPngHeader on the same bytes. They then make a context with
 * chunk limits and pass it to Decode. Decode reads the header, checks the RGBA8 size against width
 * times height, decodes with transparency applied, reads the trailing chunks and repacks each
 * pixel. Each failure returns a DecodedImage whose error names the image and, when libspng gave a
 * code, adds libspng's message.
 */
#include "host/spng_decoder.h"

#include <spng.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "skins/png_header.h"

namespace zentick::host {
namespace {

// Lets unique_ptr free the libspng context on every return path of DecodePng and DecodePngBytes.
struct CtxFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxFree>;

// In DecodePng the File is declared before the context, so the context is freed before the file it
// reads is closed.
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

// Builds a failed result from the reason, the quoted name and, for a nonzero code, libspng's text;
// for example, "Cannot open file" and a.png give: Cannot open file "a.png".
DecodedImage Fail(const std::string& name, const char* why, int spng_error = 0) {
  DecodedImage img;
  img.error = std::string(why) + " \"" + name + "\"";
  if (spng_error != 0) img.error += std::string(" (") + spng_strerror(spng_error) + ")";
  return img;
}

// The file as the header check reads it.
class FileSource : public PngSource {
 public:
  explicit FileSource(std::FILE* f) : f_(f) {}
  // Seeks to the absolute offset before each read, so reads may come in any order. An offset
  // beyond off_t's range, or a failed seek, reads as zero bytes, and a read past the end returns
  // fread's short count.
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t n) override {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0) {
      return 0;
    }
    return std::fread(out, 1, n, f_);
  }

 private:
  std::FILE* f_;
};

// Null when libspng cannot allocate; otherwise the context carries the per-chunk and total limits
// on ancillary chunks.
Ctx NewContext() {
  Ctx ctx(spng_ctx_new(0));
  if (ctx) spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
  return ctx;
}

// Decodes a file that CheckPngHeader let through straight into the result,
// then repacks each pixel in place.
DecodedImage Decode(spng_ctx* ctx, const std::string& name) {
  spng_ihdr ihdr{};
  if (const int err = spng_get_ihdr(ctx, &ihdr)) return Fail(name, "Not a valid PNG image:", err);
  // Multiplied in 64 bits, so width times height cannot overflow.
  const std::uint64_t pixel_count = std::uint64_t{ihdr.width} * ihdr.height;
  std::size_t bytes = 0;
  if (const int err = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes)) {
    return Fail(name, "Not a valid PNG image:", err);
  }
  // The pixels are a vector of 32-bit values, so the RGBA8 size must be exactly four bytes per
  // pixel: 100 x 50 is 5000 pixels and must be 20000 bytes. A mismatch is refused before anything
  // is allocated.
  if (bytes != pixel_count * 4) return Fail(name, "Not a valid PNG image:");

  DecodedImage img;
  img.pixels.resize(static_cast<std::size_t>(pixel_count));
  // SPNG_DECODE_TRNS applies the transparency chunk, so palette and colour-key transparency reach
  // the alpha byte.
  if (const int err =
          spng_decode_image(ctx, img.pixels.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
    return Fail(name, "Not a valid PNG image:", err);
  }
  // The last image chunk's checksum is only read with the chunks after it, and
  // a file must reach its end chunk to count as whole.
  if (const int err = spng_decode_chunks(ctx)) return Fail(name, "Not a valid PNG image:", err);
  // libspng writes R, G, B, A in memory order. Copying the bytes out and shifting them builds
  // 0xAARRGGBB whatever the machine's byte order, so bytes 10 20 30 FF become 0xFF102030.
  for (std::uint32_t& p : img.pixels) {
    unsigned char rgba[4];
    std::memcpy(rgba, &p, 4);
    p = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) |
        (std::uint32_t{rgba[1]} << 8) | rgba[2];
  }
  img.width = static_cast<int>(ihdr.width);
  img.height = static_cast<int>(ihdr.height);
  return img;
}

}  // namespace

DecodedImage SpngImageDecoder::DecodePng(const std::string& path) {
  std::string host_path = path;
  std::replace(host_path.begin(), host_path.end(), '\\', '/');
  // Streamed from the file, so a huge file is never read whole.
  File file(std::fopen(host_path.c_str(), "rb"));
  if (!file) return Fail(path, "Cannot open file");
  FileSource source(file.get());
  if (const PngHeader h = CheckPngHeader(source); !h.ok()) return Fail(path, PngRefusal(h.error));
  // The header check leaves the file position wherever its last read ended, so the file is rewound
  // before libspng reads it from the start.
  std::rewind(file.get());
  Ctx ctx = NewContext();
  if (!ctx) return Fail(path, "Out of memory reading");
  if (const int err = spng_set_png_file(ctx.get(), file.get())) {
    return Fail(path, "Cannot open file", err);
  }
  return Decode(ctx.get(), path);
}

DecodedImage DecodePngBytes(std::string_view bytes, const std::string& name) {
  // No rewind is needed here: the header check takes the view itself, and libspng gets the buffer
  // from its first byte.
  if (const PngHeader h = CheckPngHeader(bytes); !h.ok()) return Fail(name, PngRefusal(h.error));
  Ctx ctx = NewContext();
  if (!ctx) return Fail(name, "Out of memory reading");
  if (const int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
    return Fail(name, "Not a valid PNG image:", err);
  }
  return Decode(ctx.get(), name);
}

}  // namespace zentick::host
