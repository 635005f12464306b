// Reads a RIFF WAVE image (PCM or MS-ADPCM) from untrusted bytes, and makes a
// PCM copy of it at a lower volume for playing from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentick::voice {

// A clip longer than this is refused: no spoken word needs more, and it bounds
// the cost of every clip to what 10 s of 48 kHz stereo takes.
inline constexpr int kMaxClipMs = 10000;
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 48000;

enum class WaveFormat { kPcm = 1, kMsAdpcm = 2 };

enum class WaveError {
  kNone,
  kEmpty,                // 0 bytes
  kNotWave,              // no RIFF WAVE header, or no fmt or data chunk in a whole file
  kUnsupportedFormat,    // neither PCM of 8 or 16 bits nor MS-ADPCM of 4 bits
  kUnsupportedChannels,  // neither mono nor stereo
  kUnsupportedRate,      // outside kMinSampleRate..kMaxSampleRate
  kTruncated,            // a chunk runs past the end of the bytes
  kDamaged,              // an MS-ADPCM block names a predictor the table lacks
  kSilent,               // not one whole sample frame
  kTooLong,              // longer than kMaxClipMs
};

struct AdpcmCoefficients {
  int first = 0;
  int second = 0;
  friend bool operator==(const AdpcmCoefficients&, const AdpcmCoefficients&) = default;
};

struct Wave {
  WaveError error = WaveError::kNotWave;
  WaveFormat format = WaveFormat::kPcm;
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  int block_align = 0;
  // MS-ADPCM only: the frames a whole block holds, and the predictor table.
  int samples_per_block = 0;
  std::vector<AdpcmCoefficients> coefficients;
  // Where the data chunk's bytes lie in the image; always inside it.
  std::size_t data_offset = 0;
  std::size_t data_size = 0;
  // Sample frames to play: whole PCM frames of the data, or the frames of the
  // MS-ADPCM blocks (the fact chunk's count when it falls in the last block).
  std::uint32_t frames = 0;
  int duration_ms = 0;  // rounded up
  bool ok() const { return error == WaveError::kNone; }
};

// Never reads outside `bytes` and costs one pass over the chunk headers (and
// one byte per MS-ADPCM block). Whatever is not kNone leaves the other fields
// as far as they were read (the rate, the duration of one too long).
Wave ParseWave(std::string_view bytes);

// The frames of an accepted MS-ADPCM wave as 16-bit samples, channels
// interleaved; empty for any other wave.
std::vector<std::int16_t> DecodeMsAdpcm(const Wave& wave, std::string_view bytes);

// A complete PCM WAV image of an accepted wave at `volume_percent` (clamped
// to 0..100): a 44-byte header, the data, and a pad byte after an odd size.
// Every sample is multiplied by volume / 100, rounded half away from zero;
// 8-bit PCM stays 8-bit around 128, 16-bit PCM and MS-ADPCM (decoded first)
// give 16-bit. Empty for a wave not accepted.
std::string ScaledPcm(const Wave& wave, std::string_view bytes, int volume_percent);

}  // namespace zentick::voice
