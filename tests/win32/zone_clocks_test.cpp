// The clocks for other time zones on the real window system: opened from
// their sections beside the main clock, each a face, hands and a label that
// shows, closed from its menu with its windows and its section.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "win32/program.h"
#include "win32/program_parts.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::kSettleMs;
using testing::Pixels;
using testing::WaitFor;

// The windows of one class, in no order.
std::vector<HWND> WindowsOf(const wchar_t* cls) {
  struct Find {
    const wchar_t* cls;
    std::vector<HWND> found;
  } find{cls, {}};
  EnumWindows(
      [](HWND h, LPARAM p) {
        auto* f = reinterpret_cast<Find*>(p);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (wcscmp(name, f->cls) == 0) f->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

RECT RectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

class ZoneClocksWin32Test : public ::testing::Test {
 protected:
  void Start(const std::string& ini) {
    folder.WriteIni(ini);
    program = std::make_unique<Program>(folder.Exe());
    program->parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    program->Start();
    program->ShowFace();
    program->OpenZoneClocks();
    testing::Pump(50);
  }
  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};

TEST_F(ZoneClocksWin32Test, StoredClocksShowWithTheirLabelsAndCloseWithTheirSections) {
  Start(
      "[MainForm]\r\nLeft=40\r\nTop=60\r\n[Options]\r\nGivetime=7\r\n"
      "[Clock2]\r\nZone=India Standard Time\r\nLabel=Chennai\r\nLeft=260\r\nTop=60\r\n"
      "[Clock3]\r\nZone=Pacific Standard Time\r\nLabel=\r\nLeft=460\r\nTop=60\r\n"
      "[Clock4]\r\nZone=Nowhere Standard Time\r\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[Clock4]"), std::string::npos) << errors[0];
  ASSERT_EQ(program->parts().zone_clocks.Count(), 2u);
  const std::vector<HWND> faces = WindowsOf(L"ZentickZoneFace");
  const std::vector<HWND> labels = WindowsOf(L"ZentickZoneLabel");
  ASSERT_EQ(faces.size(), 2u);
  ASSERT_EQ(labels.size(), 2u);
  HWND india = RectOf(faces[0]).left == 260 ? faces[0] : faces[1];
  const RECT face = RectOf(india);
  EXPECT_EQ(face.left, 260);
  EXPECT_EQ(face.top, 60);
  EXPECT_GT(face.right - face.left, 0);
  EXPECT_TRUE(IsWindowVisible(india));
  // Chennai's label under its face, as wide as its text; the empty one has none.
  HWND label = RectOf(labels[0]).right > RectOf(labels[1]).right ? labels[1] : labels[0];
  const RECT l = RectOf(label);
  EXPECT_GT(l.top, face.bottom - 1);
  EXPECT_GT(l.right - l.left, 20);
  EXPECT_LT(l.right - l.left, face.right - face.left);
  EXPECT_NEAR(l.left + l.right, face.left + face.right, 1);  // centred, an odd pixel aside
  // What the label shows: white text over a dark halo.
  const Pixels seen = testing::WaitForScreen(l, kSettleMs, [](const Pixels& p) {
    int white = 0, dark = 0;
    for (std::uint32_t px : p.argb) {
      if (testing::ColourDistance(px, 0xFFFFFF) < 40) ++white;
      if (testing::ColourDistance(px, 0x000000) < 60) ++dark;
    }
    return white > 10 && dark > 10;
  });
  EXPECT_FALSE(seen.argb.empty());

  // Closing the Indian one from its menu: its windows and its section go.
  ZoneClock& first = program->parts().zone_clocks.At(0);
  ASSERT_EQ(first.Stored().zone, "India Standard Time");
  first.RunCommand(kCmdZoneClose);
  EXPECT_TRUE(WaitFor(kSettleMs, [&] { return !IsWindow(india); }));
  EXPECT_EQ(WindowsOf(L"ZentickZoneFace").size(), 1u);
  EXPECT_EQ(WindowsOf(L"ZentickZoneLabel").size(), 1u);
  const std::string ini = folder.ReadIni();
  EXPECT_EQ(ini.find("[Clock2]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Clock3]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Clock4]\r\nZone=Nowhere Standard Time"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("[MainForm]\r\nLeft=40\r\nTop=60\r\n"), 0u) << ini;
}

// A malformed alarm section is told once at start-up and left in the file.
TEST_F(ZoneClocksWin32Test, AMalformedAlarmIsReportedOnceAndKept) {
  const std::string ini = "[Alarm1]\r\nTime=25:99\r\nLabel=Tea\r\n[Alarm2]\r\nTime=07:30\r\n";
  Start(ini);
  program->ReportStoredAlarms();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[Alarm1]"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("[Alarm2]"), std::string::npos) << errors[0];
  EXPECT_EQ(folder.ReadIni(), ini);
}

}  // namespace
}  // namespace zentick::win32
