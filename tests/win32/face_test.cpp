// The face window on the real window system: its size and place, the skin's
// alpha on the screen and in the pixels handed over, skins that do not load,
// and a thousand updates leaving no drawing object or memory behind.
#include <windows.h>

#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gdi_count.h"
#include "test_support.h"
#include "win32/dpi.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::GdiObjectCount;
using testing::kSettleMs;
using testing::Pixels;
using testing::Pump;
using testing::WaitForScreen;

constexpr int kFaceLeft = 240;
constexpr int kFaceTop = 160;
constexpr COLORREF kBackdrop = RGB(30, 160, 90);
constexpr std::uint32_t kBackdropPixel = 0x1EA05A;  // as a DIB holds it
// The screen keeps 8 bits a channel; the margin only absorbs a driver's rounding.
constexpr int kScreenTolerance = 2;

// The PNG's size, from its header: independent of any decoder.
SIZE PngSize(const std::string& path) {
  const std::string bytes = Win32FileSystem().ReadAll(path).value_or("");
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return SIZE{0, 0};
  auto be32 = [&bytes](int at) {
    LONG v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return SIZE{be32(16), be32(20)};
}

// The skin premultiplied by the codec's own converter: a reference that shares
// nothing with the program's pixel format handling or premultiplication.
Pixels CodecPremultiplied(const std::string& path) {
  Pixels out;
  ComInit com;
  Com<IWICImagingFactory> factory;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  UINT w = 0, h = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(factory.Out()))) ||
      FAILED(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
      FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&w, &h)) ||
      FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    return out;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  if (SUCCEEDED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                      reinterpret_cast<BYTE*>(pixels.data())))) {
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.argb = std::move(pixels);
  }
  return out;
}

// The skins in Skins\, without their masters for larger screens (Name@2x.png).
std::vector<std::string> ShippedSkins(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW fd;
  OwnedFind find(FindFirstFileW(Widen(dir + "Skins\\*.png").c_str(), &fd));
  if (!find) return names;
  do {
    const std::string name = Narrow(fd.cFileName);
    if (name.find('@') == std::string::npos) names.push_back(name);
  } while (FindNextFileW(find.get(), &fd));
  std::sort(names.begin(), names.end());
  return names;
}

// How the screen at the face's place compares with a skin. Without a compositor
// partly transparent pixels are not blended: only the clear and the opaque ones
// say what the screen must show.
struct SkinOnScreen {
  int clear = 0, opaque = 0;
  testing::ScreenMismatches mismatches{kScreenTolerance};
};

SkinOnScreen CompareWithSkin(const Pixels& screen, const Pixels& skin) {
  SkinOnScreen seen;
  for (int y = 0; y < skin.height; ++y) {
    for (int x = 0; x < skin.width; ++x) {
      const std::uint32_t ref = skin.At(x, y);
      const std::uint32_t alpha = ref >> 24;
      if (alpha != 0 && alpha != 255) continue;
      const std::uint32_t expected = alpha == 0 ? kBackdropPixel : ref;
      (alpha == 0 ? seen.clear : seen.opaque)++;
      seen.mismatches.Check(screen, x, y, expected);
    }
  }
  return seen;
}

LRESULT CALLBACK BackdropProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// A plain window of a known colour beneath the face, so that what shows
// through the skin's transparent pixels is known.
OwnedWindow CreateBackdrop(const RECT& r) {
  static const OwnedBrush brush(CreateSolidBrush(kBackdrop));  // as long as the class
  static const ATOM kClass = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BackdropProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = brush.get();
    wc.lpszClassName = L"ZentickFaceBackdrop";
    return RegisterClassW(&wc);
  }();
  OwnedWindow hwnd(CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, MAKEINTATOM(kClass), L"",
                                   WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
  ShowWindow(hwnd.get(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd.get());
  return hwnd;
}

// Handles what is waiting, as the settings dialog's loop does between slider steps.
void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Committed private memory: Wine leaves PrivateUsage of GetProcessMemoryInfo at 0.
std::size_t PrivateBytes() {
  std::size_t total = 0;
  MEMORY_BASIC_INFORMATION mbi{};
  for (const char* p = nullptr; VirtualQuery(p, &mbi, sizeof(mbi));
       p = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += mbi.RegionSize;
  }
  return total;
}

class FaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Wide enough for the default skin at twice its size around its centre.
    backdrop =
        CreateBackdrop(RECT{kFaceLeft - 100, kFaceTop - 100, kFaceLeft + 400, kFaceTop + 400});
    // No announcements: the hour's would bring up the sound system in the
    // middle of the memory measurement.
    folder.WriteIni("[MainForm]\r\nLeft=" + std::to_string(kFaceLeft) +
                    "\r\nTop=" + std::to_string(kFaceTop) + "\r\n[Options]\r\nGivetime=7\r\n");
    program = std::make_unique<Program>(folder.Exe());
    program->parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    program->Start();
    program->ShowFace();
    // The hands lie over the face; out of the way, the screen shows the face alone.
    SetWindowPos(program->Hands(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(100);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  void TearDown() override {
    program.reset();
    backdrop.Reset();
  }
  void UpdateFace(const std::string& skin, int opacity) {
    program->parts().face.UpdateFace(folder.Dir() + "Skins\\" + skin, opacity);
    Pump(30);
  }
  RECT FaceRect() const {
    RECT r{};
    GetWindowRect(program->Face(), &r);
    return r;
  }
  // A screen point where the default skin is opaque (its ring, down the middle).
  struct Probe {
    POINT at;
    std::uint32_t skin;
    // What the screen shows there once it shows `expected`, or last before the deadline.
    std::uint32_t Shown(std::uint32_t expected) const {
      const Pixels seen =
          WaitForScreen(RECT{at.x, at.y, at.x + 1, at.y + 1}, kSettleMs, [&](const Pixels& p) {
            return p.Inside(0, 0) &&
                   testing::ColourDistance(p.At(0, 0), expected) <= kScreenTolerance;
          });
      if (!seen.Inside(0, 0)) {
        ADD_FAILURE() << "the screen could not be read at (" << at.x << ", " << at.y << ")";
        return expected ^ 0x808080;
      }
      return seen.At(0, 0);
    }
  };
  Probe OpaqueProbe() const {
    const Pixels skin = CodecPremultiplied(folder.Dir() + "Skins\\Default.png");
    const int x = skin.width / 2;
    for (int y = 0; y < skin.height; ++y) {
      if (skin.At(x, y) >> 24 == 255) return Probe{{kFaceLeft + x, kFaceTop + y}, skin.At(x, y)};
    }
    ADD_FAILURE() << "no opaque pixel down the middle of the default skin";
    return Probe{{kFaceLeft, kFaceTop}, 0};
  }

  OwnedWindow backdrop;
  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};

TEST_F(FaceTest, EachSkinTakesItsSizeInPlaceAndShowsItsAlphaOverWhatLiesBeneath) {
  const std::vector<std::string> skins = ShippedSkins(folder.Dir());
  ASSERT_FALSE(skins.empty());
  for (const std::string& skin : skins) {
    SCOPED_TRACE(skin);
    UpdateFace(skin, 255);
    const SIZE size = PngSize(folder.Dir() + "Skins\\" + skin);
    ASSERT_GT(size.cx, 0);
    const RECT r = FaceRect();
    EXPECT_EQ(r.left, kFaceLeft);
    EXPECT_EQ(r.top, kFaceTop);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
    EXPECT_TRUE(GetWindowLongW(program->Face(), GWL_EXSTYLE) & WS_EX_LAYERED);

    const Pixels skin_pixels = CodecPremultiplied(folder.Dir() + "Skins\\" + skin);
    ASSERT_EQ(skin_pixels.width, size.cx);
    ASSERT_EQ(skin_pixels.height, size.cy);
    SkinOnScreen seen;
    WaitForScreen(RECT{kFaceLeft, kFaceTop, kFaceLeft + size.cx, kFaceTop + size.cy}, kSettleMs,
                  [&](const Pixels& screen) {
                    seen = CompareWithSkin(screen, skin_pixels);
                    return seen.mismatches.wrong == 0;
                  });
    EXPECT_EQ(seen.mismatches.wrong, 0) << seen.mismatches.first;
    EXPECT_GT(seen.clear, 0);  // every shipped skin is round, with clear corners
    EXPECT_GT(seen.opaque, 0);
  }
}

TEST_F(FaceTest, PixelsHandedOverAreTheSkinPremultipliedByItsAlpha) {
  for (const std::string& skin : ShippedSkins(folder.Dir())) {
    SCOPED_TRACE(skin);
    const std::string path = folder.Dir() + "Skins\\" + skin;
    const PremultipliedImage handed = Premultiply(program->parts().images.DecodePng(path));
    const Pixels ref = CodecPremultiplied(path);
    ASSERT_EQ(handed.width, ref.width);
    ASSERT_EQ(handed.height, ref.height);
    ASSERT_EQ(handed.pixels.size(), ref.argb.size());
    int partial = 0, wrong = 0;
    for (std::size_t i = 0; i < ref.argb.size(); ++i) {
      const std::uint32_t a = ref.argb[i] >> 24;
      if (a != 0 && a != 255) ++partial;
      // The codec may truncate where the program rounds: one step either way.
      if ((handed.pixels[i] >> 24 != a ||
           testing::ColourDistance(handed.pixels[i], ref.argb[i]) > 1) &&
          wrong++ < 5) {
        ADD_FAILURE() << "pixel " << i % ref.width << ", " << i / ref.width << ": handed "
                      << std::hex << handed.pixels[i] << ", codec " << ref.argb[i];
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(partial, 0);  // soft edges: the case the screen cannot show
  }
}

// The picture drawn for a screen of `dpi`, where a shipped skin has one.
std::string SkinDrawnFor(int dpi) {
  switch (dpi) {
    case 96:
      return "Default.png";
    case 144:
      return "Default@1.5x.png";
    case 192:
      return "Default@2x.png";
    default:
      return "";  // resampled between them, as the host tests check
  }
}

TEST_F(FaceTest, TheClockIsTheSkinAtTheScreensDpiDrawnFromItsMasterAtEveryDpi) {
  const int dpi = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(dpi, std::atoi(want));
  }
  const std::string dir = folder.Dir() + "Skins\\";
  const SIZE design = PngSize(dir + "Default.png");
  const SIZE want{MulDiv(design.cx, dpi, 96), MulDiv(design.cy, dpi, 96)};
  const RECT r = FaceRect();
  EXPECT_EQ(r.left, kFaceLeft);
  EXPECT_EQ(r.top, kFaceTop);
  EXPECT_EQ(r.right - r.left, want.cx);
  EXPECT_EQ(r.bottom - r.top, want.cy);
  RECT hands{};
  GetWindowRect(program->Hands(), &hands);
  EXPECT_EQ(hands.right - hands.left, want.cx);
  EXPECT_EQ(hands.bottom - hands.top, want.cy);

  const std::string drawn = SkinDrawnFor(dpi);
  if (drawn.empty()) return;
  const Pixels ref = CodecPremultiplied(dir + drawn);
  ASSERT_EQ(ref.width, want.cx);
  ASSERT_EQ(ref.height, want.cy);
  SkinOnScreen seen;
  WaitForScreen(r, kSettleMs, [&](const Pixels& screen) {
    seen = CompareWithSkin(screen, ref);
    return seen.mismatches.wrong == 0;
  });
  EXPECT_EQ(seen.mismatches.wrong, 0) << drawn << ":\n" << seen.mismatches.first;
  EXPECT_GT(seen.opaque, 0);
}

// The system sends it when the clock is moved onto a monitor of another DPI.
TEST_F(FaceTest, ADpiChangeRedrawsTheClockAtTheNewDpiAroundItsCentre) {
  ASSERT_EQ(ScreenDpi(), 96);
  const std::string dir = folder.Dir() + "Skins\\";
  const RECT before = FaceRect();
  for (const int dpi : {144, 192, 96}) {
    SCOPED_TRACE(dpi);
    const RECT now = FaceRect();
    // What the system suggests: the window's corner kept, its size scaled.
    RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, dpi, 96),
                   now.top + MulDiv(now.bottom - now.top, dpi, 96)};
    SendMessageW(program->Face(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT r = FaceRect();
    const Pixels ref = CodecPremultiplied(dir + SkinDrawnFor(dpi));
    ASSERT_EQ(r.right - r.left, ref.width);
    ASSERT_EQ(r.bottom - r.top, ref.height);
    EXPECT_NEAR(r.left + r.right, before.left + before.right, 1);
    EXPECT_NEAR(r.top + r.bottom, before.top + before.bottom, 1);
    RECT hands{};
    GetWindowRect(program->Hands(), &hands);
    EXPECT_TRUE(EqualRect(&hands, &r)) << hands.left << "," << hands.top << " " << hands.right;
    SkinOnScreen seen;
    WaitForScreen(r, kSettleMs, [&](const Pixels& screen) {
      seen = CompareWithSkin(screen, ref);
      return seen.mismatches.wrong == 0;
    });
    EXPECT_EQ(seen.mismatches.wrong, 0) << seen.mismatches.first;
  }
  // Back at the first DPI, exactly where it stood.
  const RECT after = FaceRect();
  EXPECT_TRUE(EqualRect(&after, &before));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

struct BadSkin {
  const char* name;
  enum { kMissing, kText, kTruncated } kind;
  friend void PrintTo(const BadSkin& b, std::ostream* os) { *os << b.name; }
};

class FaceBadSkinTest : public FaceTest, public ::testing::WithParamInterface<BadSkin> {};

TEST_P(FaceBadSkinTest, EmptiesTheFaceSilentlyAndAGoodSkinBringsItBack) {
  const BadSkin bad = GetParam();
  const std::string dir = folder.Dir() + "Skins\\";
  Win32FileSystem files;
  if (bad.kind == BadSkin::kText) {
    ASSERT_TRUE(files.ReplaceAll(dir + bad.name, "not an image\r\n"));
  } else if (bad.kind == BadSkin::kTruncated) {
    const std::string bytes = files.ReadAll(dir + "Default.png").value_or("");
    ASSERT_TRUE(files.ReplaceAll(dir + bad.name, bytes.substr(0, bytes.size() / 3)));
  }
  const Probe probe = OpaqueProbe();
  // The default skin first, so that only the bad one can clear the screen there.
  ASSERT_LE(testing::ColourDistance(probe.Shown(probe.skin), probe.skin), kScreenTolerance);

  UpdateFace(bad.name, 255);
  RECT r = FaceRect();
  EXPECT_EQ(r.left, kFaceLeft);
  EXPECT_EQ(r.top, kFaceTop);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_LE(testing::ColourDistance(probe.Shown(kBackdropPixel), kBackdropPixel), kScreenTolerance);

  UpdateFace("Default.png", 255);
  const SIZE good = PngSize(dir + "Default.png");
  r = FaceRect();
  EXPECT_EQ(r.left, kFaceLeft);
  EXPECT_EQ(r.top, kFaceTop);
  EXPECT_EQ(r.right - r.left, good.cx);
  EXPECT_EQ(r.bottom - r.top, good.cy);
  EXPECT_LE(testing::ColourDistance(probe.Shown(probe.skin), probe.skin), kScreenTolerance);
}

INSTANTIATE_TEST_SUITE_P(Face, FaceBadSkinTest,
                         ::testing::Values(BadSkin{"Missing.png", BadSkin::kMissing},
                                           BadSkin{"Text.png", BadSkin::kText},
                                           BadSkin{"Truncated.png", BadSkin::kTruncated}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

TEST_F(FaceTest, OpacityZeroHidesTheFaceAndValuesOutOfRangeShowItWhole) {
  const Probe probe = OpaqueProbe();
  // Partly faded faces are not blended on this screen, so only the two ends are seen.
  const struct {
    int opacity;
    bool shown;
  } cases[] = {{255, true}, {0, false}, {256, true}, {300, true}, {-1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opacity);
    // From the other picture, so that only this update can show the expected one.
    const std::uint32_t other = c.shown ? kBackdropPixel : probe.skin;
    UpdateFace("Default.png", c.shown ? 0 : 255);
    ASSERT_LE(testing::ColourDistance(probe.Shown(other), other), kScreenTolerance);
    const std::uint32_t expected = c.shown ? probe.skin : kBackdropPixel;
    UpdateFace("Default.png", c.opacity);
    EXPECT_LE(testing::ColourDistance(probe.Shown(expected), expected), kScreenTolerance);
  }
}

TEST_F(FaceTest, AThousandUpdatesLeaveNoDrawingObjectsOrMemoryBehind) {
  // The first calls load the codec and fill caches that stay.
  for (int i = 0; i < 20; ++i) UpdateFace("Default.png", 255 - i);
  Drain();
  const std::size_t objects = GdiObjectCount();
  const std::size_t memory = PrivateBytes();
  ASSERT_GT(objects, 0u) << "the GDI handle table was not found";
  for (int i = 0; i < 1000; ++i) {
    // A slider dragged back and forth, with the out-of-range values a
    // hand-edited file can give.
    const int opacity = (i / 300) % 2 == 0 ? i % 300 - 20 : 279 - i % 300;
    program->parts().face.UpdateFace(folder.Dir() + "Skins\\Default.png", opacity);
    Drain();
  }
  EXPECT_EQ(GdiObjectCount(), objects);
  // A call moves the default skin's 80 KB of pixels through three buffers; even a
  // kilobyte left behind a call would show.
  const long long grown = static_cast<long long>(PrivateBytes()) - static_cast<long long>(memory);
  EXPECT_LT(grown, 1 << 20) << "private bytes grew by " << grown;
  EXPECT_TRUE(errors.empty());
}

TEST(FaceGdiCount, SeesObjectsMadeAndDeleted) {
  const std::size_t before = GdiObjectCount();
  std::vector<OwnedBrush> brushes(7);
  for (OwnedBrush& b : brushes) b.Reset(CreateSolidBrush(RGB(1, 2, 3)));
  EXPECT_EQ(GdiObjectCount(), before + 7);
  brushes.clear();
  EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
}  // namespace zentick::win32
