// The icons as the exe carries them: 32-bit with soft alpha edges and see-through
// corners, with an image drawn for each size the system asks for at 96, 120, 144 and
// 192 DPI, so that none is stretched from another.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"
#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/window_host.h"

namespace zentick::win32 {
namespace {

// The image sizes an icon resource lists, in its order.
std::vector<int> IconSizes(const wchar_t* name) {
  const HRSRC found = FindResourceW(nullptr, name, RT_GROUP_ICON);
  if (!found) return {};
  const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  WORD count = 0;
  std::memcpy(&count, dir + 4, sizeof count);
  std::vector<int> sizes;
  for (WORD i = 0; i < count; ++i) sizes.push_back(dir[6 + 14 * i] ? dir[6 + 14 * i] : 256);
  return sizes;
}

// The 32-bit pixels of the image the resource holds for exactly `size`, top row first,
// as 0xAARRGGBB; empty when it has none of that size.
std::vector<std::uint32_t> StoredImage(const wchar_t* name, int size) {
  const HRSRC group = FindResourceW(nullptr, name, RT_GROUP_ICON);
  if (!group) return {};
  auto* dir = static_cast<BYTE*>(LockResource(LoadResource(nullptr, group)));
  const int id = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_ICON);
  if (!found) return {};
  const auto* bits = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  BITMAPINFOHEADER header;
  std::memcpy(&header, bits, sizeof header);
  if (header.biWidth != size || header.biHeight != 2 * size || header.biBitCount != 32) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {  // DIB rows run bottom-up
    std::memcpy(&pixels[static_cast<std::size_t>(size - 1 - y) * size],
                bits + header.biSize + static_cast<std::size_t>(y) * size * 4,
                static_cast<std::size_t>(size) * 4);
  }
  return pixels;
}

// Loads the icon at `size` as the program does and checks it is the image drawn for that
// size, unscaled, with clear corners, soft edges and a solid body.
void ExpectDrawnFor(const wchar_t* name, int size) {
  SCOPED_TRACE(size);
  const std::vector<std::uint32_t> stored = StoredImage(name, size);
  ASSERT_FALSE(stored.empty()) << "no image of " << size << " px";
  const OwnedIcon icon(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, 0)));
  ASSERT_TRUE(icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon.get(), &info));
  const OwnedBitmap color(info.hbmColor);
  const OwnedBitmap mask(info.hbmMask);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectW(color.get(), sizeof(bm), &bm));
  EXPECT_EQ(bm.bmWidth, size);
  EXPECT_EQ(bm.bmHeight, size);
  EXPECT_EQ(bm.bmBitsPixel, 32);

  BITMAPINFO bi = TopDownDib32(size, size);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  const WindowDc screen(nullptr);
  ASSERT_EQ(GetDIBits(screen.get(), color.get(), 0, size, pixels.data(), &bi, DIB_RGB_COLORS),
            size);
  EXPECT_EQ(pixels, stored);
  int clear = 0, soft = 0, solid = 0;
  for (std::uint32_t p : pixels) {
    const std::uint32_t a = p >> 24;
    a == 0 ? ++clear : a == 255 ? ++solid : ++soft;
  }
  EXPECT_GT(clear, 0);
  EXPECT_GT(soft, 0);
  EXPECT_GT(solid, size * size / 3);
  EXPECT_EQ(pixels[0] >> 24, 0u);  // the top-left corner shows what lies behind
}

TEST(TreeIconsTest, FiveIconsOf32And48And64PixelsWithAlpha) {
  for (int n = 0; n < 5; ++n) {
    const std::wstring name = L"TREEICON" + std::to_wstring(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(IconSizes(name.c_str()), (std::vector<int>{32, 48, 64}));
    for (int size : {32, 48, 64}) ExpectDrawnFor(name.c_str(), size);
  }
}

// The small icon (title bar, tray) is 16, 20, 24 or 32 px and the large one 32, 48 or
// 64 px at 96, 120, 144 and 192 DPI.
TEST(AppIconTest, AnImageForEachSizeOfTheSmallAndTheLargeIcon) {
  const wchar_t* name = MAKEINTRESOURCEW(kAppIconId);
  EXPECT_EQ(IconSizes(name), (std::vector<int>{16, 20, 24, 32, 48, 64}));
  for (int size : {16, 20, 24, 32, 48, 64}) ExpectDrawnFor(name, size);
}

// The notification area is drawn at the screen's DPI: its icon is the small
// icon drawn for it, not one stretched from another size.
TEST(AppIconTest, TheTrayShowsTheSmallIconOfTheScreenAtEveryDpi) {
  const testing::AppFolder folder;
  Program program(folder.Exe());
  program.Start();
  program.ShowFace();
  Win32Tray& tray = program.parts().tray;
  tray.SetVisible(true);
  ICONINFO info{};
  ASSERT_TRUE(tray.Icon() && GetIconInfo(tray.Icon(), &info));
  const OwnedBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAP bitmap{};
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  const int size = ScaleBy(ScreenDpi(), 16);
  EXPECT_EQ(bitmap.bmWidth, size);
  EXPECT_EQ(bitmap.bmHeight, size);
  tray.SetVisible(false);
}

}  // namespace
}  // namespace zentick::win32
