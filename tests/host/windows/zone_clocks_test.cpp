// The clocks for other time zones against the in-memory desktop: opened from
// their sections, added beside the main clock, moved, switched and closed,
// each in its own section and never in the main clock's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "fakes/desktop_fakes.h"
#include "fakes/fakes.h"
#include "fakes/time_zone_fakes.h"
#include "skins/skin_picture.h"
#include "windows/zone_clocks.h"

namespace zentick {
namespace {

using fakes::FakeWindow;

// Install folder; skins are looked up under it as kDir + "Skins\\", which is where the fixture
// registers its pictures.
constexpr const char* kDir = "C:\\Zentick\\";
constexpr const char* kIni = "C:\\Zentick\\Zentick.ini";
// The main clock's own keys, which no extra clock may touch.
constexpr const char* kMainKeys =
    "[MainForm]\r\nLeft=300\r\nTop=100\r\n[Options]\r\nBmpFilename=Default.png\r\n";

// Records every label text it is asked to paint. Empty text gives an empty image; other text gives
// an opaque white block 6 pixels wide per byte and 15 high, both passed through DpiScaled, so
// "Chennai" starts as 42x15.
struct FakePainter : LabelPainter {
  PremultipliedImage Paint(const std::string& utf8, int dpi) override {
    painted.push_back(utf8);
    if (utf8.empty()) return {};
    const int w = DpiScaled(6 * static_cast<int>(utf8.size()), dpi), h = DpiScaled(15, dpi);
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xFFFFFFFF)};
  }
  std::vector<std::string> painted;
};

// Stands in for the zone picker: records the initial choice it was opened with and returns the
// preset answer, where nullopt means the user cancelled.
struct FakeDialog : ZoneDialog {
  std::optional<ZoneChoice> Ask(const std::optional<ZoneChoice>& initial) override {
    asked.push_back(initial);
    return answer;
  }
  std::optional<ZoneChoice> answer;
  std::vector<std::optional<ZoneChoice>> asked;
};

// Acts as if the user picked the preset command id from each popup menu, keeping every model shown
// so the tests can count the menus.
struct Menus : MenuPopper {
  int Track(const MenuModel& menu) override {
    shown.push_back(menu);
    return choice;
  }
  std::vector<MenuModel> shown;
  int choice = 0;
};

// One clock's fakes, as the composition root makes the real ones.
struct FakeParts : OpenZoneClock {
  FakeParts(fakes::FakeDesktop& desktop, ClockSource& utc, TimeZones& zones, ImageDecoder& images,
            FileSystem& files, AnsiCodec& ansi, Monitors& monitors, MenuPopper& menus,
            LabelPainter& painter, SettingsFile& settings, const ZoneClockSettings& stored)
      : face(desktop, "zone face", {0, 0, 128, 128}),
        hands(desktop, "zone hands", {0, 0, 128, 128}),
        label(desktop, "zone label", {0, 0, 0, 0}),
        face_surface(desktop),
        label_surface(desktop),
        control(desktop),
        time(utc, zones, stored.zone),
        pictures(images, files),
        clock(kDir, settings, stored,
              {face, face_surface, hands, control, label, label_surface, painter, time, desktop,
               monitors, pictures, files, ansi, menus}) {
    // Forwards each move of the face window to the clock, which is how the hands and the label
    // follow a drag.
    face.on_move = [this] { clock.FaceMoved(); };
  }
  ZoneClock& Clock() override { return clock; }
  FakeWindow face, hands, label;
  fakes::FakeFaceSurface face_surface, label_surface;
  fakes::FakeClockControl control;
  zones::ZoneClockSource time;
  SkinPictures pictures;
  ZoneClock clock;
};

// The fixture is also the factory ZoneClocks calls for each clock it opens. ZoneClocks owns the
// returned parts, and made keeps only raw pointers, in opening order.
class ZoneClocksTest : public ::testing::Test, public ZoneClockMaker {
 protected:
  ZoneClocksTest() {
    // Each skin is registered both as a decodable image with its size and as a file. Round's
    // 100x100 is what gives the first test's 40,500,140,600 bounds.
    images.Add(std::string(kDir) + "Skins\\Default.png", 140, 120);
    images.Add(std::string(kDir) + "Skins\\Round.png", 100, 100);
    fs.files[std::string(kDir) + "Skins\\Default.png"] = "png";
    fs.files[std::string(kDir) + "Skins\\Round.png"] = "png";
    // Offsets are in minutes: Beijing 480, Chennai 330. A wall clock reading 10:00 in Beijing is
    // 02:00 UTC, which is 07:30 in Chennai.
    zones.zones = {{"China Standard Time", "(UTC+08:00) Beijing", {{{2000}, 8 * 60}}},
                   {"India Standard Time", "(UTC+05:30) Chennai", {{{2000}, 5 * 60 + 30}}}};
  }
  std::unique_ptr<OpenZoneClock> Make(const ZoneClockSettings& stored) override {
    auto parts = std::make_unique<FakeParts>(desktop, utc, zones, images, fs, ansi, monitors, menus,
                                             painter, settings, stored);
    made.push_back(parts.get());
    return parts;
  }
  void Ini(const std::string& text) { fs.files[kIni] = text; }
  std::string Ini() { return fs.files[kIni]; }
  // The text of one section as stored, header included; empty when absent.
  std::string Section(const std::string& name) {
    const std::string all = Ini();
    const std::size_t at = all.find("[" + name + "]");
    if (at == std::string::npos) return "";
    return all.substr(at, all.find("\r\n[", at + 1) - at);
  }

  fakes::FakeDesktop desktop;
  fakes::FakeMonitors monitors;
  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  fakes::RecordingErrorReport report;
  fakes::FakeClock utc;
  fakes::FakeTimeZones zones;
  fakes::FakeImages images;
  fakes::FakeTimer sweep;
  FakeDialog dialog;
  Menus menus;
  FakePainter painter;
  // Matches kMainKeys (Left=300, Top=100) and the 140x120 default skin, so new clocks can be
  // checked against its right edge.
  FakeWindow main_face{desktop, "face", {300, 100, 440, 220}};
  SettingsFile settings{fs, ansi, kIni};
  std::vector<FakeParts*> made;
  // Declared last so that every port it holds a reference to is already constructed.
  ZoneClocks clocks{kDir, settings,
                    ZoneClocks::Ports{.maker = *this,
                                      .dialog = dialog,
                                      .zones = zones,
                                      .files = fs,
                                      .report = report,
                                      .monitors = monitors,
                                      .clock = utc,
                                      .main_face = main_face,
                                      .sweep = sweep}};
};

// Clock3 names an unknown zone and Clock4 a missing skin. Neither opens, both land in one message,
// and their sections stay in the file.
TEST_F(ZoneClocksTest, StoredClocksOpenWhereTheyWereAndTheRestAreReportedOnceAndKept) {
  const std::string file = std::string(kMainKeys) +
                           "[Clock2]\r\nZone=India Standard Time\r\nLabel=Chennai\r\nLeft=40\r\n"
                           "Top=500\r\nSkin=Round.png\r\nStayOnTop=1\r\nSecondJump=0\r\n"
                           "[Clock3]\r\nZone=Mars Standard Time\r\n"
                           "[Clock4]\r\nZone=China Standard Time\r\nSkin=Gone.png\r\n";
  Ini(file);
  clocks.OpenStored();
  ASSERT_EQ(clocks.Count(), 1u);
  FakeParts& c = *made.back();
  EXPECT_EQ(c.face.bounds, (Rect{40, 500, 140, 600}));
  EXPECT_EQ(c.hands.bounds, c.face.bounds);
  EXPECT_TRUE(c.face.visible && c.hands.visible && c.label.visible);
  // The label centred under the face.
  EXPECT_EQ(c.label.bounds.top, 602);
  EXPECT_EQ(c.label.bounds.left + c.label.bounds.right, 40 + 140);
  EXPECT_EQ(painter.painted.back(), "Chennai");
  EXPECT_TRUE(desktop.topmost[c.face.Id()]);
  EXPECT_FALSE(c.control.sec_jump);
  // It shows India's time: 10:00 in Beijing (the fake machine's zone) is 07:30 there.
  EXPECT_EQ(c.time.LocalNow().hour, 7);
  EXPECT_EQ(c.time.LocalNow().minute, 30);
  ASSERT_EQ(report.messages.size(), 1u);
  EXPECT_NE(report.messages[0].find("[Clock3]"), std::string::npos) << report.messages[0];
  EXPECT_NE(report.messages[0].find("Gone.png"), std::string::npos) << report.messages[0];
  EXPECT_EQ(Ini(), file);  // start-up only reads
}

TEST_F(ZoneClocksTest, AddedClocksStandInARowBesideTheMainOneEachInItsOwnSection) {
  Ini(kMainKeys);
  dialog.answer = ZoneChoice{"China Standard Time", "Beijing", "Default.png"};
  clocks.Add();
  dialog.answer = ZoneChoice{"India Standard Time", "Chennai", "Round.png"};
  clocks.Add();
  ASSERT_EQ(clocks.Count(), 2u);
  // A new clock opens the dialog with no initial choice.
  EXPECT_EQ(dialog.asked, (std::vector<std::optional<ZoneChoice>>{std::nullopt, std::nullopt}));
  const Rect first = made[0]->face.bounds, second = made[1]->face.bounds;
  EXPECT_GE(first.left, main_face.bounds.right);  // beside the main clock, not over it
  EXPECT_EQ(first.top, main_face.bounds.top);
  EXPECT_GE(second.left, first.right);
  // Offset 10 is the length of "[Clock2]\r\n", so Zone must be the first key written in the
  // section.
  EXPECT_EQ(Section("Clock2").find("Zone=China Standard Time\r\n"), 10u) << Section("Clock2");
  EXPECT_NE(Section("Clock2").find("Left=" + std::to_string(first.left)), std::string::npos);
  EXPECT_NE(Section("Clock3").find("Skin=Round.png"), std::string::npos) << Section("Clock3");
  // The main clock's keys must stay byte for byte at the head of the file.
  EXPECT_EQ(Ini().substr(0, std::string(kMainKeys).size()), kMainKeys);
  EXPECT_TRUE(report.messages.empty());

  // Cancel adds nothing.
  dialog.answer.reset();
  clocks.Add();
  EXPECT_EQ(clocks.Count(), 2u);
  EXPECT_EQ(Section("Clock4"), "");
}

// No clock is open here, so the limit must be counted from the twelve stored sections, Clock2 to
// Clock13. The refusal comes before the dialog and writes nothing.
TEST_F(ZoneClocksTest, AThirteenthClockIsRefusedBeforeTheDialogOpens) {
  std::string file = kMainKeys;
  for (int n = 2; n <= 13; ++n) {
    file += "[Clock" + std::to_string(n) + "]\r\nZone=China Standard Time\r\n";
  }
  Ini(file);
  clocks.Add();
  EXPECT_TRUE(dialog.asked.empty());
  EXPECT_EQ(report.messages, std::vector<std::string>{kTooManyZoneClocks});
  EXPECT_EQ(Ini(), file);
}

TEST_F(ZoneClocksTest, ItsMenuAndItsDragWriteOnlyItsOwnSection) {
  Ini(std::string(kMainKeys) + "[Clock2]\r\nZone=China Standard Time\r\nLabel=Beijing\r\n");
  clocks.OpenStored();
  ASSERT_EQ(clocks.Count(), 1u);
  FakeParts& c = *made.back();
  ZoneClock& clock = clocks.At(0);

  // The drag moves the face 400 right and 100 down, from 200,200 to the 600,300 checked in the
  // section below.
  clock.MouseDown(ZoneClock::Button::kLeft, {210, 210});
  clock.MouseMove({610, 310});
  clock.MouseUp(ZoneClock::Button::kLeft);
  EXPECT_EQ(c.face.bounds.left, 600);
  EXPECT_EQ(c.hands.bounds.left, 600);  // the hands and label follow
  // The label stays centred under the face spanning 600 to 740.
  EXPECT_EQ(c.label.bounds.left + c.label.bounds.right, 600 + 600 + 140);

  // The last step shows that choosing stay-on-top while embedded stores EmbeddedDesktop=0, taking
  // the clock off the desktop.
  const struct {
    int command;
    const char* stored;
  } steps[] = {{kCmdZoneTop, "StayOnTop=1"},
               {kCmdZoneEmbed, "EmbeddedDesktop=1"},
               {kCmdZoneMouse, "EnableMouse=0"},
               {kCmdZoneLabel, "ShowLabel=0"},
               {kCmdZoneTop, "EmbeddedDesktop=0"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.stored);
    menus.choice = step.command;
    clock.ContextMenu();
    EXPECT_NE(Section("Clock2").find(step.stored), std::string::npos) << Section("Clock2");
  }
  EXPECT_EQ(c.label.bounds.Width(), 0);  // the label turned off
  // Click-through: no more drags, but its menu still opens.
  clock.MouseDown(ZoneClock::Button::kLeft, {610, 310});
  clock.MouseMove({100, 100});
  EXPECT_EQ(c.face.bounds.left, 600);
  // One menu per step, including the ones opened after the mouse was turned off.
  EXPECT_EQ(menus.shown.size(), 5u);
  EXPECT_NE(Section("Clock2").find("Left=600\r\nTop=300"), std::string::npos) << Section("Clock2");
  EXPECT_EQ(Ini().substr(0, std::string(kMainKeys).size()), kMainKeys);
}

TEST_F(ZoneClocksTest, ChangeSwitchesTheZoneAndCloseRemovesTheSectionOnceItsMenuHasReturned) {
  Ini(std::string(kMainKeys) + "[Clock2]\r\nZone=China Standard Time\r\nLabel=Beijing\r\n");
  clocks.OpenStored();
  ASSERT_EQ(clocks.Count(), 1u);
  ZoneClock& clock = clocks.At(0);
  dialog.answer = ZoneChoice{"India Standard Time", "Chennai", "Default.png"};
  menus.choice = kCmdZoneChange;
  clock.ContextMenu();
  ASSERT_EQ(dialog.asked.size(), 1u);
  // The dialog opens with the clock's current zone, label and skin as its initial choice.
  EXPECT_EQ(dialog.asked[0], (ZoneChoice{"China Standard Time", "Beijing", "Default.png"}));
  EXPECT_EQ(made.back()->time.LocalNow().hour, 7);
  EXPECT_NE(Section("Clock2").find("Zone=India Standard Time"), std::string::npos);
  EXPECT_NE(Section("Clock2").find("Label=Chennai"), std::string::npos);
  EXPECT_EQ(painter.painted.back(), "Chennai");

  // Close removes the clock and its section at once, but the parts are only destroyed on the sweep
  // timer's tick. That keeps them alive while the menu handler that asked for the close is still
  // running.
  menus.choice = kCmdZoneClose;
  clock.ContextMenu();
  EXPECT_EQ(clocks.Count(), 0u);
  EXPECT_EQ(Ini(), kMainKeys);
  // The parts live until the menu's handler has returned, then go.
  EXPECT_EQ(made.back()->face.name, "zone face");
  EXPECT_TRUE(sweep.Enabled());
  sweep.Tick();
  EXPECT_FALSE(sweep.Enabled());
}

}  // namespace
}  // namespace zentick
