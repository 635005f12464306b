// The host PNG reader against good, broken and hostile files.
#include "host/spng_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "test_files.h"

namespace zentick::host {
namespace {

using testing_files::kPngDir;

// Matches on part of a message, so the checks below need not know its whole wording.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The pixels must come back as straight ARGB in row order, top row first. The half-alpha pixels
// keep their full colour channels, which a premultiplied result would have halved.
TEST(SpngDecoder, ValidRgbaGivesStraightArgbTopRowFirst) {
  const DecodedImage img = SpngImageDecoder().DecodePng(kPngDir + "rgba_3x2.png");
  ASSERT_TRUE(img.ok()) << img.error;
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0x8000FF00, 0x000000FF,  //
                                                    0xFF102030, 0x80C86432, 0x00FFFFFF}));
}

TEST(SpngDecoder, PaletteTransparencyIsApplied) {
  const DecodedImage img = SpngImageDecoder().DecodePng(kPngDir + "palette_trns.png");
  ASSERT_TRUE(img.ok()) << img.error;
  EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0xFF0A141E, 0x8028323C, 0x0046505A}));
}

// Every '/' becomes '\\', and the file must still open and decode as the plain path does.
TEST(SpngDecoder, BackslashesInThePathAreFolderSeparators) {
  std::string path = kPngDir + "rgba_3x2.png";
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  const DecodedImage img = SpngImageDecoder().DecodePng(path);
  EXPECT_TRUE(img.ok()) << img.error;
  EXPECT_EQ(img.width, 3);
}

// One broken or hostile fixture: its name under kPngDir and a piece of text its error must
// contain.
struct BadFile {
  const char* file;
  const char* message;  // part of the error
};
// gtest finds this overload to print the parameter, so a failure shows the file name and not the
// struct's bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << '"' << f.file << '"'; }

class SpngDecoderBadFile : public ::testing::TestWithParam<BadFile> {};

// Each bad file must fail, name its full path in quotes, and leave width, height and pixels empty,
// so a caller never gets half an image.
TEST_P(SpngDecoderBadFile, IsAnErrorNamingThePath) {
  const std::string path = kPngDir + GetParam().file;
  const DecodedImage img = SpngImageDecoder().DecodePng(path);
  EXPECT_FALSE(img.ok());
  EXPECT_TRUE(Contains(img.error, "\"" + path + "\"")) << img.error;
  EXPECT_TRUE(Contains(img.error, GetParam().message)) << img.error;
  EXPECT_EQ(img.width, 0);
  EXPECT_EQ(img.height, 0);
  EXPECT_TRUE(img.pixels.empty());
}

// The empty name makes the path the fixture folder itself, which exists but is no PNG.
const BadFile kBadFiles[] = {
    {"truncated.png", "Not a valid PNG image"},
    {"no_iend.png", "Not a valid PNG image"},
    {"bad_crc.png", "Not a valid PNG image"},
    {"empty.png", "Not a valid PNG image"},
    {"not_png.png", "Not a valid PNG image"},
    {"huge_header.png", "Image too large"},
    {"huge_chunk.png", "Not a valid PNG image"},
    {"text_bomb.png", "Not a valid PNG image"},
    {"idat_bomb.png", "Not a valid PNG image"},
    {"huge_gray4.png", "Image too large"},
    {"over_2561x1.png", "Image too large"},  // valid, and far below the pixel cap
    {"over_1x2561.png", "Image too large"},
    {"missing.png", "Cannot open file"},
    {"", "Not a valid PNG image"},  // the folder itself
};

// gtest test names may hold only letters, digits and underscores, so the extension and underscores
// are dropped: "over_2561x1.png" gives "over2561x1". The empty name would give no name at all, so
// it becomes "Folder".
INSTANTIATE_TEST_SUITE_P(Fixtures, SpngDecoderBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                           const std::string file = info.param.file;
                           std::string name;
                           for (char c : file.substr(0, file.find('.'))) {
                             if (c != '_') name += c;
                           }
                           return name.empty() ? std::string("Folder") : name;
                         });

// A PNG of only a signature, an IHDR of the given size (8-bit RGBA) and IEND.
std::string HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
  // With no IDAT, a header that passes the size check still fails, only not as too large.
  return testing_files::PngStart(width, height) + testing_files::PngChunk("IEND", "");
}

// The cases fix the rule: each side at most 2560, and at most 2560 x 1440 = 3,686,400 pixels (1920
// x 1920 is exactly that). The product must be taken wider than 32 bits, or 65536 x 65536 would
// wrap to 0 and pass.
TEST(SpngDecoder, ThePixelLimitIsCheckedOnTheHeaderWithoutOverflow) {
  struct Case {
    std::uint32_t width, height;
    bool too_large;
  };
  const Case cases[] = {
      {2560, 1440, false},  // exactly the limit: read on, then fails for want of data
      {1440, 2560, false},
      {1920, 1920, false},
      {2560, 1441, true},
      {1921, 1920, true},
      {2561, 1, true},  // a side beyond a large monitor
      {1, 2561, true},
      {4096, 4096, true},
      {65536, 65536, true},  // 2^32 pixels: 0 in 32-bit
                             // arithmetic
      {20000, 20000, true},
      {65536, 65537, true},  // 2^32 + 65536 pixels: 65536 in 32-bit
                             // arithmetic
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    // The label serves as the path, so the error has to name it.
    const DecodedImage img = DecodePngBytes(HeaderOnlyPng(c.width, c.height), label);
    EXPECT_FALSE(img.ok()) << label;
    EXPECT_TRUE(img.pixels.empty()) << label;
    // Cases within the limit must still fail, but never with this message.
    EXPECT_EQ(Contains(img.error, "Image too large: \"" + label + "\""), c.too_large) << img.error;
  }
}

// The pixels of the images at and beyond the caps, as make_fixtures.py draws them.
std::uint32_t CapPixel(std::uint32_t x, std::uint32_t y) {
  // Every byte depends on x or y, so a swapped row or column shows. Alpha stays between 128 and
  // 255. For x 300, y 5: r 44, g 5, b 1, a 255 - 49 = 206.
  const std::uint32_t r = x & 255, g = y & 255, b = (x >> 8) | (y >> 8) << 4,
                      a = 255 - ((x + y) & 127);
  return a << 24 | r << 16 | g << 8 | b;
}

// An RGBA image of CapPixel, its pixel data in stored deflate blocks: built
// here, since at 2560 x 1440 the file would weigh 14 MB.
std::string StoredCapPng(std::uint32_t width, std::uint32_t height) {
  // Each scanline is a filter byte 0 and then R, G, B, A per pixel, the order PNG stores them.
  std::string raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t p = CapPixel(x, y);
      raw += {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p),
              static_cast<char>(p >> 24)};
    }
  }
  // Deflate stored blocks hold at most 65535 bytes each. Each has a flag byte, set on the last
  // block only, then LEN little-endian and its one's complement. At 2560 x 1440 the raw data is
  // 1440 x 10241 = 14,747,040 bytes, which makes 226 blocks.
  std::string zlib = "\x78\x01";
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += {static_cast<char>(at + n == raw.size()), static_cast<char>(n),
             static_cast<char>(n >> 8), static_cast<char>(~n), static_cast<char>(~n >> 8)};
    zlib.append(raw, at, n);
  }
  // The Adler-32 of the raw data, which zlib appends big-endian after the blocks.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  zlib += testing_files::Be32(b << 16 | a);
  return testing_files::PngStart(width, height) + testing_files::PngChunk("IDAT", zlib) +
         testing_files::PngChunk("IEND", "");
}

TEST(SpngDecoder, ImagesAtTheSizeCapsDecodeWhole) {
  struct Case {
    std::string name;
    DecodedImage img;
    int width, height;
  };
  const Case cases[] = {
      {"cap_2560x1.png", SpngImageDecoder().DecodePng(kPngDir + "cap_2560x1.png"), 2560, 1},
      {"cap_1x2560.png", SpngImageDecoder().DecodePng(kPngDir + "cap_1x2560.png"), 1, 2560},
      {"2560 x 1440 in memory", DecodePngBytes(StoredCapPng(2560, 1440), "memory"), 2560, 1440},
  };
  for (const Case& c : cases) {
    // A failed decode is recorded and the case skipped, so the other cases still run.
    if (!c.img.ok()) {
      ADD_FAILURE() << c.name << ": " << c.img.error;
      continue;
    }
    EXPECT_EQ(c.img.width, c.width) << c.name;
    EXPECT_EQ(c.img.height, c.height) << c.name;
    ASSERT_EQ(c.img.pixels.size(), static_cast<std::size_t>(c.width) * c.height) << c.name;
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t seen = c.img.pixels[static_cast<std::size_t>(y) * c.width + x];
        // Only the first three wrong pixels are printed, but wrong counts every one.
        if (seen != CapPixel(x, y) && ++wrong <= 3) {
          ADD_FAILURE() << c.name << " at " << x << "," << y << ": " << std::hex << seen;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// Each file below must get past any guard against decompression bombs.
TEST(SpngDecoder, FilesThatOnlyLookLargeDecode) {
  // Pixel data stored uncompressed is a little larger than the raw image.
  const DecodedImage stored = SpngImageDecoder().DecodePng(kPngDir + "stored.png");
  ASSERT_TRUE(stored.ok()) << stored.error;
  // The image is 64 pixels wide, so index 65 is the second pixel of the second row.
  EXPECT_EQ(stored.pixels[65 * 1], 0xFF040480u);  // x 1, y 1

  // Interlaced, stored: seven passes, each with its own filter bytes.
  const DecodedImage interlaced = SpngImageDecoder().DecodePng(kPngDir + "interlaced.png");
  ASSERT_TRUE(interlaced.ok()) << interlaced.error;
  ASSERT_EQ(interlaced.pixels.size(), 15u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The value each pixel of the fixture was drawn with.
      const std::uint32_t r = 10 * x + y, g = 100 + x, b = 200 - y, a = 255 - 20 * x;
      EXPECT_EQ(interlaced.pixels[y * 5 + x], a << 24 | r << 16 | g << 8 | b) << x << "," << y;
    }
  }

  // Image editors embed colour profiles of several MiB.
  const DecodedImage profile = SpngImageDecoder().DecodePng(kPngDir + "big_profile.png");
  EXPECT_TRUE(profile.ok()) << profile.error;
}

// Decoding bytes in memory must give the same pixels as reading the file. An empty buffer must
// fail, and so must one cut in half.
TEST(SpngDecoder, BytesInMemoryDecodeAsTheFileDoes) {
  const DecodedImage from_file = SpngImageDecoder().DecodePng(kPngDir + "rgba_3x2.png");
  const std::string bytes = testing_files::ReadFile(kPngDir + "rgba_3x2.png");
  const DecodedImage from_bytes = DecodePngBytes(bytes, "memory");
  ASSERT_TRUE(from_bytes.ok()) << from_bytes.error;
  EXPECT_EQ(from_bytes.pixels, from_file.pixels);
  EXPECT_FALSE(DecodePngBytes("", "nothing").ok());
  EXPECT_FALSE(DecodePngBytes(bytes.substr(0, bytes.size() / 2), "half").ok());
}

}  // namespace
}  // namespace zentick::host
