// The picture decoder: packed DIBs and .bmp files of 24 and 32 bits, and the
// headers no bitmap has, refused before a pixel is read.
#include "clock/dib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace zentick::clock {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes v low byte first: 0x1234 at 4 puts 0x34 at 4 and 0x12 at 5. Both bytes must already lie
// inside b.
void Put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// A packed DIB of 2 x 2 pixels: red, white on the top row; blue, green below.
std::string TwoByTwo(int bpp, bool top_down, std::uint32_t compression = 0,
                     std::uint32_t colors_used = 0) {
  // Two pixels take 6 bytes at 24 bits and 8 at 32; rows are padded to a multiple of 4, so 8
  // serves for both.
  const std::size_t stride = 8;  // 6 or 8 bytes of pixels, padded to 4
  // Bitfields (compression 3) add three 4-byte masks after the 40-byte header, and each colour
  // table entry adds 4 more, so with colors_used 2 the pixels begin at 48.
  const std::size_t extra = (compression == 3 ? 12 : 0) + colors_used * 4;
  std::string b(40 + extra + 2 * stride, '\0');
  // Header fields by offset: 0 header size, 4 width, 8 height, 12 planes, 14 bits per pixel, 16
  // compression, 32 colours used; the rest stay zero.
  Put32(b, 0, 40);
  Put32(b, 4, 2);
  Put32(b, 8, static_cast<std::uint32_t>(top_down ? -2 : 2));
  Put16(b, 12, 1);
  Put16(b, 14, static_cast<unsigned>(bpp));
  Put32(b, 16, compression);
  Put32(b, 32, colors_used);
  if (compression == 3) {
    // The masks match the B, G, R byte order of the pixels below, so red is the third byte of each
    // pixel.
    Put32(b, 40, 0xFF0000);
    Put32(b, 44, 0xFF00);
    Put32(b, 48, 0xFF);
  }
  const unsigned char top[2][3] = {{0, 0, 255}, {255, 255, 255}};  // B, G, R
  const unsigned char bottom[2][3] = {{255, 0, 0}, {0, 128, 0}};
  for (int row = 0; row < 2; ++row) {
    // File row 0 holds the top row only when the picture is top-down; a bottom-up file stores the
    // bottom row first.
    const auto& px = (row == 0) == top_down ? top : bottom;
    for (int x = 0; x < 2; ++x) {
      for (int c = 0; c < 3; ++c) {
        // For 32 bits the fourth byte of each pixel stays 0. Example, 32-bit bitfields, row 1, x
        // 1, c 2: 40 + 12 + 8 + 4 + 2 = 66.
        b[40 + extra + row * stride + x * (bpp / 8) + c] = static_cast<char>(px[x][c]);
      }
    }
  }
  return b;
}

TEST(DecodeDib, Reads24And32BitBottomUpAndTopDown) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"24 bottom-up", TwoByTwo(24, false)},
      {"24 top-down", TwoByTwo(24, true)},
      {"32 bottom-up", TwoByTwo(32, false)},
      {"32 bitfields", TwoByTwo(32, true, 3)},
      {"24 with a colour table", TwoByTwo(24, false, 0, 2)},
  };
  for (const auto& c : cases) {
    const DecodedBitmap d = DecodeDib(c.bytes);
    ASSERT_TRUE(d.Ok()) << c.name;
    ASSERT_EQ(d.raster.Width(), 2);
    ASSERT_EQ(d.raster.Height(), 2);
    EXPECT_EQ(d.raster.ColorAt(0, 0), kClRed) << c.name;
    EXPECT_EQ(d.raster.ColorAt(1, 0), kClWhite) << c.name;
    EXPECT_EQ(d.raster.ColorAt(0, 1), kClBlue) << c.name;
    EXPECT_EQ(d.raster.ColorAt(1, 1), kClGreen) << c.name;
  }
  // A last row without its padding still has all its pixels.
  std::string unpadded = TwoByTwo(24, false);
  // Drops the two padding bytes of the last row: 56 bytes become 54, and that row's 6 pixel bytes,
  // 48 to 53, are all still there.
  unpadded.resize(unpadded.size() - 2);
  EXPECT_TRUE(DecodeDib(unpadded).Ok());
}

TEST(DecodeDib, RejectsHostileHeaders) {
  const std::string good = TwoByTwo(24, false);
  auto with = [&](std::size_t at, std::uint32_t v, bool wide = true) {
    std::string b = good;
    if (wide) {
      Put32(b, at, v);
    } else {
      Put16(b, at, v);
    }
    return b;
  };
  // Among the overwritten values, 0xFFFFFFFE is a width of -2 and 0x80000000 the most negative
  // height. A header size of 124 is longer than the 56-byte input, and 8000 rows ask for far more
  // pixels than the two present.
  const struct {
    const char* name;
    std::string bytes;
    DibError error;
  } cases[] = {
      {"empty", "", DibError::kTruncated},
      {"short header", good.substr(0, 30), DibError::kTruncated},
      {"core header", with(0, 12), DibError::kBadHeader},
      {"header size past the end", with(0, 124), DibError::kTruncated},
      {"zero width", with(4, 0), DibError::kBadHeader},
      {"negative width", with(4, 0xFFFFFFFE), DibError::kBadHeader},
      {"zero height", with(8, 0), DibError::kBadHeader},
      {"two planes", with(12, 2, false), DibError::kBadHeader},
      {"8 bits", with(14, 8, false), DibError::kUnsupportedFormat},
      {"rle", with(16, 1), DibError::kUnsupportedFormat},
      {"odd masks",
       [] {
         std::string b = TwoByTwo(32, false, 3);
         // Sets the red mask to 0xFF, the same as blue, so two colours share one mask.
         Put32(b, 40, 0xFF);
         return b;
       }(),
       DibError::kUnsupportedFormat},
      {"huge width", with(4, 100000), DibError::kTooLarge},
      {"most negative height", with(8, 0x80000000), DibError::kTooLarge},
      {"huge colour table", with(32, 0xFFFFFFFF), DibError::kTruncated},
      {"a pixel short", good.substr(0, good.size() - 3), DibError::kTruncated},
      {"big but no pixels", with(8, 8000), DibError::kTruncated},
  };
  for (const auto& c : cases) {
    const DecodedBitmap d = DecodeDib(c.bytes);
    EXPECT_EQ(d.error, c.error) << c.name;
    EXPECT_TRUE(d.raster.Empty()) << c.name;
  }
}

TEST(DecodeBmpFile, ReadsTheBuiltInPictureAsFileAndAsResource) {
  const std::string file =
      ReadFile(std::string(ZENTICK_SOURCE_DIR) + "/resources/bmpclock/bmpclock.bmp");
  const DecodedBitmap d = DecodeBmpFile(file);
  ASSERT_TRUE(d.Ok());
  ASSERT_EQ(d.raster.Width(), 100);
  ASSERT_EQ(d.raster.Height(), 100);
  for (Point corner : {Point{0, 0}, Point{99, 0}, Point{0, 99}, Point{99, 99}}) {
    EXPECT_EQ(d.raster.ColorAt(corner.x, corner.y), kClFuchsia);
  }
  const Color centre = d.raster.ColorAt(30, 60);  // on the dial, away from the numerals
  // A Color keeps red in its low byte, green in bits 8 to 15 and blue in 16 to 23, so these checks
  // say green outweighs both red and blue.
  EXPECT_GT(centre >> 8 & 0xFF, centre & 0xFF);
  EXPECT_GT(centre >> 8 & 0xFF, centre >> 16 & 0xFF);

  // The bitmap resource holds the same bytes without the 14-byte file header.
  const DecodedBitmap resource = DecodeDib(std::string_view(file).substr(14));
  ASSERT_TRUE(resource.Ok());
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) ASSERT_EQ(resource.raster.ColorAt(x, y), d.raster.ColorAt(x, y));
  }

  std::string bad_offset = file;
  // Offset 10 of the file header says where the pixels start; 0x7FFFFFFF lies past the end of the
  // file.
  Put32(bad_offset, 10, 0x7FFFFFFF);
  EXPECT_EQ(DecodeBmpFile(bad_offset).error, DibError::kTruncated);
  // An offset of 20 points back into the DIB header, which itself begins at 14.
  Put32(bad_offset, 10, 20);
  EXPECT_EQ(DecodeBmpFile(bad_offset).error, DibError::kBadHeader);
  EXPECT_EQ(DecodeBmpFile("BM").error, DibError::kTruncated);
  EXPECT_EQ(DecodeBmpFile("PK" + file.substr(2)).error, DibError::kBadHeader);
}

}  // namespace
}  // namespace zentick::clock
