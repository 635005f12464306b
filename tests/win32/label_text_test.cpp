// The label's text as the system draws it: the UI font at each DPI, Latin and
// Chinese alike, white text over a dark halo in a layered window, and a
// thousand labels leaving no drawing object behind.
#include "win32/label_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdi_count.h"
#include "test_support.h"
#include "win32/dpi.h"
#include "win32/handles.h"

namespace zentick::win32 {
namespace {

using testing::kSettleMs;
using testing::Pixels;
using testing::WaitForScreen;

const char* const kTexts[] = {"Beijing", "北京"};
constexpr int kDpis[] = {96, 120, 144, 192, 288};

void ExpectScreenDpi() {
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(ScreenDpi(), std::atoi(want));
  }
}

std::uint8_t At(const CoverageMask& mask, int x, int y) {
  return mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
}

// The columns [from, to) of a mask, for comparing its glyphs.
std::vector<std::uint8_t> Columns(const CoverageMask& mask, int from, int to) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = from; x < to; ++x) out.push_back(At(mask, x, y));
  }
  return out;
}

// each_dpi.sh runs these at 120, 144 and 192 DPI as well: the font for a DPI
// must not depend on the DPI of the screen the process started on.
TEST(LabelTextTest, TheMessageFontFromEitherSourceAtEveryDpi) {
  ExpectScreenDpi();
  ASSERT_NE(SystemParametersForDpi(), nullptr) << "Wine has SystemParametersInfoForDpi";
  int last = 0;
  for (int dpi : kDpis) {
    SCOPED_TRACE(dpi);
    const LOGFONTW asked = LabelFont(dpi);
    const LOGFONTW scaled = LabelFont(dpi, nullptr);
    RecordProperty("font at " + std::to_string(dpi), asked.lfHeight);
    EXPECT_NEAR(asked.lfHeight, scaled.lfHeight, 1);
    EXPECT_EQ(std::wstring(asked.lfFaceName), std::wstring(scaled.lfFaceName));
    EXPECT_EQ(asked.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(scaled.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_GT(std::abs(asked.lfHeight), last);
    last = std::abs(asked.lfHeight);
  }
}

TEST(LabelTextTest, BeijingInEitherScriptGrowsWithTheDpiAtEveryDpi) {
  ExpectScreenDpi();
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const CoverageMask at96 = LabelCoverage(text, 96);
    ASSERT_GT(at96.width, 0);
    CoverageMask last;
    for (int dpi : kDpis) {
      SCOPED_TRACE(dpi);
      const CoverageMask mask = LabelCoverage(text, dpi);
      ASSERT_EQ(mask.coverage.size(), std::size_t(mask.width) * mask.height);
      RecordProperty(std::string(text) + " at " + std::to_string(dpi),
                     std::to_string(mask.width) + "x" + std::to_string(mask.height));
      EXPECT_GT(mask.width, last.width);
      EXPECT_GT(mask.height, last.height);
      // In step with the DPI, give or take what hinting moves.
      EXPECT_NEAR(mask.width, at96.width * dpi / 96.0, 2 + at96.width * dpi / 96.0 / 8);
      EXPECT_NEAR(mask.height, at96.height * dpi / 96.0, 2 + at96.height * dpi / 96.0 / 8);
      // Drawn in grey antialiasing: full coverage and the soft steps to it.
      const auto full = std::count(mask.coverage.begin(), mask.coverage.end(), 255);
      const auto soft = std::count_if(mask.coverage.begin(), mask.coverage.end(),
                                      [](std::uint8_t c) { return c > 0 && c < 255; });
      EXPECT_GT(full, 0);
      EXPECT_GT(soft, 0);
      last = mask;
    }
    // Two glyphs of their own, not two boxes of a font without them.
    if (std::string(text) == "北京") {
      EXPECT_TRUE(Columns(last, 0, last.width / 2) !=
                  Columns(last, last.width / 2, last.width / 2 * 2))
          << "both halves alike, as the boxes of a font without the glyphs are";
    }
  }
}

LRESULT CALLBACK BackdropProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// A window of mid-grey, or a layered one showing `picture`, without activating.
OwnedWindow Popup(const RECT& r, DWORD ex_style) {
  static const OwnedBrush grey(CreateSolidBrush(RGB(128, 128, 128)));  // as long as the class
  static const ATOM kClass = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = grey.get();
    wc.lpszClassName = L"ZentickLabelTest";
    return RegisterClassW(&wc);
  }();
  OwnedWindow hwnd(CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | ex_style,
                                   MAKEINTATOM(kClass), L"", WS_POPUP, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
  return hwnd;
}

void ShowLayered(HWND hwnd, const PremultipliedImage& picture, POINT at) {
  WindowDc screen(nullptr);
  OwnedDc memory(CreateCompatibleDC(screen.get()));
  const BITMAPINFO info = TopDownDib32(picture.width, picture.height);
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(bits, nullptr);
  std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint32_t*>(bits));
  Selection selected(memory.get(), bitmap.get());
  SIZE size{picture.width, picture.height};
  POINT source{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(hwnd, screen.get(), &at, &size, memory.get(), &source, 0, &blend,
                                  ULW_ALPHA));
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

TEST(LabelTextTest, TheTextShowsWhiteOverADarkHaloAtEveryDpi) {
  ExpectScreenDpi();
  const int dpi = ScreenDpi();
  const int radius = LabelHaloRadius(dpi);
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const CoverageMask mask = LabelCoverage(text, dpi);
    const PremultipliedImage picture = LabelPicture(text, dpi);
    ASSERT_GT(mask.width, 0);
    ASSERT_EQ(picture.width, mask.width + 2 * radius);
    ASSERT_EQ(picture.height, mask.height + 2 * radius);

    // Beneath, mid-grey: neither the text's white nor the halo's near black.
    const POINT at{200, 150};
    const RECT r{at.x, at.y, at.x + picture.width, at.y + picture.height};
    const OwnedWindow backdrop =
        Popup(RECT{r.left - 20, r.top - 20, r.right + 20, r.bottom + 20}, 0);
    ShowWindow(backdrop.get(), SW_SHOWNOACTIVATE);
    UpdateWindow(backdrop.get());
    const OwnedWindow label = Popup(r, WS_EX_LAYERED | WS_EX_TOPMOST);
    ShowLayered(label.get(), picture, at);

    // Where the text covers a pixel fully it is white and opaque; where only
    // the halo lies, dark; beyond it, clear.
    std::vector<POINT> text, halo, clear;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t p = picture.pixels[std::size_t(y) * picture.width + x];
        const int mx = x - radius, my = y - radius;
        const bool inside = mx >= 0 && my >= 0 && mx < mask.width && my < mask.height;
        const int c = inside ? At(mask, mx, my) : 0;
        if (c == 255) {
          text.push_back({x, y});
          EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
        } else if (c == 0 && p >> 24 == kLabelHaloAlpha) {
          halo.push_back({x, y});
          EXPECT_LE(p & 0xFF, kLabelHaloGrey) << x << "," << y;
        } else if (p == 0) {
          clear.push_back({x, y});
        }
      }
    }
    EXPECT_GT(text.size(), 0u);
    EXPECT_GT(halo.size(), text.size() / 2);
    EXPECT_GT(clear.size(), 0u);

    // On the screen: white text, a dark halo (blended over the grey or not, as
    // Xvfb shows a pixel the halo covers in part) and the grey beyond.
    testing::ScreenMismatches wrong(2);
    int light_halo = 0;
    std::string light_first;
    WaitForScreen(r, kSettleMs, [&](const Pixels& screen) {
      wrong = testing::ScreenMismatches(2);
      for (const POINT& p : text) wrong.Check(screen, p.x, p.y, 0xFFFFFF);
      for (const POINT& p : clear) wrong.Check(screen, p.x, p.y, 0x808080);
      light_halo = 0;
      for (const POINT& p : halo) {
        if (!screen.Inside(p.x, p.y) || testing::ColourDistance(screen.At(p.x, p.y), 0) > 64) {
          if (light_halo++ == 0) {
            light_first = std::to_string(p.x) + "," + std::to_string(p.y) + " shows " +
                          std::to_string(screen.Inside(p.x, p.y) ? screen.Rgb(p.x, p.y) : 0);
          }
        }
      }
      return wrong.wrong == 0 && light_halo == 0;
    });
    EXPECT_EQ(wrong.wrong, 0) << wrong.first;
    EXPECT_EQ(light_halo, 0) << "the first at " << light_first;
  }
}

TEST(LabelTextTest, NoTextOrTextPastTheCapsGivesNothing) {
  for (const std::string& text :
       {std::string(), std::string(600, 'W'), std::string(kMaxLabelMaskWidth + 1, '.')}) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(LabelCoverage(text, 192).width, 0);
    EXPECT_TRUE(LabelPicture(text, 192).pixels.empty());
  }
}

TEST(LabelTextTest, AThousandLabelsLeaveNoDrawingObjectBehind) {
  LabelPicture("warm-up", 96);  // the first use may load what stays loaded
  const std::size_t objects = testing::GdiObjectCount();
  ASSERT_GT(objects, 0u) << "the GDI handle table was not found";
  for (int i = 0; i < 1000; ++i) {
    const PremultipliedImage picture = LabelPicture(kTexts[i % 2], kDpis[i % 5]);
    ASSERT_FALSE(picture.pixels.empty()) << i;
  }
  EXPECT_EQ(testing::GdiObjectCount(), objects);
}

}  // namespace
}  // namespace zentick::win32
