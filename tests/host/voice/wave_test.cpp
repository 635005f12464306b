// The WAV reader of voice pack clips, the MS-ADPCM decoder against a reference
// decoder's output, and the volume scaling into a PCM image.
#include "voice/wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "wave_files.h"

namespace zentick::voice {
namespace {

using namespace wave_files;

// Little-endian pairs become int16, e.g. CE FF gives -50; a trailing odd byte is dropped.
std::vector<std::int16_t> Samples16(std::string_view bytes) {
  std::vector<std::int16_t> out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  return out;
}

// The image is taken by value and the copy is edited. Offset 4 is the RIFF size; 40 is the data
// size in a PcmWav image (12 header bytes, a 24-byte fmt chunk, then "data").
std::string WithSize(std::string wav, std::size_t at, std::uint32_t size) {
  return wav.replace(at, 4, Le32(size));
}

TEST(ParseWave, ReadsOrRefusesEachKindOfFile) {
  // The standard seven plus an eighth pair, so that predictor 7 is valid in this table.
  const std::vector<std::pair<int, int>> eight_pairs = {
      {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}, {100, 100}};
  const std::string pcm_fmt_24 = PcmFmt(1, 8000, 24);
  // Block align 2 is written where 2 channels of 16 bits need 4.
  const std::string misaligned = Chunk("fmt ", Le16(1) + Le16(2) + Le32(8000) + Le32(16000) +
                                                   Le16(2) + Le16(16));  // 4 bytes a frame
  // A zero field is not checked by the loop, so refused cases name only the error. Durations round
  // up, e.g. 1000 frames at 11025 Hz is 90.7 ms, giving 91, and 100 frames at 16000 Hz is 6.25 ms,
  // giving 7.
  struct Case {
    const char* name;
    std::string bytes;
    WaveError error;
    int channels = 0, rate = 0, bits = 0;
    std::uint32_t frames = 0;
    int duration_ms = 0;
  };
  // ADPCM frames are counted through the blocks. The cut case keeps two whole blocks (1024 bytes)
  // and 100 bytes of a third: 7 header bytes give 2 frames and 93 nibble bytes give 186, for 2212
  // frames, or 100.3 ms rounded to 101. A fact count is used only when it falls inside the last
  // block, so 2500 is kept over three blocks while 100 and 5000 give way to 2 * 1012.
  const Case cases[] = {
      // Accepted: the frames of whole PCM frames or of MS-ADPCM blocks, the
      // duration rounded up.
      {"pcm8 mono", PcmWav(1, 11025, 8, 1000), WaveError::kNone, 1, 11025, 8, 1000, 91},
      {"pcm16 stereo at the top rate", PcmWav(2, 48000, 16, 480), WaveError::kNone, 2, 48000, 16,
       480, 10},
      {"pcm at the bottom rate, an odd chunk before fmt",
       Riff(Chunk("junk", "abc") + PcmFmt(1, 8000, 8) + Chunk("data", PcmData(1, 8, 8000))),
       WaveError::kNone, 1, 8000, 8, 8000, 1000},
      {"pcm16 with half a frame over, padded, then LIST",
       Riff(PcmFmt(1, 16000, 16) + Chunk("data", PcmData(1, 16, 100) + "x") +
            Chunk("LIST", "INFOabcd")),
       WaveError::kNone, 1, 16000, 16, 100, 7},
      {"data before fmt, among unknown chunks",
       Riff(Chunk("LIST", "INFOxy") + Chunk("data", PcmData(1, 8, 80)) + Chunk("junk", "abc") +
            PcmFmt(1, 8000, 8)),
       WaveError::kNone, 1, 8000, 8, 80, 10},
      {"a RIFF size far too small", WithSize(PcmWav(1, 8000, 8, 800), 4, 4), WaveError::kNone, 1,
       8000, 8, 800, 100},
      {"a chunk past the end after the whole sound",
       PcmWav(1, 8000, 8, 800) + "LIST" + Le32(0xFFFFFFFF) + "abc", WaveError::kNone, 1, 8000, 8,
       800, 100},
      {"adpcm, fact in the last block",
       Riff(AdpcmFmt(1, 22050, 512) + Chunk("fact", Le32(2500)) +
            Chunk("data", AdpcmData(1, 512, 3))),
       WaveError::kNone, 1, 22050, 4, 2500, 114},
      {"adpcm stereo, fact short of the last block ignored",
       Riff(AdpcmFmt(2, 44100, 1024) + Chunk("data", AdpcmData(2, 1024, 2)) +
            Chunk("fact", Le32(100))),
       WaveError::kNone, 2, 44100, 4, 2024, 46},
      {"adpcm, fact beyond the blocks ignored",
       Riff(AdpcmFmt(1, 22050, 512) + Chunk("fact", Le32(5000)) +
            Chunk("data", AdpcmData(1, 512, 2))),
       WaveError::kNone, 1, 22050, 4, 2024, 92},
      {"adpcm, the last block cut",
       Riff(AdpcmFmt(1, 22050, 512) + Chunk("data", AdpcmData(1, 512, 3).substr(0, 1124))),
       WaveError::kNone, 1, 22050, 4, 2 * 1012 + 2 + 93 * 2, 101},
      {"adpcm, a table of eight pairs and the eighth used",
       Riff(AdpcmFmt(1, 8000, 256, eight_pairs) + Chunk("data", AdpcmData(1, 256, 1, 7))),
       WaveError::kNone, 1, 8000, 4, 500, 63},

      // Refused.
      {"0 bytes", "", WaveError::kEmpty},
      {"text", "This is not a sound file at all.", WaveError::kNotWave},
      {"RIFF AVI", "RIFF" + Le32(4) + "AVI ", WaveError::kNotWave},
      {"no data chunk", Riff(PcmFmt(1, 8000, 8)), WaveError::kNotWave},
      {"cut in the RIFF header", PcmWav(1, 8000, 8, 100).substr(0, 6), WaveError::kTruncated},
      {"cut in fmt", PcmWav(1, 8000, 8, 100).substr(0, 30), WaveError::kTruncated},
      {"cut in the data", PcmWav(1, 8000, 8, 1000).substr(0, 500), WaveError::kTruncated},
      {"cut after fmt", PcmWav(1, 8000, 8, 1000).substr(0, 36), WaveError::kTruncated},
      {"a data size of 4 GiB", WithSize(PcmWav(1, 8000, 8, 1000), 40, 0xFFFFFFFF),
       WaveError::kTruncated},
      {"float", Riff(PcmFmt(1, 8000, 32, 3) + Chunk("data", "abcd")),
       WaveError::kUnsupportedFormat},
      {"extensible", Riff(PcmFmt(1, 8000, 16, 0xFFFE) + Chunk("data", "abcd")),
       WaveError::kUnsupportedFormat},
      {"pcm 24-bit", Riff(pcm_fmt_24 + Chunk("data", "abcdef")), WaveError::kUnsupportedFormat},
      {"pcm whose block size does not match", Riff(misaligned + Chunk("data", "abcdefgh")),
       WaveError::kUnsupportedFormat},
      {"adpcm with more frames a block than it holds",
       Riff(AdpcmFmt(1, 22050, 512, kStandardCoefficients, 1013) +
            Chunk("data", AdpcmData(1, 512, 1))),
       WaveError::kUnsupportedFormat},
      {"adpcm without a table",
       Riff(AdpcmFmt(1, 22050, 512, {}) + Chunk("data", AdpcmData(1, 512, 1))),
       WaveError::kUnsupportedFormat},
      {"3 channels", PcmWav(3, 8000, 8, 100), WaveError::kUnsupportedChannels, 3},
      {"0 channels", Riff(PcmFmt(0, 8000, 8) + Chunk("data", "ab")),
       WaveError::kUnsupportedChannels},
      {"7999 Hz", PcmWav(1, 7999, 8, 100), WaveError::kUnsupportedRate, 1, 7999},
      {"48001 Hz", PcmWav(1, 48001, 8, 100), WaveError::kUnsupportedRate, 1, 48001},
      {"no whole frame", Riff(PcmFmt(1, 8000, 16) + Chunk("data", "x")), WaveError::kSilent},
      {"adpcm, only part of a block header", Riff(AdpcmFmt(1, 22050, 512) + Chunk("data", "abcde")),
       WaveError::kSilent},
      {"exactly 10 s", PcmWav(1, 8000, 8, 80000), WaveError::kNone, 1, 8000, 8, 80000, 10000},
      {"one frame over 10 s", PcmWav(1, 8000, 8, 80001), WaveError::kTooLong, 1, 8000, 8, 80001,
       10001},
      {"adpcm, a predictor the table lacks",
       Riff(AdpcmFmt(1, 22050, 512) + Chunk("data", AdpcmData(1, 512, 2, 7))), WaveError::kDamaged},
  };
  // SCOPED_TRACE tags every failure with the case name, since all the cases share this one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Wave w = ParseWave(c.bytes);
    EXPECT_EQ(w.error, c.error);
    if (c.channels) {
      EXPECT_EQ(w.channels, c.channels);
    }
    if (c.rate) {
      EXPECT_EQ(w.sample_rate, c.rate);
    }
    if (c.bits) {
      EXPECT_EQ(w.bits_per_sample, c.bits);
    }
    if (c.frames) {
      EXPECT_EQ(w.frames, c.frames);
    }
    if (c.duration_ms) {
      EXPECT_EQ(w.duration_ms, c.duration_ms);
    }
    // For each accepted image, the data range lies within the bytes and data_offset points just
    // past the data chunk's 8-byte header.
    if (w.ok()) {
      EXPECT_LE(w.data_offset + w.data_size, c.bytes.size());
      EXPECT_EQ(c.bytes.substr(w.data_offset - 8, 4), "data");
    }
  }
}

// Reference decoder outputs live under tests/data; the clips are read from the resources tree.
const std::filesystem::path kVoiceData = kSourceDir / "tests/data/voice";
const std::filesystem::path kClips = kSourceDir / "resources/voice";

TEST(MsAdpcm, DecodesTheFemaleClipAsTheReferenceDecoderDoes) {
  const std::string clip = ReadFile(kClips / "G1.wav");
  const Wave w = ParseWave(clip);
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w.format, WaveFormat::kMsAdpcm);
  // The fact chunk's count; the reference decodes every frame of the 10 blocks.
  EXPECT_EQ(w.frames, 9502u);
  std::vector<std::int16_t> expected = Samples16(ReadFile(kVoiceData / "G1.s16"));
  ASSERT_EQ(expected.size(), 10u * 1012);
  // The reference is cut to the fact count before the comparison.
  expected.resize(w.frames);
  EXPECT_EQ(DecodeMsAdpcm(w, clip), expected);
}

// This clip brings its own coefficient table, whose entry 5 differs from the standard {460, -208},
// and its last block is partial: 288 frames after 5 whole ones.
TEST(MsAdpcm, DecodesStereoWithATableOfItsOwnAndACutLastBlock) {
  const std::string clip = ReadFile(kVoiceData / "stereo_custom.wav");
  const Wave w = ParseWave(clip);
  ASSERT_TRUE(w.ok());
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.coefficients[5], (AdpcmCoefficients{431, -195}));
  EXPECT_EQ(w.frames, 5u * 1012 + 288);
  const std::vector<std::int16_t> expected = Samples16(ReadFile(kVoiceData / "stereo_custom.s16"));
  // Stereo output is interleaved, with two samples a frame.
  ASSERT_EQ(expected.size(), 2u * w.frames);
  const std::vector<std::int16_t> decoded = DecodeMsAdpcm(w, clip);
  EXPECT_EQ(decoded, expected);
  // Both channels carry sound, and not the same.
  int left = 0, right = 0, differ = 0;
  // Steps over left/right pairs; `differ` counts the frames whose two channels disagree.
  for (std::size_t i = 0; i + 1 < decoded.size(); i += 2) {
    left = std::max(left, std::abs(decoded[i]));
    right = std::max(right, std::abs(decoded[i + 1]));
    differ += decoded[i] != decoded[i + 1];
  }
  EXPECT_GT(left, 1000);
  EXPECT_GT(right, 1000);
  EXPECT_GT(differ, static_cast<int>(w.frames) / 2);
}

TEST(MsAdpcm, DecodesNothingButAcceptedMsAdpcm) {
  const std::string pcm = PcmWav(1, 8000, 16, 100);
  // PCM input and a wave refused as damaged both decode to nothing. Predictor 9 lies beyond the
  // seven-entry table.
  EXPECT_TRUE(DecodeMsAdpcm(ParseWave(pcm), pcm).empty());
  const std::string damaged =
      Riff(AdpcmFmt(1, 22050, 512) + Chunk("data", AdpcmData(1, 512, 2, 9)));
  EXPECT_TRUE(DecodeMsAdpcm(ParseWave(damaged), damaged).empty());
}

// The data chunk of a PCM image ScaledPcm made, after checking it is whole.
std::string DataOf(const std::string& image, const Wave& from, int bits) {
  // ScaledPcm's image must be a canonical PCM file: a 44-byte header, the same channels, rate and
  // frames as the source, and a pad byte exactly when the data size is odd.
  const Wave w = ParseWave(image);
  EXPECT_TRUE(w.ok());
  EXPECT_EQ(w.format, WaveFormat::kPcm);
  EXPECT_EQ(w.channels, from.channels);
  EXPECT_EQ(w.sample_rate, from.sample_rate);
  EXPECT_EQ(w.bits_per_sample, bits);
  EXPECT_EQ(w.frames, from.frames);
  EXPECT_EQ(w.data_offset, 44u);
  // The source is widened to size_t first, e.g. 11 mono 16-bit frames give 22 bytes.
  EXPECT_EQ(w.data_size, std::size_t{from.frames} * from.channels * bits / 8);
  EXPECT_EQ(image.size(), 44 + w.data_size + w.data_size % 2);
  return image.substr(w.data_offset, w.data_size);
}

TEST(ScaledPcm, RoundsEverySampleHalfAwayFromZero) {
  const std::vector<std::int16_t> in = {0, 1, -1, 2, -2, 6, -6, 1000, -1000, 32767, -32768};
  const std::string wav = Pcm16Wav(1, 8000, in);
  const Wave w = ParseWave(wav);
  struct Case {
    int volume;
    std::vector<std::int16_t> out;
  };
  // Each case is the sample times volume / 100, rounded half away from zero: 1 at 50 is 0.5,
  // giving 1; 6 at 25 is 1.5, giving 2; 32767 at 99 is 32439.33, giving 32439; -32768 at 99 is
  // -32440.32, giving -32440. A volume of 0 or below gives silence, and 100 or above leaves the
  // samples as they are.
  const Case cases[] = {
      {25, {0, 0, 0, 1, -1, 2, -2, 250, -250, 8192, -8192}},
      {50, {0, 1, -1, 1, -1, 3, -3, 500, -500, 16384, -16384}},
      {99, {0, 1, -1, 2, -2, 6, -6, 990, -990, 32439, -32440}},
      {0, std::vector<std::int16_t>(in.size(), 0)},
      {-5, std::vector<std::int16_t>(in.size(), 0)},
      {100, in},
      {250, in},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(Samples16(DataOf(ScaledPcm(w, wav, c.volume), w, 16)), c.out);
  }
}

TEST(ScaledPcm, EightBitStaysEightBitAroundItsCentreAndStereoKeepsItsOrder) {
  const std::string bytes8 = {'\x80', '\x00', '\xFF', '\x81', '\x7F', '\xC0'};
  const std::string wav8 = Riff(PcmFmt(1, 8000, 8) + Chunk("data", bytes8));
  const Wave w8 = ParseWave(wav8);
  // Eight-bit samples are scaled as distances from 0x80: 0x00 (-128) halves to 0x40; 0xFF (+127)
  // gives 63.5, rounded to 64, so 0xC0; 0x81 (+1) gives 0.5, so 1 and stays 0x81; 0x7F (-1) stays
  // 0x7F.
  EXPECT_EQ(DataOf(ScaledPcm(w8, wav8, 50), w8, 8),
            std::string({'\x80', '\x40', '\xC0', '\x81', '\x7F', '\xA0'}));
  EXPECT_EQ(DataOf(ScaledPcm(w8, wav8, 0), w8, 8), std::string(6, '\x80'));

  const std::string stereo = Pcm16Wav(2, 8000, {1000, -2000, 3000, -4000});
  const Wave w16 = ParseWave(stereo);
  // Interleaved stereo samples are halved and keep their left/right order.
  EXPECT_EQ(Samples16(DataOf(ScaledPcm(w16, stereo, 50), w16, 16)),
            (std::vector<std::int16_t>{500, -1000, 1500, -2000}));
}

TEST(ScaledPcm, AtFullVolumeTheSoundIsUnchanged) {
  // The male clips are canonical PCM files: the image is the file itself.
  const std::string male = ReadFile(kClips / "B1.wav");
  const Wave wm = ParseWave(male);
  ASSERT_TRUE(wm.ok());
  EXPECT_EQ(wm.data_size % 2, 1u);  // so the pad byte is checked too
  // The male clip is canonical PCM, so at 100 the image equals the file byte for byte, pad byte
  // included.
  EXPECT_EQ(ScaledPcm(wm, male, 100), male);

  const std::string female = ReadFile(kClips / "G1.wav");
  const Wave wf = ParseWave(female);
  // An ADPCM clip comes out at 100 as its decoded 16-bit samples.
  EXPECT_EQ(Samples16(DataOf(ScaledPcm(wf, female, 100), wf, 16)), DecodeMsAdpcm(wf, female));
}

// The largest distance of a sample from silence.
int Peak(const std::string& image) {
  const Wave w = ParseWave(image);
  const std::string data = image.substr(w.data_offset, w.data_size);
  int peak = 0;
  if (w.bits_per_sample == 8) {
    // Eight-bit samples are measured from their centre of 128.
    for (char c : data) peak = std::max(peak, std::abs(static_cast<std::uint8_t>(c) - 128));
  } else {
    // The int{s} widening lets -32768 give a peak of 32768.
    for (std::int16_t s : Samples16(data)) peak = std::max(peak, std::abs(int{s}));
  }
  return peak;
}

TEST(ScaledPcm, EveryClipAtAQuarterHasAQuarterOfItsPeak) {
  for (const char* name : {"B1.wav", "BTIMENOW.wav", "G1.wav", "GTIMENOW.wav"}) {
    SCOPED_TRACE(name);
    const std::string clip = ReadFile(kClips / name);
    const Wave w = ParseWave(clip);
    ASSERT_TRUE(w.ok());
    const int full = Peak(ScaledPcm(w, clip, 100));
    const int quarter = Peak(ScaledPcm(w, clip, 25));
    EXPECT_GT(full, 60);
    // Each sample is rounded on its own, so four times the quarter peak may miss the full peak by
    // a little; the check allows 2. The full peak must exceed 60, so a near-silent clip cannot
    // pass trivially.
    EXPECT_LE(std::abs(4 * quarter - full), 2) << full << " and " << quarter;
    // Eight-bit clips stay 8-bit; every other clip, ADPCM included, comes out as 16-bit.
    DataOf(ScaledPcm(w, clip, 25), w, w.bits_per_sample == 8 ? 8 : 16);
  }
  const std::string stereo = ReadFile(kVoiceData / "stereo_custom.wav");
  const Wave ws = ParseWave(stereo);
  DataOf(ScaledPcm(ws, stereo, 37), ws, 16);
}

TEST(ScaledPcm, GivesNothingForARefusedWave) {
  const std::string too_long = PcmWav(1, 8000, 8, 80001);
  // A wave refused as too long gives an empty image.
  EXPECT_EQ(ScaledPcm(ParseWave(too_long), too_long, 50), "");
  // A wave read from other, shorter bytes.
  const std::string wav = PcmWav(1, 8000, 8, 1000);
  // The wave was parsed from the whole file, but only a 100-byte prefix is passed, so its data
  // range lies past the end of those bytes.
  EXPECT_EQ(ScaledPcm(ParseWave(wav), wav.substr(0, 100), 50), "");
}

}  // namespace
}  // namespace zentick::voice
