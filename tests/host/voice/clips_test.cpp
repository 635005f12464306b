// Checks the committed voice clips against the catalogue: the formats the
// player expects and lengths that end before each word's shortest slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "voice/phrase.h"

namespace zentick::voice {
namespace {

// Clips are read from the source tree, not from the build output.
const std::filesystem::path kClipDir =
    std::filesystem::path(ZENTICK_SOURCE_DIR) / "resources/voice";
// Each word's clip must end this many milliseconds before its shortest slot does.
constexpr int kMarginMs = 40;
// The one resource beside the clips: the chime that may precede a phrase.
constexpr std::string_view kChime = "CHIME";

// Returns an empty string when the file cannot be opened, which the caller treats as missing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian: the bytes 0x34 then 0x12 give 0x1234.
unsigned U16(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
// The same two bytes as a signed value, so 0xFF 0xFF gives -1.
int S16(const std::string& s, size_t at) { return static_cast<std::int16_t>(U16(s, at)); }
std::uint32_t U32(const std::string& s, size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

// order keeps the chunk IDs in file order so that the layout can be checked; chunks maps each ID
// to its payload.
struct Riff {
  std::vector<std::string> order;
  std::map<std::string, std::string> chunks;
};

// Splits a RIFF WAVE file into its chunks; records a failure if the layout
// does not add up.
Riff ParseRiff(const std::string& file) {
  Riff riff;
  EXPECT_GE(file.size(), 12u);
  if (file.size() < 12) return riff;
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(file.substr(8, 4), "WAVE");
  // The RIFF size counts everything after its own 8-byte header.
  EXPECT_EQ(U32(file, 4), file.size() - 8);
  size_t pos = 12;
  // Stops when fewer than 8 bytes are left for a chunk header; any such remainder fails the
  // trailing check.
  while (pos + 8 <= file.size()) {
    const std::string id = file.substr(pos, 4);
    const std::uint32_t size = U32(file, pos + 4);
    EXPECT_LE(pos + 8 + size, file.size()) << id;
    // Checked before the insert below, which would otherwise overwrite the first chunk silently.
    EXPECT_EQ(riff.chunks.count(id), 0u) << "duplicate " << id;
    riff.order.push_back(id);
    riff.chunks[id] = file.substr(pos + 8, size);
    // An odd-sized chunk is followed by a pad byte: a 3-byte chunk moves pos by 8 + 3 + 1 = 12.
    pos += 8 + size + (size & 1);
  }
  EXPECT_EQ(pos, file.size()) << "trailing bytes";
  return riff;
}

// Checks the 8-bit PCM layout and returns the length in milliseconds.
double CheckPcm8(const Riff& riff) {
  // Exactly fmt then data, and nothing else.
  EXPECT_EQ(riff.order, (std::vector<std::string>{"fmt ", "data"}));
  const std::string& fmt = riff.chunks.at("fmt ");
  EXPECT_EQ(fmt.size(), 16u);
  if (fmt.size() < 16) return 0;
  EXPECT_EQ(U16(fmt, 0), 1u);      // PCM
  EXPECT_EQ(U16(fmt, 2), 1u);      // mono
  EXPECT_EQ(U32(fmt, 4), 11025u);  // sample rate
  EXPECT_EQ(U32(fmt, 8), 11025u);  // bytes per second
  EXPECT_EQ(U16(fmt, 12), 1u);     // block align
  EXPECT_EQ(U16(fmt, 14), 8u);     // bits
  const std::string& data = riff.chunks.at("data");
  int peak = 0;
  // 8-bit samples are unsigned around 128, so the peak is the largest distance from 128; a sample
  // of 0 gives 128 and 255 gives 127, and the check below excludes both.
  for (char c : data) peak = std::max(peak, std::abs(static_cast<unsigned char>(c) - 128));
  // Audible, and never hard against the rails.
  EXPECT_GE(peak, 64);
  EXPECT_LT(peak, 127);
  // One byte per sample at 11025 Hz: 2205 bytes are 200 ms.
  return 1000.0 * data.size() / 11025;
}

// Checks the MS ADPCM layout and returns the length in milliseconds.
double CheckMsAdpcm(const Riff& riff) {
  // Stops at the first missing chunk, since the at() lookups below would throw std::out_of_range.
  for (const char* id : {"fmt ", "fact", "data", "LIST"}) {
    EXPECT_EQ(riff.chunks.count(id), 1u) << id;
    if (!riff.chunks.count(id)) return 0;
  }
  EXPECT_EQ(riff.order.front(), "fmt ");
  const std::string& fmt = riff.chunks.at("fmt ");
  // 16 bytes of basic format, 2 of extension size and 32 of extension: samples per block, the
  // coefficient count and 7 pairs of 4 bytes.
  EXPECT_EQ(fmt.size(), 50u);
  if (fmt.size() < 50) return 0;
  EXPECT_EQ(U16(fmt, 0), 2u);  // MS ADPCM
  EXPECT_EQ(U16(fmt, 2), 1u);  // mono
  EXPECT_EQ(U32(fmt, 4), 22050u);
  // 512-byte blocks that each hold 1012 samples give about 11155.6 bytes per second.
  EXPECT_NEAR(U32(fmt, 8), 22050.0 * 512 / 1012, 1.0);
  EXPECT_EQ(U16(fmt, 12), 512u);   // block align
  EXPECT_EQ(U16(fmt, 14), 4u);     // bits
  EXPECT_EQ(U16(fmt, 16), 32u);    // extension size
  EXPECT_EQ(U16(fmt, 18), 1012u);  // samples per block
  EXPECT_EQ(U16(fmt, 20), 7u);     // coefficient pairs
  const std::pair<int, int> kCoefs[] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                        {240, 0}, {460, -208}, {392, -232}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(std::make_pair(S16(fmt, 22 + 4 * i), S16(fmt, 24 + 4 * i)), kCoefs[i]) << i;
  }

  EXPECT_EQ(riff.chunks.at("fact").size(), 4u);
  const std::uint32_t samples = U32(riff.chunks.at("fact"), 0);
  const std::string& data = riff.chunks.at("data");
  // Whole blocks for the sample count in fact: 2000 samples need 2 blocks, 1024 bytes.
  EXPECT_EQ(data.size(), (samples + 1011) / 1012 * 512) << "blocks for " << samples << " samples";
  for (size_t block = 0; block < data.size(); block += 512) {
    // Each block's first byte picks one of the 7 coefficient pairs.
    EXPECT_LT(static_cast<unsigned char>(data[block]), 7u) << "predictor of block " << block / 512;
  }
  EXPECT_EQ(riff.chunks.at("LIST").substr(0, 4), "INFO");
  // The length comes from the fact sample count, since the last block may be padded.
  return 1000.0 * samples / 22050;
}

TEST(VoiceClipsTest, EveryClipHasItsVoiceFormatAndEndsBeforeItsShortestSlot) {
  std::set<std::string> expected;
  for (std::string_view prefix : kVoicePrefixes) {
    for (const ClipWord& w : kWords) {
      const std::string name = std::string(prefix) + std::string(w.word);
      expected.insert(name);
      SCOPED_TRACE(name);
      const std::string file = ReadFile(kClipDir / (name + ".wav"));
      ASSERT_FALSE(file.empty());
      const Riff riff = ParseRiff(file);
      // Only the G voice and BT1 are ADPCM; BT1 shares its bytes with GT1, as checked below.
      const bool adpcm = prefix == "G" || name == "BT1";
      const double length_ms = adpcm ? CheckMsAdpcm(riff) : CheckPcm8(riff);
      // A word with a shortest slot must end kMarginMs before it, for example within 3 * 200 - 40
      // = 560 ms for 3 ticks; a word without one must last about 190 ms.
      if (w.shortest_slot_ticks) {
        EXPECT_LE(length_ms, *w.shortest_slot_ticks * kTickMs - kMarginMs);
        EXPECT_GE(length_ms, 150.0);
      } else {
        EXPECT_NEAR(length_ms, 190.0, 20.0);
      }
    }
  }
  EXPECT_EQ(ReadFile(kClipDir / "BT1.wav"), ReadFile(kClipDir / "GT1.wav"));

  expected.insert(std::string(kChime));
  std::set<std::string> present;
  // The directory must hold exactly the catalogue's clips and the chime, with no extra WAV file.
  for (const auto& entry : std::filesystem::directory_iterator(kClipDir)) {
    if (entry.path().extension() == ".wav") present.insert(entry.path().stem().string());
  }
  EXPECT_EQ(present, expected);
}

TEST(VoiceClipsTest, ResourceScriptNamesEachClipOnceInChinese) {
  std::ifstream rc(kClipDir / "clips.rc");
  ASSERT_TRUE(rc);
  const std::regex clip_line(R"re(^([A-Z0-9]+) WAVE "voice/([A-Z0-9]+)\.wav"$)re");
  bool language_first = false;
  std::multiset<std::string> named;
  std::string line;
  while (std::getline(rc, line)) {
    // Blank lines and lines starting with // are skipped.
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    // The first remaining line must be the LANGUAGE statement; only after it are clip lines
    // accepted.
    if (named.empty() && !language_first) {
      EXPECT_EQ(line, "LANGUAGE 4, 2");
      language_first = true;
      continue;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, clip_line)) << line;
    // The resource name must equal the file name's stem.
    EXPECT_EQ(m[1], m[2]);
    // A multiset, so a clip named twice fails the comparison.
    named.insert(m[1]);
  }
  EXPECT_TRUE(language_first);
  std::multiset<std::string> expected;
  for (std::string_view prefix : kVoicePrefixes) {
    for (const ClipWord& w : kWords) expected.insert(std::string(prefix) + std::string(w.word));
  }
  expected.insert(std::string(kChime));
  EXPECT_EQ(named, expected);
}

// 16-bit PCM so that its fading tail stays clean; it must start and end on
// silence, or the speaker clicks.
TEST(VoiceClipsTest, ChimeIsShortPcmAtMinus6DbFromSilenceToSilence) {
  const Riff riff = ParseRiff(ReadFile(kClipDir / (std::string(kChime) + ".wav")));
  ASSERT_EQ(riff.order, (std::vector<std::string>{"fmt ", "data"}));
  const std::string& fmt = riff.chunks.at("fmt ");
  ASSERT_EQ(fmt.size(), 16u);
  EXPECT_EQ(U16(fmt, 0), 1u);  // PCM
  EXPECT_EQ(U16(fmt, 2), 1u);  // mono
  EXPECT_EQ(U32(fmt, 4), 22050u);
  // 16-bit mono at 22050 Hz: 44100 bytes per second, 2 per sample.
  EXPECT_EQ(U32(fmt, 8), 44100u);
  EXPECT_EQ(U16(fmt, 12), 2u);
  EXPECT_EQ(U16(fmt, 14), 16u);
  const std::string& data = riff.chunks.at("data");
  // An even size keeps the paired reads below from running past the end.
  ASSERT_EQ(data.size() % 2, 0u);
  // Two bytes per sample: 44100 bytes are 1000 ms.
  const double length_ms = 1000.0 * data.size() / 2 / 22050;
  EXPECT_GE(length_ms, 800.0);
  EXPECT_LE(length_ms, 1200.0);
  int peak = 0;
  for (size_t at = 0; at < data.size(); at += 2) peak = std::max(peak, std::abs(S16(data, at)));
  EXPECT_NEAR(peak, 16423, 1000);  // -6 dBFS
  // The first and last samples must be exactly zero.
  EXPECT_EQ(S16(data, 0), 0);
  EXPECT_EQ(S16(data, data.size() - 2), 0);
}

}  // namespace
}  // namespace zentick::voice
