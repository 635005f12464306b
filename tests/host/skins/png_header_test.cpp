// The check every PNG passes before a decoder sees it: size, compressed pixel
// data against the raw image, and the chunk walk from lengths alone.
#include "skins/png_header.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "test_files.h"

namespace zentick {
namespace {

using testing_files::PngChunk;
using testing_files::PngStart;

TEST(PngHeader, FixturesAreJudgedFromTheirChunkHeaders) {
  struct Case {
    const char* file;
    PngHeaderError error;
  };
  const Case cases[] = {
      {"rgba_3x2.png", PngHeaderError::kNone},       {"stored.png", PngHeaderError::kNone},
      {"interlaced.png", PngHeaderError::kNone},     {"big_profile.png", PngHeaderError::kNone},
      {"text_bomb.png", PngHeaderError::kNone},  // the decoder's chunk limits catch it
      {"truncated.png", PngHeaderError::kNone},  // left for the decoder to find
      {"huge_chunk.png", PngHeaderError::kNone},     {"huge_header.png", PngHeaderError::kTooLarge},
      {"huge_gray4.png", PngHeaderError::kTooLarge}, {"idat_bomb.png", PngHeaderError::kBomb},
      {"not_png.png", PngHeaderError::kNotPng},      {"empty.png", PngHeaderError::kNotPng},
  };
  for (const Case& c : cases) {
    const std::string bytes = testing_files::ReadFile(testing_files::kPngDir + c.file);
    EXPECT_EQ(CheckPngHeader(bytes).error, c.error) << c.file;
  }
  const PngHeader h =
      CheckPngHeader(testing_files::ReadFile(testing_files::kPngDir + "stored.png"));
  EXPECT_EQ(h.width, 64u);
  EXPECT_EQ(h.height, 64u);
}

TEST(PngHeader, EachSideAndThePixelCountHaveTheirOwnCap) {
  struct Case {
    std::uint32_t width, height;
    PngHeaderError error;
  };
  const Case cases[] = {
      {2560, 1440, PngHeaderError::kNone},     {1440, 2560, PngHeaderError::kNone},
      {1920, 1920, PngHeaderError::kNone},  // the pixel cap exactly
      {2560, 1, PngHeaderError::kNone},        {1, 2560, PngHeaderError::kNone},
      {2561, 1, PngHeaderError::kTooLarge},  // a side beyond its cap, few pixels
      {1, 2561, PngHeaderError::kTooLarge},    {2561, 1440, PngHeaderError::kTooLarge},
      {2560, 1441, PngHeaderError::kTooLarge}, {1441, 2560, PngHeaderError::kTooLarge},
      {1921, 1920, PngHeaderError::kTooLarge},  // sides within, pixels beyond
  };
  for (const Case& c : cases) {
    const PngHeader h = CheckPngHeader(PngStart(c.width, c.height) + PngChunk("IEND", ""));
    EXPECT_EQ(h.error, c.error) << c.width << "x" << c.height;
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
  }
  // The same on whole, valid images.
  const std::pair<const char*, PngHeaderError> files[] = {
      {"cap_2560x1.png", PngHeaderError::kNone},
      {"cap_1x2560.png", PngHeaderError::kNone},
      {"over_2561x1.png", PngHeaderError::kTooLarge},
      {"over_1x2561.png", PngHeaderError::kTooLarge},
  };
  for (const auto& [file, error] : files) {
    const std::string bytes = testing_files::ReadFile(testing_files::kPngDir + file);
    EXPECT_EQ(CheckPngHeader(bytes).error, error) << file;
  }
}

TEST(PngHeader, PixelDataIsSummedOverAllItsChunksUpToTheLimit) {
  // 10 x 3 RGBA: 3 rows of a filter byte and 40 bytes.
  const std::uint64_t limit = MaxIdatBytes(10, 3, 8, 6, false);
  EXPECT_GE(limit, 3u * 41u);
  auto with_idat = [](std::uint64_t total) {
    const std::uint64_t first = total / 2;
    return PngStart(10, 3) + PngChunk("IDAT", std::string(first, 'x')) +
           PngChunk("tEXt", std::string(5000, 't')) +
           PngChunk("IDAT", std::string(total - first, 'x')) + PngChunk("IEND", "");
  };
  EXPECT_EQ(CheckPngHeader(with_idat(limit)).error, PngHeaderError::kNone);
  EXPECT_EQ(CheckPngHeader(with_idat(limit + 1)).error, PngHeaderError::kBomb);
  // Nothing after IEND counts.
  EXPECT_EQ(CheckPngHeader(with_idat(limit) + PngChunk("IDAT", std::string(9999, 'x'))).error,
            PngHeaderError::kNone);
}

TEST(PngHeader, TheRawSizeFollowsDepthColourTypeAndInterlacing) {
  struct Case {
    std::uint32_t w, h;
    int depth, colour;
    bool interlaced;
    std::uint64_t raw;
  };
  const Case cases[] = {
      {10, 3, 8, 6, false, 3 * (1 + 40)},
      {10, 3, 16, 2, false, 3 * (1 + 60)},
      {9, 2, 1, 0, false, 2 * (1 + 2)},
      {9, 2, 4, 3, false, 2 * (1 + 5)},
      {1, 1, 8, 4, false, 1 + 2},
      // Adam7 over 5 x 3: passes of 1x1, 1x1, 0, 1x1, 3x1, 2x2, 5x1 pixels.
      {5, 3, 8, 6, true, (1 + 4) * 3 + (1 + 12) + 2 * (1 + 8) + (1 + 20)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaxIdatBytes(c.w, c.h, c.depth, c.colour, c.interlaced), c.raw + c.raw / 8 + 1024)
        << c.w << "x" << c.h << " depth " << c.depth << " type " << c.colour;
  }
}

TEST(PngHeader, MalformedHeadersAreNotPng) {
  const std::string cases[] = {
      PngStart(0, 10),
      PngStart(10, 0),
      PngStart(0x80000000u, 1),
      PngStart(10, 10, 8, 5),     // no such colour type
      PngStart(10, 10, 16, 3),    // palette of 16 bits
      PngStart(10, 10, 8, 6, 2),  // no such interlace method
      PngStart(10, 10).substr(0, 20),
      "\x89PNG\r\n\x1a\n" + PngChunk("IDAT", "x") + PngChunk("IHDR", std::string(13, '\1')),
      PngStart(10, 10) + testing_files::Be32(0x80000000u) + "tEXt",
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(CheckPngHeader(bytes).error, PngHeaderError::kNotPng);
  }
}

}  // namespace
}  // namespace zentick
