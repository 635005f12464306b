// The clock at a monitor's DPI: every length of the skin and of the form
// scaled as the raster rounds, the picture from the master made for the scale
// (or the nearest one resampled), within the size cap, read once per skin and
// DPI; and the face re-scaled around its centre when its DPI changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "clock/bmp_clock.h"
#include "clock/fake_clock_window.h"
#include "host/spng_decoder.h"
#include "platform/error.h"
#include "skins/skin.h"
#include "test_files.h"
#include "windows/bic_skin.h"
#include "windows/clock_fixture.h"

namespace zentick {
namespace {

// The hands window with the real clock control, so what it paints with is seen.
struct RealClock {
  fakes::FakeImages images;
  fakes::FakeClock wall_clock;
  fakes::FakeTimer bic_timer;
  clock::testing::FakeClockWindow canvas;
  clock::TBmpClock bic{bic_timer, wall_clock, canvas, clock::Raster()};
  BicSkinTarget target{bic};
  fakes::WindowPair pair{images, target, kExe};
};

TEST(SkinAtDpi, EveryLengthScalesAsTheRasterRoundsAndAt96NothingChanges) {
  struct Case {
    int dpi;
    int width, height;  // the window and the clock control
    int cx, cy;         // the centre
    int hour_r, hour_w, min_r, min_w, sec_r, sec_w;
    int hour_tail, min_tail, sec_tail, mark, mark_pen;  // the form's own lengths
  } const cases[] = {
      // 127 x 101, centre "half the image" across (63) and 40 down.
      {96, 127, 101, 63, 40, 25, 3, 33, 2, 45, 1, 6, 6, 11, 3, 1},
      {120, 159, 126, 79, 50, 31, 4, 41, 3, 56, 1, 8, 8, 14, 4, 1},
      {144, 191, 152, 95, 60, 38, 5, 50, 3, 68, 2, 9, 9, 17, 5, 2},
      {192, 254, 202, 126, 80, 50, 6, 66, 4, 90, 2, 12, 12, 22, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    RealClock rig;
    clock::ApplyBicForm(rig.bic);
    rig.images.Add(kSkins + "Odd.png", 127, 101);
    rig.pair.fs.files[kSkins + "Odd.ini"] =
        "[Settings]\r\nCenterY=40\r\nHourRadius=25\r\nHourWidth=3\r\nMinuteRadius=33\r\n"
        "MinuteWidth=2\r\nSecondRadius=45\r\nSecondWidth=1\r\n";
    rig.pair.shared.Dpi = c.dpi;
    rig.pair.hands.LoadSkin("Odd.png");
    clock::TBmpClock& bic = rig.bic;
    EXPECT_EQ(rig.pair.hands_window.bounds.Width(), c.width);
    EXPECT_EQ(rig.pair.hands_window.bounds.Height(), c.height);
    EXPECT_EQ(bic.Width(), c.width);
    EXPECT_EQ(bic.Height(), c.height);
    EXPECT_EQ(bic.Center().X(), c.cx);
    EXPECT_EQ(bic.Center().Y(), c.cy);
    EXPECT_EQ(bic.HourHand().Radius(), c.hour_r);
    EXPECT_EQ(bic.HourHand().Width(), c.hour_w);
    EXPECT_EQ(bic.MinuteHand().Radius(), c.min_r);
    EXPECT_EQ(bic.MinuteHand().Width(), c.min_w);
    EXPECT_EQ(bic.SecondHand().Radius(), c.sec_r);
    EXPECT_EQ(bic.SecondHand().Width(), c.sec_w);
    EXPECT_EQ(bic.HourHand().BackRadius(), c.hour_tail);
    EXPECT_EQ(bic.MinuteHand().BackRadius(), c.min_tail);
    EXPECT_EQ(bic.SecondHand().BackRadius(), c.sec_tail);
    EXPECT_EQ(bic.CenterMark().PointSize(), c.mark);
    EXPECT_EQ(bic.CenterMark().PenSize(), c.mark_pen);
  }
}

TEST(SkinAtDpi, AHandNotDrawnStaysSoAndAThinOneStaysAPixelWide) {
  SkinLayout layout;
  layout.hour = {kClBlack, 10, 0};
  layout.minute = {kClBlack, 10, -2};
  layout.second = {kClBlack, 10, 1};
  const SkinLayout at120 = ScaleLayout(layout, 120);
  EXPECT_EQ(at120.hour.width, 0);
  EXPECT_EQ(at120.minute.width, -2);
  EXPECT_EQ(at120.second.width, 1);
  EXPECT_EQ(ScaleLayout(layout, 72).second.width, 1);  // never thinned away
}

TEST(SkinAtDpi, PastTheCapASkinIsShownAtTheLargestSizeWithinIt) {
  struct Case {
    int width, height, dpi;
    SkinScale expected;
  } const cases[] = {
      {100, 80, 192, {{200, 160}, 192}},
      {1600, 900, 192, {{2550, 1434}, 153}},   // 2 x would pass the side cap
      {2560, 1440, 192, {{2560, 1440}, 96}},   // at the cap already: as it is
      {1920, 1920, 144, {{1920, 1920}, 96}},   // at the pixel cap
      {1000, 1000, 192, {{1917, 1917}, 184}},  // the pixel cap, not the sides
  };
  for (const Case& c : cases) {
    const SkinScale got = ScaledSkinSize(c.width, c.height, c.dpi);
    EXPECT_EQ(got.size, c.expected.size) << c.width << "x" << c.height << " at " << c.dpi;
    EXPECT_EQ(got.dpi, c.expected.dpi) << c.width << "x" << c.height << " at " << c.dpi;
  }
}

class SkinMasterTest : public ClockFixture {
 protected:
  // A file the file system knows (so it has a stamp) and the reader decodes
  // as one colour.
  void Put(const std::string& name, int width, int height, std::uint32_t colour) {
    fs.files[kSkins + name] = name;
    images.Add(kSkins + name, width, height, colour);
  }
  static constexpr std::uint32_t k1x = 0xFF102030, k15 = 0xFF405060, k2x = 0xFF708090;
};

TEST_F(SkinMasterTest, TheMasterForTheScaleElseTheNextLargerElseTheLargestThereIs) {
  struct Case {
    const char* what;
    bool has_15, has_2x;
    int dpi;
    Size size;
    std::uint32_t from;  // the colour of the picture it was made from
  } const cases[] = {
      {"96: the PNG itself", true, true, 96, {100, 80}, k1x},
      {"the master for 144", true, true, 144, {150, 120}, k15},
      {"the master for 192", true, true, 192, {200, 160}, k2x},
      {"120: the next larger, scaled down", true, true, 120, {125, 100}, k15},
      {"144 with only the 2x: scaled down", false, true, 144, {150, 120}, k2x},
      {"240: the largest, scaled up", true, true, 240, {250, 200}, k2x},
      {"no master: the PNG scaled up", false, false, 144, {150, 120}, k1x},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs.files.clear();
    Put("Face.png", 100, 80, k1x);
    if (c.has_15) Put("Face@1.5x.png", 150, 120, k15);
    if (c.has_2x) Put("Face@2x.png", 200, 160, k2x);
    images.decodes.clear();
    const SkinPicture& picture = pictures.Load(kSkins + "Face.png", c.dpi);
    ASSERT_TRUE(picture.ok()) << picture.error;
    EXPECT_EQ(picture.image.width, c.size.width);
    EXPECT_EQ(picture.image.height, c.size.height);
    EXPECT_EQ(picture.design, (Size{100, 80}));
    // One colour in, the same colour out, whatever the filter.
    const std::uint32_t colour = Premultiply(DecodedImage{1, 1, {c.from}, {}}).pixels[0];
    EXPECT_EQ(std::count(picture.image.pixels.begin(), picture.image.pixels.end(), colour),
              static_cast<std::ptrdiff_t>(picture.image.pixels.size()));
    // The 1x PNG is always read (its size is the design); one master at most.
    EXPECT_EQ(images.decodes[kSkins + "Face.png"], 1);
    EXPECT_LE(images.decodes[kSkins + "Face@1.5x.png"] + images.decodes[kSkins + "Face@2x.png"], 1);
  }
}

TEST_F(SkinMasterTest, ReadOncePerSkinAndDpiAndAgainWhenAMasterChanges) {
  Put("Face.png", 100, 80, k1x);
  Put("Face@1.5x.png", 150, 120, k15);
  const std::string face = kSkins + "Face.png", master = kSkins + "Face@1.5x.png";
  for (int i = 0; i < 3; ++i) pictures.Load(face, 144);
  EXPECT_EQ(images.decodes[master], 1);
  pictures.Load(face, 96);
  pictures.Load(face, 144);
  EXPECT_EQ(images.decodes[master], 2);
  EXPECT_EQ(images.decodes[face], 3);
  Put("Face@1.5x.png", 150, 120, k2x);
  fs.files[master] = "redrawn";
  EXPECT_EQ(pictures.Load(face, 144).image.pixels[0],
            Premultiply(DecodedImage{1, 1, {k2x}, {}}).pixels[0]);
  // A master dropped in beside the skin is taken up at once.
  Put("Face@2x.png", 200, 160, k2x);
  pictures.Load(face, 192);
  EXPECT_EQ(images.decodes[kSkins + "Face@2x.png"], 1);
}

// A master is read by the same reader with the same caps as any skin: one too
// large is refused with the message a too large skin gets.
TEST(SkinMasterCap, AMasterOverTheCapIsRefusedAsAnySkinIs) {
  using testing_files::PngStart;
  struct Bytes : ImageDecoder {
    DecodedImage DecodePng(const std::string& path) override {
      return host::DecodePngBytes(files[path], path);
    }
    std::map<std::string, std::string> files;
  } reader;
  fakes::MemoryFileSystem fs;
  const std::string face = kSkins + "Face.png", master = kSkins + "Face@2x.png";
  reader.files[face] = testing_files::ReadFile(testing_files::kPngDir + "rgba_3x2.png");
  reader.files[master] = PngStart(2561, 4);
  fs.files = reader.files;
  SkinPictures pictures(reader, fs);
  const std::string refused = host::DecodePngBytes(PngStart(2561, 4), master).error;
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(pictures.Load(face, 192).error, refused);
  EXPECT_TRUE(pictures.Load(face, 96).ok());
}

// The list of skins shows each skin once, not its masters.
TEST(SkinMasterNames, AMasterIsNoSkinOfItsOwn) {
  for (const char* name : {"Face@1.5x.png", "Face@2x.png", "FACE@2X.PNG", "a.b@1.5x.png"}) {
    EXPECT_TRUE(IsMasterName(name)) << name;
  }
  for (const char* name : {"Face.png", "@2x.png", "Face@3x.png", "Face@2x.ini", "Face@1.5x"}) {
    EXPECT_FALSE(IsMasterName(name)) << name;
  }
  EXPECT_EQ(MasterPath("C:\\a.b\\Face.png", kSkinMasters[0]), "C:\\a.b\\Face@1.5x.png");
  EXPECT_EQ(MasterPath("C:\\a.b\\Face", kSkinMasters[1]), "C:\\a.b\\Face@2x");
}

class FaceAtDpiTest : public ClockFixture {
 protected:
  FaceAtDpiTest() {
    // A 96-DPI monitor and a 144-DPI one to its right.
    monitors.list = {{{0, 0, 1280, 800}, {0, 0, 1280, 760}, 96},
                     {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1040}, 144}};
    fs.files[kSkins + "Default.png"] = "a skin with a stamp, as on a disk";
  }
  Rect Bounds(int left, int top, int width, int height) {
    return Rect{left, top, left + width, top + height};
  }
};

TEST_F(FaceAtDpiTest, StartUpDrawsTheClockAtTheDpiOfTheMonitorOfItsStoredPlace) {
  struct Case {
    int left, top;
    Rect expected;
    int dpi;
  } const cases[] = {
      {100, 100, {100, 100, 240, 220}, 96},
      {1500, 100, {1500, 100, 1710, 280}, 144},
      {1230, 100, {1230, 100, 1440, 280}, 144},  // mostly on the right one
      {5000, 100, {2990, 100, 3200, 280}, 144},  // off both: the nearest takes it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    const std::string ini = "[MainForm]\r\nLeft=" + std::to_string(c.left) +
                            "\r\nTop=" + std::to_string(c.top) + "\r\n";
    Start(ini);
    EXPECT_EQ(shared.Dpi, c.dpi);
    EXPECT_EQ(clock.dpi, c.dpi);
    EXPECT_EQ(face_window.bounds, c.expected);
    EXPECT_EQ(hands_window.bounds, c.expected);
    EXPECT_EQ(clock.size, (Size{c.expected.Width(), c.expected.Height()}));
    EXPECT_EQ(clock.layout.center_x, c.expected.Width() / 2);
    EXPECT_EQ(fs.files[kIni], ini);
  }
}

TEST_F(FaceAtDpiTest, ADpiChangeRedrawsTheClockAroundItsCentreAndStoresNothing) {
  const std::string ini = "[MainForm]\r\nLeft=100\r\nTop=100\r\n";
  face.DpiChanged(144);  // before start-up: start-up chooses
  EXPECT_EQ(shared.Dpi, 96);
  Start(ini);
  const int decodes = images.decodes[kSkins + "Default.png"];
  face.DpiChanged(144);
  EXPECT_EQ(face_window.bounds, Bounds(65, 70, 210, 180));  // centre 170,160 kept
  EXPECT_EQ(hands_window.bounds, face_window.bounds);
  EXPECT_EQ(clock.dpi, 144);
  EXPECT_EQ(clock.size, (Size{210, 180}));
  EXPECT_EQ(surface.last.width, 210);
  face.DpiChanged(144);  // the same DPI again reads and moves nothing
  EXPECT_EQ(images.decodes[kSkins + "Default.png"], decodes + 1);
  face.DpiChanged(96);
  EXPECT_EQ(face_window.bounds, Bounds(100, 100, 140, 120));
  EXPECT_EQ(hands_window.bounds, face_window.bounds);
  EXPECT_EQ(fs.files[kIni], ini);
}

TEST_F(FaceAtDpiTest, WithItsSkinGoneTheClockStaysAsItIsDrawn) {
  Start("[MainForm]\r\nLeft=100\r\nTop=100\r\n");
  images.images.erase(kSkins + "Default.png");
  EXPECT_THROW(face.DpiChanged(144), Error);
  EXPECT_EQ(shared.Dpi, 96);
  EXPECT_EQ(face_window.bounds, Bounds(100, 100, 140, 120));
  EXPECT_EQ(hands_window.bounds, face_window.bounds);
}

TEST_F(FaceAtDpiTest, ADragOntoAnotherMonitorKeepsTheCursorOnTheSameSpotOfTheClock) {
  Start("[MainForm]\r\nLeft=1100\r\nTop=100\r\n");
  face.FormMouseDown(FaceWindow::Button::kLeft, Point{1140, 120});  // 40,20 into the clock
  face.FormMouseMove(Point{1400, 120});
  face.DpiChanged(144);
  face.FormMouseMove(Point{1500, 120});
  EXPECT_EQ(face_window.bounds.left, 1500 - 60);
  EXPECT_EQ(face_window.bounds.top, 120 - 30);
  face.FormMouseUp(FaceWindow::Button::kLeft);
  EXPECT_NE(fs.files[kIni].find("Left=1440"), std::string::npos);
}

}  // namespace
}  // namespace zentick
