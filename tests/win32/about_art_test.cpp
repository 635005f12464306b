// The about box's picture as the exe carries it: one for 96 DPI and one each for 144 and
// 192 DPI, drawn at 1.5 and 2 times, all keyed by the colour of their bottom-left pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "win32/handles.h"

namespace zentick::win32 {
namespace {

struct Art {
  const wchar_t* name;
  int width, height;
};

// The picture's pixels, top row first, as 0x00RRGGBB.
std::vector<std::uint32_t> Pixels(const wchar_t* name, BITMAP& bm) {
  const OwnedBitmap bitmap(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap || !GetObjectW(bitmap.get(), sizeof(bm), &bm)) return {};
  BITMAPINFO bi = TopDownDib32(bm.bmWidth, bm.bmHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
  const WindowDc screen(nullptr);
  if (GetDIBits(screen.get(), bitmap.get(), 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS) !=
      bm.bmHeight) {
    return {};
  }
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

TEST(AboutArtTest, APictureForEachDpiTheSameDrawingKeyedAlike) {
  const Art arts[] = {
      {L"ABOUTART", 150, 214}, {L"ABOUTART150", 225, 321}, {L"ABOUTART200", 300, 428}};
  constexpr std::uint32_t kKey = 0xFF00FF;  // magenta, as the box reads it
  double base_share = -1;
  for (const Art& art : arts) {
    SCOPED_TRACE(testing::PrintToString(art.width));
    BITMAP bm{};
    const std::vector<std::uint32_t> pixels = Pixels(art.name, bm);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(bm.bmWidth, art.width);
    EXPECT_EQ(bm.bmHeight, art.height);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_EQ(pixels[static_cast<std::size_t>(art.height - 1) * art.width], kKey);
    // The see-through part covers the same share of each: the same drawing, at its scale.
    std::size_t keyed = 0;
    for (std::uint32_t p : pixels) keyed += p == kKey;
    const double share = static_cast<double>(keyed) / pixels.size();
    if (base_share < 0) base_share = share;
    EXPECT_GT(share, 0.2);
    EXPECT_NEAR(share, base_share, 0.02);
  }
}

}  // namespace
}  // namespace zentick::win32
