// Fuzzes the WAV reader of voice pack clips and, for each clip it accepts, the
// PCM image at a few volumes: well formed, of every frame, silent at 0, the
// sound itself at 100, a quarter of it at 25, and never larger than the
// longest clip allowed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "voice/wave.h"

namespace {

using zentick::voice::Wave;
using zentick::voice::WaveFormat;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "wave: %s\n", what);
  std::abort();
}

// 10 s of 48 kHz 16-bit stereo, its header and a pad byte.
constexpr std::size_t kLargestImage = 44 + std::size_t{48000} * 10 * 2 * 2 + 1;

// The samples of a PCM image, as distances from silence.
std::vector<int> Samples(const Wave& w, std::string_view image) {
  std::vector<int> out;
  const std::string_view data = image.substr(w.data_offset, w.data_size);
  if (w.bits_per_sample == 8) {
    for (char c : data) out.push_back(static_cast<std::uint8_t>(c) - 128);
  } else {
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
      out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(data[i]) |
                                              static_cast<std::uint8_t>(data[i + 1]) << 8));
    }
  }
  return out;
}

// Checks the image is a plain PCM WAV of the source's every frame; returns its samples.
std::vector<int> CheckImage(const Wave& source, const std::string& image) {
  Check(image.size() <= kLargestImage, "an image beyond the longest clip");
  const Wave w = zentick::voice::ParseWave(image);
  Check(w.ok() && w.format == WaveFormat::kPcm, "an image that does not read back as PCM");
  const int bits = source.format == WaveFormat::kPcm && source.bits_per_sample == 8 ? 8 : 16;
  Check(w.channels == source.channels && w.sample_rate == source.sample_rate &&
            w.bits_per_sample == bits && w.frames == source.frames,
        "an image of another format or length");
  Check(w.data_offset == 44 && image.size() == 44 + w.data_size + w.data_size % 2 &&
            w.data_size == std::size_t{w.frames} * static_cast<std::size_t>(w.channels) * bits / 8,
        "an image with more than its header and data");
  return Samples(w, image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Wave w = zentick::voice::ParseWave(bytes);
  if (!w.ok()) {
    Check(zentick::voice::ScaledPcm(w, bytes, 50).empty(), "an image of a refused file");
    return 0;
  }
  Check(w.data_offset <= bytes.size() && w.data_size <= bytes.size() - w.data_offset,
        "data outside the file");
  Check((w.channels == 1 || w.channels == 2) && w.sample_rate >= zentick::voice::kMinSampleRate &&
            w.sample_rate <= zentick::voice::kMaxSampleRate,
        "a format that should have been refused");
  Check(w.frames > 0 && w.duration_ms > 0 && w.duration_ms <= zentick::voice::kMaxClipMs,
        "a length that should have been refused");
  if (w.format == WaveFormat::kPcm) {
    Check(std::size_t{w.frames} * static_cast<std::size_t>(w.block_align) <= w.data_size,
          "more frames than the data holds");
  } else {
    Check(zentick::voice::DecodeMsAdpcm(w, bytes).size() ==
              std::size_t{w.frames} * static_cast<std::size_t>(w.channels),
          "a decoding of another length");
  }

  const std::string at_full = zentick::voice::ScaledPcm(w, bytes, 100);
  const std::vector<int> full = CheckImage(w, at_full);
  if (w.format == WaveFormat::kPcm) {
    const std::size_t n = std::size_t{w.frames} * static_cast<std::size_t>(w.block_align);
    Check(at_full.compare(44, n, bytes.substr(w.data_offset, n)) == 0,
          "the sound changed at full volume");
  }
  const std::vector<int> quarter = CheckImage(w, zentick::voice::ScaledPcm(w, bytes, 25));
  const std::vector<int> silent = CheckImage(w, zentick::voice::ScaledPcm(w, bytes, 0));
  for (std::size_t i = 0; i < full.size(); ++i) {
    Check(std::abs(4 * quarter[i] - full[i]) <= 2, "a quarter volume that is not a quarter");
    Check(silent[i] == 0, "a sound at volume 0");
  }
  return 0;
}
