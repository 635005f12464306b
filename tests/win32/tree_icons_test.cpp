// The settings dialog's tree icons as the exe carries them: 32 x 32, 32-bit,
// with soft alpha edges and see-through corners.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win32/handles.h"

namespace zentick::win32 {
namespace {

TEST(TreeIconsTest, FiveIconsOf32PixelsWithAlpha) {
  for (int n = 0; n < 5; ++n) {
    const std::wstring name = L"TREEICON" + std::to_wstring(n);
    SCOPED_TRACE(n);
    const OwnedIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, 32, 32, 0)));
    ASSERT_TRUE(icon);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    const OwnedBitmap color(info.hbmColor);
    const OwnedBitmap mask(info.hbmMask);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(color.get(), sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    BITMAPINFO bi = TopDownDib32(32, 32);
    std::vector<std::uint32_t> pixels(32 * 32);
    const WindowDc screen(nullptr);
    ASSERT_EQ(GetDIBits(screen.get(), color.get(), 0, 32, pixels.data(), &bi, DIB_RGB_COLORS), 32);
    int clear = 0, soft = 0, solid = 0;
    for (std::uint32_t p : pixels) {
      const std::uint32_t a = p >> 24;
      a == 0 ? ++clear : a == 255 ? ++solid : ++soft;
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(soft, 0);
    EXPECT_GT(solid, 32 * 32 / 3);
    EXPECT_EQ(pixels[0] >> 24, 0u);  // the top-left corner shows the tree behind
  }
}

}  // namespace
}  // namespace zentick::win32
