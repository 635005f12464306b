// WAV images built in memory for the voice tests, chunk by chunk, so that each
// case shows the one thing it gets wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentick::voice::wave_files {

// The build has to define ZENTICK_SOURCE_DIR; the tests find their recorded clips and reference
// outputs under this path.
inline const std::filesystem::path kSourceDir(ZENTICK_SOURCE_DIR);

// The file is read in binary mode, so CR and LF bytes stay as stored; a file that cannot be opened
// reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first, and bits above 16 are dropped. A negative int passed in keeps its
// two's-complement low half, e.g. -50 becomes the bytes CE FF.
inline std::string Le16(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
// Little-endian over four bytes, e.g. 0x12345678 gives 78 56 34 12.
inline std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A chunk with its pad byte when the size is odd.
inline std::string Chunk(std::string_view id, std::string_view body) {
  // The size field counts the body only and never the pad byte, e.g. Chunk("junk", "abc") is 4 + 4
  // + 3 + 1 = 12 bytes with a size of 3.
  std::string c =
      std::string(id) + Le32(static_cast<std::uint32_t>(body.size())) + std::string(body);
  if (body.size() % 2) c += '\0';
  return c;
}

// The RIFF size counts "WAVE" and the chunks, which is the image length minus the 8 bytes of
// "RIFF" and the size field.
inline std::string Riff(std::string_view chunks) {
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" +
         std::string(chunks);
}

// Builds a 16-byte fmt body: tag, channels, rate, byte rate, block align, bits. The tag defaults
// to 1, and tests pass 3 or 0xFFFE for files that must be refused. The align uses integer
// division, e.g. 2 channels of 16 bits give 4 and 1 channel of 24 bits gives 3.
inline std::string PcmFmt(int channels, int rate, int bits, int tag = 1) {
  const int align = channels * bits / 8;
  return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) +
                           Le16(bits));
}

// A rising and falling ramp, different in each channel, `frames` long.
inline std::string PcmData(int channels, int bits, std::uint32_t frames) {
  std::string data;
  for (std::uint32_t f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Each value lies in -1000..999 and steps by 37 a frame. Channel c starts 1000 further on,
      // so at frame 0 channel 0 is -1000 and channel 1 is 0.
      const int v = static_cast<int>((f * 37 + c * 1000) % 2000) - 1000;
      // Eight-bit samples are unsigned around 128, so v / 8 keeps them in 3..252; any other width
      // is written as 16 bits, v * 30 lying in -30000..29970.
      data += bits == 8 ? std::string(1, static_cast<char>(128 + v / 8)) : Le16(v * 30);
    }
  }
  return data;
}

inline std::string PcmWav(int channels, int rate, int bits, std::uint32_t frames) {
  // When frames times the block align is odd, the data chunk gets its pad byte.
  return Riff(PcmFmt(channels, rate, bits) + Chunk("data", PcmData(channels, bits, frames)));
}

// The samples are written in the order given, so for stereo the caller interleaves them; channels
// only goes into the fmt chunk.
inline std::string Pcm16Wav(int channels, int rate, const std::vector<std::int16_t>& samples) {
  std::string data;
  for (std::int16_t s : samples) data += Le16(static_cast<std::uint16_t>(s));
  return Riff(PcmFmt(channels, rate, 16) + Chunk("data", data));
}

// The seven pairs of the standard MS-ADPCM table, written in this order; a block header's
// predictor byte indexes into them.
inline const std::vector<std::pair<int, int>> kStandardCoefficients = {
    {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

// A block header takes 7 bytes a channel and yields two frames; each remaining byte holds two
// nibbles. Mono at 512 gives (512 - 7) * 2 + 2 = 1012, and stereo at 1024 gives (1024 - 14) * 2 /
// 2 + 2 = 1012.
inline int AdpcmFramesPerBlock(int channels, int block_align) {
  return (block_align - 7 * channels) * 2 / channels + 2;
}

inline std::string AdpcmFmt(
    int channels, int rate, int block_align,
    const std::vector<std::pair<int, int>>& coefficients = kStandardCoefficients,
    int frames_per_block = 0) {
  // A value of 0 means "derive it from the block size"; a caller can pass a larger count, such as
  // 1013, to build an fmt chunk that claims more frames than a block holds.
  if (frames_per_block == 0) frames_per_block = AdpcmFramesPerBlock(channels, block_align);
  // Tag 2 and 4 bits a sample. The extra size is 4 + 4 per pair: 2 bytes for frames per block, 2
  // bytes for the pair count, then the pairs. The byte rate comes out truncated, e.g. 22050 * 512
  // / 1012 = 11155.
  std::string fmt = Le16(2) + Le16(channels) + Le32(rate) +
                    Le32(rate * block_align / frames_per_block) + Le16(block_align) + Le16(4) +
                    Le16(4 + 4 * static_cast<int>(coefficients.size())) + Le16(frames_per_block) +
                    Le16(static_cast<int>(coefficients.size()));
  for (const auto& [first, second] : coefficients) {
    // The cast keeps negative coefficients as their two's-complement 16 bits.
    fmt += Le16(static_cast<std::uint16_t>(first)) + Le16(static_cast<std::uint16_t>(second));
  }
  return Chunk("fmt ", fmt);
}

// `blocks` MS-ADPCM blocks: each header names `predictor`, then a pattern of nibbles.
inline std::string AdpcmData(int channels, int block_align, int blocks, int predictor = 0) {
  std::string data;
  for (int b = 0; b < blocks; ++b) {
    std::string block;
    // The header is laid out field by field across all channels: every predictor byte, then every
    // delta, then the newer and the older samples.
    for (int c = 0; c < channels; ++c) block += static_cast<char>(predictor);
    for (int c = 0; c < channels; ++c) block += Le16(40);           // delta
    for (int c = 0; c < channels; ++c) block += Le16(100 * c + b);  // newer sample
    for (int c = 0; c < channels; ++c) block += Le16(-50 * c);      // older sample
    // The block is filled with nibble bytes up to block_align; a block_align no larger than the
    // header adds none, leaving the header alone.
    for (int i = 0; block.size() < static_cast<std::size_t>(block_align); ++i) {
      // The pattern shifts with the block index, so blocks differ from one another.
      block += static_cast<char>((i * 29 + b) & 0xFF);
    }
    data += block;
  }
  return data;
}

}  // namespace zentick::voice::wave_files
