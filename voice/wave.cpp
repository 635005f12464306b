/*
 * Parses a RIFF WAVE image in place from its bytes, and rebuilds it as plain PCM at a chosen
 * volume. ParseWave walks the chunk headers with FindChunks, reads the fmt chunk with ReadFormat,
 * counts the frames and sets a WaveError. For MS-ADPCM the frame count comes from the block layout
 * and may be trimmed by a fact chunk. The Wave it returns records where the data lies;
 * DecodeMsAdpcm and ScaledPcm take that Wave with the bytes and check its offsets again before
 * reading. Every multi-byte field is little-endian and is read byte by byte, so host byte order
 * and alignment do not matter.
 */
#include "voice/wave.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace zentick::voice {
namespace {

// The callers have checked that the bytes are there.
std::uint32_t U16(std::string_view b, std::size_t at) {
  // Little-endian: the bytes 0x34 0x12 give 0x1234. Each byte goes through uint8_t first so that a
  // negative char does not sign-extend into the high bits.
  return static_cast<std::uint8_t>(b[at]) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
// U32 joins two U16 halves, low half first; S16 takes the 16 bits as a signed sample, so 0xFFFF
// gives -1.
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
int S16(std::string_view b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

// The inverse of U16: low byte first. Put32 writes the low half first.
void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A chunk body's place in the image, as an offset and a length that FindChunks has checked lie
// inside the bytes.
struct Span {
  std::size_t offset = 0;
  std::size_t size = 0;
};

struct Chunks {
  std::optional<Span> fmt;
  std::optional<Span> data;
  std::optional<Span> fact;
  bool cut = false;  // a chunk that matters runs past the end of the bytes
};

// The first chunk of each kind wins; the sizes are checked against the bytes
// themselves, never against the RIFF header's total, which writers get wrong.
Chunks FindChunks(std::string_view bytes) {
  Chunks found;
  // Chunks start after the 12-byte RIFF header (RIFF, size, WAVE), which ParseWave has checked is
  // present.
  std::size_t pos = 12;
  // Stops when fewer than 8 bytes remain for an id and a size. The loop breaks once pos reaches
  // the end, so pos never exceeds the size here and the subtraction cannot wrap.
  while (bytes.size() - pos >= 8) {
    const std::string_view id = bytes.substr(pos, 4);
    const std::size_t size = U32(bytes, pos + 4);
    const std::size_t body = pos + 8;
    // Compared against the remaining bytes rather than as body + size, so a huge size cannot
    // overflow the sum. When fmt and data were both found before the broken chunk, cut stays false
    // and the clip still plays.
    if (size > bytes.size() - body) {
      // Metadata cut short after the whole sound costs nothing to ignore.
      found.cut = !(found.fmt && found.data);
      break;
    }
    const Span span{body, size};
    if (id == "fmt " && !found.fmt) found.fmt = span;
    if (id == "data" && !found.data) found.data = span;
    if (id == "fact" && !found.fact) found.fact = span;
    // Odd sizes are padded to an even length; a missing last pad byte is harmless.
    pos = body + size + (size & 1);
    // A chunk of size 3 whose body starts at 20 moves pos to 24, skipping its pad byte.
    if (pos >= bytes.size()) break;
  }
  return found;
}

// Reads the fmt chunk into `w`; false with w.error set when it is refused.
bool ReadFormat(std::string_view fmt, Wave& w) {
  // The first 16 bytes hold the common fields: tag, channels, rate, byte rate, block align and
  // bits per sample. The byte rate at offset 8 is not read.
  if (fmt.size() < 16) {
    w.error = WaveError::kNotWave;
    return false;
  }
  const std::uint32_t tag = U16(fmt, 0);
  w.channels = static_cast<int>(U16(fmt, 2));
  const std::uint32_t rate = U32(fmt, 4);
  // Capped so that a rate above INT_MAX does not turn negative; the range check below uses the
  // uncapped rate.
  w.sample_rate = static_cast<int>(std::min<std::uint32_t>(rate, std::numeric_limits<int>::max()));
  w.block_align = static_cast<int>(U16(fmt, 12));
  w.bits_per_sample = static_cast<int>(U16(fmt, 14));

  // Set before each group of checks, so that an early false return carries the error of the group
  // that refused it.
  w.error = WaveError::kUnsupportedFormat;
  if (tag == 1) {
    w.format = WaveFormat::kPcm;
    if (w.bits_per_sample != 8 && w.bits_per_sample != 16) return false;
  } else if (tag == 2) {
    w.format = WaveFormat::kMsAdpcm;
    // The MS-ADPCM extra fields: samples per block at 18, the coefficient count at 20, then that
    // many pairs of signed 16-bit coefficients from 22.
    if (w.bits_per_sample != 4 || fmt.size() < 22) return false;
    w.samples_per_block = static_cast<int>(U16(fmt, 18));
    const std::size_t count = U16(fmt, 20);
    // A block names its predictor in one byte.
    if (count == 0 || count > 256 || fmt.size() < 22 + 4 * count) return false;
    w.coefficients.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      w.coefficients[i] = {S16(fmt, 22 + 4 * i), S16(fmt, 24 + 4 * i)};
    }
  } else {
    return false;
  }

  if (w.channels != 1 && w.channels != 2) {
    w.error = WaveError::kUnsupportedChannels;
    return false;
  }
  if (rate < static_cast<std::uint32_t>(kMinSampleRate) ||
      rate > static_cast<std::uint32_t>(kMaxSampleRate)) {
    w.error = WaveError::kUnsupportedRate;
    return false;
  }
  w.error = WaveError::kUnsupportedFormat;
  // PCM example: 16-bit stereo needs a block align of 2 * 16 / 8 = 4.
  if (w.format == WaveFormat::kPcm) {
    // The system refuses to play PCM whose block size does not match.
    if (w.block_align != w.channels * w.bits_per_sample / 8) return false;
  } else {
    // Each MS-ADPCM block starts with a 7-byte header per channel. The rest holds one sample per
    // nibble, and the header adds two more frames. A mono block of 256 bytes allows (256 - 7) * 2
    // / 1 + 2 = 500 frames; a stereo block of 512 bytes also allows 500.
    if (w.block_align < 7 * w.channels) return false;
    const int most = (w.block_align - 7 * w.channels) * 2 / w.channels + 2;
    if (w.samples_per_block < 2 || w.samples_per_block > most) return false;
  }
  w.error = WaveError::kNone;
  return true;
}

// The frames an MS-ADPCM block of `size` bytes holds: none when even its
// header is cut.
std::uint32_t AdpcmBlockFrames(const Wave& w, std::size_t size) {
  // Used for the short last block too. Mono, a 100-byte block and 500 samples per block: (100 - 7)
  // * 2 = 186 nibble frames plus the 2 header frames give 188.
  const std::size_t header = 7 * static_cast<std::size_t>(w.channels);
  if (size < header) return 0;
  const std::size_t nibble_frames = (size - header) * 2 / static_cast<std::size_t>(w.channels);
  return static_cast<std::uint32_t>(std::min<std::size_t>(w.samples_per_block, 2 + nibble_frames));
}

std::uint32_t AdpcmFrames(const Wave& w) {
  const std::size_t align = static_cast<std::size_t>(w.block_align);
  // Each whole block gives samples_per_block frames, and the remainder gives what its bytes hold.
  // A data size of 1100 with align 256 and 500 per block: 4 * 500 plus the 76-byte tail's 140 =
  // 2140. The sum is done in 64 bits and capped to the 32-bit field.
  const std::uint64_t whole = w.data_size / align;
  const std::uint64_t frames = whole * static_cast<std::uint64_t>(w.samples_per_block) +
                               AdpcmBlockFrames(w, w.data_size % align);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, UINT32_MAX));
}

// True when the predictor byte of every channel in each block indexes the coefficient table. A
// tail too short for its header is skipped, since it adds no frames.
bool PredictorsKnown(const Wave& w, std::string_view data) {
  const std::size_t align = static_cast<std::size_t>(w.block_align);
  for (std::size_t block = 0; block < data.size(); block += align) {
    if (data.size() - block < 7 * static_cast<std::size_t>(w.channels)) break;
    for (int c = 0; c < w.channels; ++c) {
      if (static_cast<std::uint8_t>(data[block + c]) >= w.coefficients.size()) return false;
    }
  }
  return true;
}

constexpr std::array<int, 16> kAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                             768, 614, 512, 409, 307, 230, 230, 230};
// After every nibble the delta is clamped to at least this.
constexpr int kMinDelta = 16;
// No real encoder comes near it (every sample would clip long before); it
// keeps a hostile block's delta from growing without bound.
constexpr int kMaxDelta = std::numeric_limits<std::int32_t>::max() / 768;

struct AdpcmChannel {
  AdpcmCoefficients coefficients;
  int delta = 0;
  int sample1 = 0;  // the newer of the two last samples
  int sample2 = 0;

  // Decodes one 4-bit nibble into a sample and advances the channel state. The prediction is the
  // two last samples weighted by the block's coefficients, divided by 256. The nibble's signed
  // step times delta is added to it, and the result is clamped to 16 bits. The samples then shift
  // along, and delta is multiplied by the nibble's table entry, divided by 256 and kept within
  // kMinDelta..kMaxDelta.
  std::int16_t Expand(int nibble) {
    // The nibble is a signed step from -8 to 7: 13 (0xD) gives -3.
    const int step = nibble >= 8 ? nibble - 16 : nibble;
    // Arithmetic shifts: the prediction rounds towards minus infinity.
    const std::int64_t predicted = (std::int64_t{sample1} * coefficients.first +
                                    std::int64_t{sample2} * coefficients.second) >>
                                   8;
    const std::int64_t sample = std::clamp<std::int64_t>(predicted + std::int64_t{step} * delta,
                                                         std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max());
    sample2 = sample1;
    sample1 = static_cast<int>(sample);
    delta = static_cast<int>(std::clamp<std::int64_t>(
        (std::int64_t{kAdaptation[nibble]} * delta) >> 8, kMinDelta, kMaxDelta));
    return static_cast<std::int16_t>(sample);
  }
};

// Multiplies by volume / 100 and rounds halves away from zero: 1001 at 50 gives 50100 / 100 = 501,
// and -1001 gives -501. For 16-bit samples and a volume of 0..100 the product stays within int.
int Scale(int sample, int volume) {
  const int product = sample * volume;
  return (product + (product >= 0 ? 50 : -50)) / 100;
}

}  // namespace

Wave ParseWave(std::string_view bytes) {
  Wave w;
  if (bytes.empty()) {
    w.error = WaveError::kEmpty;
    return w;
  }
  // With fewer than 12 bytes, a prefix of "RIFF" counts as truncated and anything else as not a
  // wave.
  if (bytes.size() < 12) {
    // A file cut inside its header still begins as one.
    const std::string_view head = "RIFF";
    w.error = head.substr(0, std::min<std::size_t>(bytes.size(), 4)) == bytes.substr(0, 4)
                  ? WaveError::kTruncated
                  : WaveError::kNotWave;
    return w;
  }
  // A wrong header returns with the default error kNotWave.
  if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return w;

  const Chunks chunks = FindChunks(bytes);
  if (chunks.cut) {
    w.error = WaveError::kTruncated;
    return w;
  }
  if (!chunks.fmt || !chunks.data) {
    // Without fmt and data, a header size larger than the bytes given means the file was cut. The
    // 64-bit sum keeps 0xFFFFFFFF + 8 from wrapping.
    const bool claims_more = std::uint64_t{U32(bytes, 4)} + 8 > bytes.size();
    w.error = claims_more ? WaveError::kTruncated : WaveError::kNotWave;
    return w;
  }
  // On refusal, w keeps the fields ReadFormat had filled and its error.
  if (!ReadFormat(bytes.substr(chunks.fmt->offset, chunks.fmt->size), w)) return w;
  w.data_offset = chunks.data->offset;
  w.data_size = chunks.data->size;
  const std::string_view data = bytes.substr(w.data_offset, w.data_size);

  if (w.format == WaveFormat::kPcm) {
    // PCM counts whole frames only; a trailing partial frame is dropped.
    w.frames = static_cast<std::uint32_t>(w.data_size / static_cast<std::size_t>(w.block_align));
  } else {
    w.frames = AdpcmFrames(w);
    if (chunks.fact && chunks.fact->size >= 4) {
      // The count the encoder wrote, when it ends inside the last block.
      const std::uint32_t fact = U32(bytes, chunks.fact->offset);
      // The fact count is taken only when it falls inside the last block. With 2140 frames and 500
      // per block, a fact of 2100 is taken. A fact of 1600 is ignored (1600 + 500 is not above
      // 2140), and so is one of 2200.
      if (fact <= w.frames && std::uint64_t{fact} + w.samples_per_block > w.frames) {
        w.frames = fact;
      }
    }
  }
  const std::uint64_t rate = static_cast<std::uint64_t>(w.sample_rate);
  // Rounded up: one frame at 8000 Hz gives (1000 + 7999) / 8000 = 1 ms. The rate is at least
  // kMinSampleRate here, so the division is never by zero.
  w.duration_ms = static_cast<int>((std::uint64_t{w.frames} * 1000 + rate - 1) / rate);
  if (w.frames == 0) {
    w.error = WaveError::kSilent;
  } else if (std::uint64_t{w.frames} * 1000 > rate * kMaxClipMs) {
    w.error = WaveError::kTooLong;
  } else if (w.format == WaveFormat::kMsAdpcm && !PredictorsKnown(w, data)) {
    w.error = WaveError::kDamaged;
  }
  return w;
}

std::vector<std::int16_t> DecodeMsAdpcm(const Wave& wave, std::string_view bytes) {
  std::vector<std::int16_t> out;
  // The offsets are checked against the bytes given here, since these need not be the bytes the
  // wave was parsed from.
  if (!wave.ok() || wave.format != WaveFormat::kMsAdpcm ||
      wave.data_offset + wave.data_size > bytes.size()) {
    return out;
  }
  const std::string_view data = bytes.substr(wave.data_offset, wave.data_size);
  const std::size_t channels = static_cast<std::size_t>(wave.channels);
  const std::size_t align = static_cast<std::size_t>(wave.block_align);
  out.reserve(std::size_t{wave.frames} * channels);
  std::uint32_t left = wave.frames;
  std::array<AdpcmChannel, 2> state;
  // left stops decoding once the frame count is reached, so a fact-trimmed count ends partway into
  // the last block.
  for (std::size_t at = 0; left > 0 && at < data.size(); at += align) {
    const std::string_view block = data.substr(at, align);
    const std::uint32_t frames = std::min(left, AdpcmBlockFrames(wave, block.size()));
    if (frames == 0) break;
    for (std::size_t c = 0; c < channels; ++c) {
      const std::size_t predictor = static_cast<std::uint8_t>(block[c]);
      // A predictor outside the table gives an empty result rather than partial samples.
      if (predictor >= wave.coefficients.size()) return {};
      state[c].coefficients = wave.coefficients[predictor];
      // Block header layout: the predictor bytes of all channels come first, then each 16-bit
      // delta, then the newer samples, then the older ones, each group covering all channels.
      state[c].delta = S16(block, channels + 2 * c);
      state[c].sample1 = S16(block, 3 * channels + 2 * c);
      state[c].sample2 = S16(block, 5 * channels + 2 * c);
    }
    // The older sample is the block's first, then the newer, then the
    // nibbles, high one first, the channels taking turns.
    std::size_t nibble = 0;
    for (std::uint32_t f = 0; f < frames; ++f) {
      for (std::size_t c = 0; c < channels; ++c) {
        if (f == 0) {
          out.push_back(static_cast<std::int16_t>(state[c].sample2));
        } else if (f == 1) {
          out.push_back(static_cast<std::int16_t>(state[c].sample1));
        } else {
          // Nibbles run through the bytes after the header. In stereo, frame 2 takes channel 0
          // from the high half and channel 1 from the low half of the first data byte.
          const auto byte = static_cast<std::uint8_t>(block[7 * channels + nibble / 2]);
          out.push_back(state[c].Expand(nibble % 2 == 0 ? byte >> 4 : byte & 0x0F));
          ++nibble;
        }
      }
    }
    left -= frames;
  }
  return out;
}

std::string ScaledPcm(const Wave& wave, std::string_view bytes, int volume_percent) {
  if (!wave.ok() || wave.data_offset + wave.data_size > bytes.size()) return {};
  const int volume = std::clamp(volume_percent, 0, 100);
  const std::string_view data = bytes.substr(wave.data_offset, wave.data_size);
  const bool eight_bit = wave.format == WaveFormat::kPcm && wave.bits_per_sample == 8;
  const std::uint32_t sample_bytes = eight_bit ? 1 : 2;
  // For MS-ADPCM the output is 16-bit, and its size comes from the frame count, not from the
  // compressed data.
  const std::uint32_t samples = wave.frames * static_cast<std::uint32_t>(wave.channels);
  const std::uint32_t block_align = sample_bytes * static_cast<std::uint32_t>(wave.channels);
  const std::uint32_t data_size = samples * sample_bytes;
  // For PCM, the samples read must lie inside the data chunk; MS-ADPCM is checked instead by the
  // decoded count below.
  if (wave.format == WaveFormat::kPcm && data_size > data.size()) return {};

  std::string out;
  out.reserve(44 + data_size + 1);
  out += "RIFF";
  // The RIFF size counts everything after its own field: the 36 header bytes that follow, the data
  // and the pad byte. Three mono 8-bit frames give 36 + 3 + 1 = 40.
  Put32(out, 36 + data_size + (data_size & 1));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(wave.channels));
  Put32(out, static_cast<std::uint32_t>(wave.sample_rate));
  // The byte rate: 44100 Hz 16-bit stereo gives 44100 * 4 = 176400.
  Put32(out, static_cast<std::uint32_t>(wave.sample_rate) * block_align);
  Put16(out, block_align);
  Put16(out, 8 * sample_bytes);
  out += "data";
  Put32(out, data_size);

  if (eight_bit) {
    for (std::uint32_t i = 0; i < samples; ++i) {
      // 8-bit samples are unsigned around 128, so each is centred before scaling and shifted back:
      // 255 at volume 50 gives 128 + 64 = 192.
      const int centred = static_cast<std::uint8_t>(data[i]) - 128;
      out += static_cast<char>(128 + Scale(centred, volume));
    }
  } else if (wave.format == WaveFormat::kPcm) {
    for (std::uint32_t i = 0; i < samples; ++i) {
      Put16(out, static_cast<std::uint16_t>(Scale(S16(data, 2 * std::size_t{i}), volume)));
    }
  } else {
    const std::vector<std::int16_t> decoded = DecodeMsAdpcm(wave, bytes);
    // A decoding that comes up short, from an unknown predictor or a cut block, yields no image at
    // all.
    if (decoded.size() != samples) return {};
    for (const std::int16_t s : decoded) Put16(out, static_cast<std::uint16_t>(Scale(s, volume)));
  }
  // The pad keeps the chunk even, matching the RIFF size written above.
  if (data_size & 1) out += '\0';
  return out;
}

}  // namespace zentick::voice
