// Files of the source tree that the skin tests read.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace zentick::testing_files {

inline const std::string kSourceDir = ZENTICK_SOURCE_DIR;
inline const std::string kPngDir = kSourceDir + "/tests/data/png/";
inline const std::string kSkinDir = kSourceDir + "/Skins/";

// The whole file, or an empty string when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Be32(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 8), static_cast<char>(v)};
}

// One PNG chunk: length, kind, data and checksum.
inline std::string PngChunk(const std::string& kind, const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : kind + data) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return Be32(static_cast<std::uint32_t>(data.size())) + kind + data + Be32(crc ^ 0xFFFFFFFFu);
}

// The signature and an IHDR chunk (8-bit RGBA unless told otherwise).
inline std::string PngStart(std::uint32_t width, std::uint32_t height, int bit_depth = 8,
                            int colour_type = 6, int interlace = 0) {
  const std::string ihdr = Be32(width) + Be32(height) + static_cast<char>(bit_depth) +
                           static_cast<char>(colour_type) + std::string(2, '\0') +
                           static_cast<char>(interlace);
  return std::string("\x89PNG\r\n\x1a\n") + PngChunk("IHDR", ihdr);
}

}  // namespace zentick::testing_files
