// The host's PNG reader: libspng, with limits so that no file, however hostile,
// makes it crash, hang or allocate without bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/image_decoder.h"

namespace zentick::host {

// Ancillary chunks (text, colour profiles) kept per chunk and in all: room for
// the largest colour profiles that image editors embed (a few MiB), and a cap
// on what such chunks can cost. The image data is bounded by CheckPngHeader.
inline constexpr std::size_t kMaxChunkBytes = 16 << 20;
inline constexpr std::size_t kMaxChunkCacheBytes = 16 << 20;

class SpngImageDecoder : public ImageDecoder {
 public:
  // The program builds paths with backslashes; they are read here as slashes.
  DecodedImage DecodePng(const std::string& path) override;
};

// The same rules for a PNG already in memory; `name` is what errors call it.
DecodedImage DecodePngBytes(std::string_view bytes, const std::string& name);

}  // namespace zentick::host
