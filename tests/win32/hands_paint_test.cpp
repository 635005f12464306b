// The hands window on the real window system: the hands of the current time,
// where the skin places them, over the key colour that lets the face show.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "clock/time_geometry.h"
#include "test_support.h"
#include "win32/dpi.h"
#include "win32/handles.h"
#include "win32/hands_clock_window.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/system.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::Capture;
using testing::CaptureScreen;
using testing::kSettleMs;
using testing::Pixels;
using testing::Pump;
using testing::WaitFor;

constexpr int kLeft = 260;
constexpr int kTop = 140;
constexpr std::uint32_t kKeyPixel = 0xFF8080;  // RGB(255, 128, 128) as a DIB holds it
constexpr int kCenterMarkSize = 3;             // the red dot over the pivot, at 96 DPI
constexpr double kPi = 3.14159265358979323846;

std::uint32_t PixelOf(Color c) {  // 0x00BBGGRR to 0x00RRGGBB
  return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

struct Hand {
  Color color = 0;
  int radius = 0;
  int width = 0;
  int back_radius = 0;
};

struct Layout {
  Point pivot;
  Hand hour, minute, second;
  int mark = kCenterMarkSize;
};

// Read straight from the skin's descriptor, not through the program's loader,
// and scaled to a screen of `dpi`: every length as the system scales one, a
// drawn hand at least a pixel wide.
Layout ReadLayout(const std::string& ini, int image_width, int image_height, int dpi) {
  auto read = [&ini](const char* key) {
    wchar_t buf[64] = {};
    GetPrivateProfileStringW(L"Settings", Widen(key).c_str(), L"", buf, 64, Widen(ini).c_str());
    EXPECT_NE(buf[0], L'\0') << key << " missing from " << ini;
    return static_cast<int>(std::wcstol(buf, nullptr, 0));
  };
  auto scaled = [dpi](int v) { return MulDiv(v, dpi, 96); };
  auto hand = [&](const std::string& name, int back_radius) {
    const int width = read((name + "Width").c_str());
    return Hand{static_cast<Color>(read((name + "Color").c_str())),
                scaled(read((name + "Radius").c_str())),
                width > 0 ? std::max(1, scaled(width)) : width, scaled(back_radius)};
  };
  // 62 in a descriptor stands for half the image.
  const int cx = read("CenterX"), cy = read("CenterY");
  return Layout{{scaled(cx == 62 ? image_width / 2 : cx), scaled(cy == 62 ? image_height / 2 : cy)},
                hand("Hour", 6),
                hand("Minute", 6),
                hand("Second", 11),  // the tails come from the hands window's form
                scaled(kCenterMarkSize)};
}

// The local time `offset_ms` from `t`, within its day.
clock::ShownTime TimeAt(const SYSTEMTIME& t, int offset_ms) {
  long long ms =
      ((t.wHour * 60LL + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds + offset_ms;
  ms = (ms % clock::kMsPerDay + clock::kMsPerDay) % clock::kMsPerDay;
  return clock::ShownTime{
      static_cast<std::uint16_t>(ms / 3600000), static_cast<std::uint16_t>(ms / 60000 % 60),
      static_cast<std::uint16_t>(ms / 1000 % 60), static_cast<std::uint16_t>(ms % 1000)};
}

double DistanceToSegment(double px, double py, const clock::Segment& s) {
  const double ax = s.start.x, ay = s.start.y, bx = s.tip.x, by = s.tip.y;
  const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  double t = len2 > 0 ? ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)));
}

// A drawn hand: where its line runs, and how far its pen reaches from it.
struct Drawn {
  clock::Segment segment;
  double reach;
  std::uint32_t colour;
};

bool NearAny(double x, double y, const std::vector<Drawn>& others) {
  return std::any_of(others.begin(), others.end(),
                     [&](const Drawn& d) { return DistanceToSegment(x, y, d.segment) <= d.reach; });
}

// The point `d` pixels from the pivot towards `angle`.
void Along(Point pivot, double angle, double d, double& x, double& y) {
  x = pivot.x + d * std::sin(angle);
  y = pivot.y - d * std::cos(angle);
}

bool ColourNear(const Pixels& p, double x, double y, const std::vector<std::uint32_t>& colours) {
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (!p.Inside(cx + dx, cy + dy)) continue;
      const std::uint32_t c = p.Rgb(cx + dx, cy + dy);
      if (std::find(colours.begin(), colours.end(), c) != colours.end()) return true;
    }
  }
  return false;
}

// The number of points along the hand, from just outside the centre mark to
// just short of its tip, that show neither its colour nor that of a hand
// drawn later over them.
int MissingAlong(const Pixels& p, const Layout& layout, double angle, const Hand& hand,
                 const std::vector<Drawn>& later) {
  const Point pivot = layout.pivot;
  int missing = 0;
  for (int d = layout.mark + 2; d < hand.radius - 1; ++d) {
    double x, y;
    Along(pivot, angle, d, x, y);
    std::vector<std::uint32_t> colours{PixelOf(hand.color)};
    for (const Drawn& o : later) {
      if (DistanceToSegment(x, y, o.segment) <= o.reach) colours.push_back(o.colour);
    }
    if (!ColourNear(p, x, y, colours)) ++missing;
  }
  return missing;
}

// Just past the tip the hand's colour must not show: a hand as long as the skin says.
bool ColourPastTip(const Pixels& p, Point pivot, double angle, const Hand& hand,
                   const std::vector<Drawn>& others) {
  double x, y;
  Along(pivot, angle, hand.radius + hand.width + 2, x, y);
  if (NearAny(x, y, others)) return false;
  const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
  return p.Inside(ix, iy) && p.Rgb(ix, iy) == PixelOf(hand.color);
}

// How the screen at the hands window's place compares with the window's own
// pixels over the face: what it paints covers the face, its key colour shows
// it. Partly transparent face pixels are not blended here.
testing::ScreenMismatches CompareWithOwn(const Pixels& own, const Pixels& screen,
                                         const PremultipliedImage& face) {
  testing::ScreenMismatches seen{2};
  for (int y = 0; y < own.height; ++y) {
    for (int x = 0; x < own.width; ++x) {
      const std::uint32_t mine = own.Rgb(x, y);
      const std::uint32_t under = face.pixels[static_cast<std::size_t>(y) * face.width + x];
      if (mine == kKeyPixel && under >> 24 != 255) continue;
      const std::uint32_t expected = mine == kKeyPixel ? under : mine;
      seen.Check(screen, x, y, expected);
    }
  }
  return seen;
}

struct Case {
  const char* skin;
  bool second_jump;
  friend void PrintTo(const Case& c, std::ostream* os) {
    *os << c.skin << (c.second_jump ? ", jumping" : ", sweeping");
  }
};

class HandsPaintTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    folder.WriteIni("[MainForm]\r\nLeft=" + std::to_string(kLeft) + "\r\nTop=" +
                    std::to_string(kTop) + "\r\n[Options]\r\nBmpFilename=" + GetParam().skin +
                    "\r\nSecondJump=" + (GetParam().second_jump ? "1" : "0") + "\r\n");
    program = std::make_unique<Program>(folder.Exe());
    program->parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    program->Start();
    program->ShowFace();
    Pump(200);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }

  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};

// The picture the face shows on a screen of `dpi`: the skin's master drawn for
// it, or between the masters the program's own resampling (tested on the host).
PremultipliedImage FaceAt(Program& program, const std::string& skin, int dpi) {
  const std::string stem = skin.substr(0, skin.rfind('.'));
  if (dpi == 96) return Premultiply(program.parts().images.DecodePng(skin));
  if (dpi == 144) return Premultiply(program.parts().images.DecodePng(stem + "@1.5x.png"));
  if (dpi == 192) return Premultiply(program.parts().images.DecodePng(stem + "@2x.png"));
  return program.parts().pictures.Load(skin, dpi).image;
}

TEST_P(HandsPaintTest, ShowTheCurrentTimeOverTheKeyColourThatLetsTheFaceShowAtEveryDpi) {
  const int dpi = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(dpi, std::atoi(want));
  }
  const std::string skin = folder.Dir() + "Skins\\" + GetParam().skin;
  const PremultipliedImage face = FaceAt(*program, skin, dpi);
  ASSERT_GT(face.width, 0);
  const DecodedImage design = program->parts().images.DecodePng(skin);
  const std::string ini = skin.substr(0, skin.rfind('.')) + ".ini";
  const Layout layout = ReadLayout(ini, design.width, design.height, dpi);

  HWND hands = program->Hands();
  ASSERT_TRUE(IsWindow(hands)) << "the hands window is gone";
  RECT r{};
  GetWindowRect(hands, &r);
  ASSERT_EQ(r.right - r.left, face.width);
  ASSERT_EQ(r.bottom - r.top, face.height);

  // The picture is the one of the latest tick, painted while messages were
  // pumped; the hour and minute hands must not move on meanwhile. The screen
  // shows a paint some time after it was made: wait until it shows this one.
  SYSTEMTIME before{}, after{};
  Pixels own, screen;
  testing::ScreenMismatches seen;
  WaitFor(kSettleMs, [&] {
    GetLocalTime(&before);
    if (before.wSecond == 0 || before.wSecond == 59) return false;
    own = Capture(WindowDc(hands).get(), 0, 0, face.width, face.height);
    screen = CaptureScreen(r);
    GetLocalTime(&after);
    if (after.wMinute != before.wMinute) return false;
    seen = CompareWithOwn(own, screen, face);
    return seen.wrong == 0;
  });
  ASSERT_EQ(after.wMinute, before.wMinute);
  ASSERT_EQ(own.width, face.width);

  const bool jump = GetParam().second_jump;
  const clock::HandAngles now = clock::HandAnglesOf(TimeAt(before, 0), jump);
  auto drawn = [&layout](double angle, const Hand& h) {
    return Drawn{clock::HandSegment(layout.pivot, angle, h.radius, h.back_radius, false),
                 h.width / 2.0 + 2, PixelOf(h.color)};
  };
  // The second hand of the latest paint: from up to a second before the reading.
  std::vector<double> second_angles;
  for (int offset = -1000; offset <= 0; offset += jump ? 1000 : 10) {
    second_angles.push_back(clock::HandAnglesOf(TimeAt(before, offset), jump).second);
  }
  std::vector<Drawn> seconds;
  for (double a : second_angles) seconds.push_back(drawn(a, layout.second));
  std::vector<Drawn> minute_and_seconds = seconds;
  minute_and_seconds.push_back(drawn(now.minute, layout.minute));
  std::vector<Drawn> hour_and_minute{drawn(now.hour, layout.hour),
                                     drawn(now.minute, layout.minute)};
  std::vector<Drawn> all = minute_and_seconds;
  all.push_back(hour_and_minute[0]);

  const std::string at = std::to_string(before.wHour) + ":" + std::to_string(before.wMinute) + ":" +
                         std::to_string(before.wSecond) + "." +
                         std::to_string(before.wMilliseconds);
  EXPECT_EQ(MissingAlong(own, layout, now.hour, layout.hour, minute_and_seconds), 0)
      << "hour hand at " << at;
  EXPECT_EQ(MissingAlong(own, layout, now.minute, layout.minute, seconds), 0)
      << "minute hand at " << at;
  EXPECT_FALSE(ColourPastTip(own, layout.pivot, now.hour, layout.hour, minute_and_seconds)) << at;
  EXPECT_FALSE(ColourPastTip(own, layout.pivot, now.minute, layout.minute, seconds)) << at;

  const bool second_shown = std::any_of(second_angles.begin(), second_angles.end(), [&](double a) {
    return MissingAlong(own, layout, a, layout.second, {}) == 0 &&
           !ColourPastTip(own, layout.pivot, a, layout.second, hour_and_minute);
  });
  EXPECT_TRUE(second_shown) << "no second hand within the second before " << at;

  // Away from every hand (and its tail): the key colour in the window's own
  // pixels, the face beneath it on the screen.
  double best_angle = 0, best_gap = -1;
  for (int deg = 0; deg < 360; ++deg) {
    const double a = deg * kPi / 180;
    double gap = kPi;
    for (const Drawn& d : all) {
      const double hand =
          std::atan2(d.segment.tip.x - layout.pivot.x, layout.pivot.y - d.segment.tip.y);
      for (double h : {hand, hand + kPi}) {
        gap = std::min(gap, std::abs(std::remainder(a - h, 2 * kPi)));
      }
    }
    if (gap > best_gap) {
      best_gap = gap;
      best_angle = a;
    }
  }
  double fx, fy;
  Along(layout.pivot, best_angle, (layout.mark + layout.hour.radius) / 2.0 + 4, fx, fy);
  const int ax = static_cast<int>(std::lround(fx)), ay = static_cast<int>(std::lround(fy));
  ASSERT_TRUE(own.Inside(ax, ay));
  EXPECT_EQ(own.Rgb(ax, ay), kKeyPixel) << "at (" << ax << ", " << ay << ")";
  const std::uint32_t face_there = face.pixels[static_cast<std::size_t>(ay) * face.width + ax];
  ASSERT_EQ(face_there >> 24, 255u) << "the skin is not opaque there";
  EXPECT_LE(testing::ColourDistance(screen.At(ax, ay), face_there), 2)
      << std::hex << screen.Rgb(ax, ay) << " on the screen, the face has " << face_there;

  // The whole window the same way.
  EXPECT_EQ(seen.wrong, 0) << seen.first;
  EXPECT_GT(seen.checked, own.width * own.height / 2);
}

// A bare window for the canvas alone, where no other test's window lies.
class BareHost : public WindowHost {
 public:
  explicit BareHost(ErrorReport& report)
      : WindowHost({L"ZentickBareCanvas",
                    L"",
                    WS_POPUP | WS_VISIBLE,
                    WS_EX_TOOLWINDOW,
                    {700, 500, 740, 530}},
                   report) {}

 protected:
  bool OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
    if (msg != WM_ERASEBKGND) return false;
    result = 1;
    return true;
  }
};

TEST(HandsCanvas, CopiesOnlyWhatChangedAndTheWindowShowsEveryPicture) {
  constexpr int kW = 40, kH = 30;
  Win32ErrorReport report("test");
  BareHost host(report);
  ASSERT_TRUE(host.Handle());
  HandsClockWindow canvas(host);
  std::vector<std::uint32_t> picture(kW * kH);
  for (int i = 0; i < kW * kH; ++i) picture[i] = static_cast<std::uint32_t>(i * 2654435761u) >> 8;
  auto shows = [&](const char* step) {
    const Pixels own = Capture(WindowDc(host.Handle()).get(), 0, 0, kW, kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) wrong += own.Rgb(x, y) != picture[y * kW + x];
    }
    EXPECT_EQ(wrong, 0) << step;
  };
  // A pixel set on the window behind the canvas's back: it stays until a copy covers it.
  constexpr int kMarkX = 30, kMarkY = 20;
  constexpr std::uint32_t kMark = 0x123456;
  auto mark = [&] {
    SetPixel(WindowDc(host.Handle()).get(), kMarkX, kMarkY, RGB(0x12, 0x34, 0x56));
  };
  auto marked = [&] {
    return Capture(WindowDc(host.Handle()).get(), kMarkX, kMarkY, 1, 1).Rgb(0, 0) == kMark;
  };
  const PixelView view{picture.data(), kW, kH};

  canvas.Blit(view);
  shows("first picture");
  mark();
  ASSERT_TRUE(marked());
  canvas.Blit(view);  // the same picture again: no copy
  EXPECT_TRUE(marked());
  for (int y = 4; y < 7; ++y) {
    for (int x = 5; x < 9; ++x) picture[y * kW + x] ^= 0xFFFFFF;
  }
  canvas.Blit(view);  // a small change far from the mark
  EXPECT_TRUE(marked());
  picture[kMarkY * kW + kMarkX] = kMark;
  shows("a small change, the mark kept");
  picture[0] ^= 0xFFFFFF;
  picture[kW * kH - 1] ^= 0xFFFFFF;
  canvas.Blit(view);  // changes in opposite corners span the whole window
  shows("opposite corners");
  mark();
  canvas.MarkStale();  // the window lost what it showed: all of it goes again
  canvas.Blit(view);
  shows("after the window lost its pixels");
}

INSTANTIATE_TEST_SUITE_P(Hands, HandsPaintTest,
                         ::testing::Values(Case{"Default.png", true}, Case{"Large.png", false}),
                         [](const auto& info) {
                           const std::string n = info.param.skin;
                           return n.substr(0, n.find('.')) +
                                  (info.param.second_jump ? "Jumping" : "Sweeping");
                         });

}  // namespace
}  // namespace zentick::win32
