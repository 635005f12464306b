// Dragging, the three modes, the menu, the tray and the hot key, against fakes.
#include <gtest/gtest.h>

#include "clock_fixture.h"
#include "platform/error.h"
#include "platform/error_report.h"

namespace zentick {
namespace {

class DesktopLifeTest : public ClockFixture {
 protected:
  void SetUp() override {
    // ProgMan is added before Start, so embedding has a parent to find.
    desktop.AddProgMan();
    // The stored place puts the face at (300, 200); clearing the log afterwards leaves each test
    // only its own entries.
    Start("[MainForm]\r\nLeft=300\r\nTop=200\r\n");
    desktop.log.clear();
  }
  std::string Ini() { return fs.files[kIni]; }
  // Runs a command as the window host does: an error ends it and is reported.
  template <typename F>
  void Handler(F&& f) {
    // An error thrown by f stops it there and goes into report.messages.
    Guarded(report, std::forward<F>(f));
  }
};

TEST_F(DesktopLifeTest, DragKeepsTheCursorOffsetAndStoresOldThenNewPlace) {
  // The press writes the old place. Its offset from the window corner is kept for the moves that
  // follow.
  face.FormMouseDown(FaceWindow::Button::kLeft, {330, 240});  // 30 right, 40 below the corner
  EXPECT_TRUE(face.DraggingFace);
  EXPECT_EQ(face.DragOffset, (Point{30, 40}));
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=300\r\nTop=200\r\n");  // old place written at the press

  // Each move puts the corner at the cursor minus (30, 40); the last cursor, (-20, 900), gives
  // (-50, 860).
  for (Point cursor : {Point{400, 260}, Point{10, 45}, Point{-20, 900}}) {
    face.FormMouseMove(cursor);
    EXPECT_EQ(face_window.bounds.left, cursor.x - 30);
    EXPECT_EQ(face_window.bounds.top, cursor.y - 40);
    EXPECT_EQ(hands_window.bounds, face_window.bounds);
  }
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=300\r\nTop=200\r\n");
  face.FormMouseUp(FaceWindow::Button::kLeft);
  EXPECT_FALSE(face.DraggingFace);
  // Only the release writes the new place.
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=-50\r\nTop=860\r\n");
  face.FormMouseMove({0, 0});  // no longer dragging
  EXPECT_EQ(face_window.bounds.left, -50);
}

TEST_F(DesktopLifeTest, AClickWithoutMovingStoresThePlaceOnce) {
  // `replacements` counts file writes.
  const int before = fs.replacements;
  face.FormMouseDown(FaceWindow::Button::kLeft, {330, 240});
  face.FormMouseMove({330, 240});
  face.FormMouseUp(FaceWindow::Button::kLeft);
  EXPECT_EQ(fs.replacements - before, 2);  // Left and Top at the press, nothing at the release
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=300\r\nTop=200\r\n");
}

// Press, move and release on a read-only INI give one report between them, yet the window still
// moves to 430 - 30 = 400.
TEST_F(DesktopLifeTest, ADragOnAReadOnlyFileIsReportedOnceAndStillMoves) {
  fs.read_only.insert(kIni);
  Handler([this] { face.FormMouseDown(FaceWindow::Button::kLeft, {330, 240}); });
  Handler([this] { face.FormMouseMove({430, 340}); });
  Handler([this] { face.FormMouseUp(FaceWindow::Button::kLeft); });
  EXPECT_EQ(report.messages.size(), 1u);
  EXPECT_EQ(face_window.bounds.left, 400);
  EXPECT_FALSE(face.DraggingFace);
  // The next drag on a writable file stores its start and its end again.
  fs.read_only.clear();
  // With the face at (400, 300), the offset is again (30, 40), so the cursor at (440, 350) leaves
  // the corner at (410, 310).
  face.FormMouseDown(FaceWindow::Button::kLeft, {430, 340});
  face.FormMouseMove({440, 350});
  face.FormMouseUp(FaceWindow::Button::kLeft);
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=410\r\nTop=310\r\n");
}

TEST_F(DesktopLifeTest, TheTrayIconGoesWithTheFaceWindow) {
  ASSERT_TRUE(tray.Visible());
  // Destroying the face hides the tray icon and writes nothing.
  face.FormDestroy();
  EXPECT_FALSE(tray.Visible());
  EXPECT_EQ(Ini(), "[MainForm]\r\nLeft=300\r\nTop=200\r\n");  // nothing written at exit
}

TEST_F(DesktopLifeTest, RightPressStartsNoDragAndTheMenuOpens) {
  // Set false first, to show that a right press sets it back.
  face.FollowFace = false;
  face.FormMouseDown(FaceWindow::Button::kRight, {310, 210});
  face.FormMouseMove({500, 500});
  EXPECT_FALSE(face.DraggingFace);
  EXPECT_TRUE(face.FollowFace);
  EXPECT_EQ(face_window.bounds.left, 300);
  // The INI must still be missing or unchanged: a right press writes no place.
  EXPECT_FALSE(fs.files.count(kIni) && Ini().find("Left") != std::string::npos &&
               Ini() != "[MainForm]\r\nLeft=300\r\nTop=200\r\n");
  face.FormContextMenu();
  ASSERT_EQ(menus.shown.size(), 1u);
  const auto& items = menus.shown[0].items;
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[0].caption, "总在最前(&T)          ");
  EXPECT_EQ(items[4].caption, "闹钟…");
  EXPECT_EQ(items[5].caption, "添加时区时钟…");
  EXPECT_EQ(items[10].caption, "访问软件页面(&W)     ");
  // Separators sit at 6, 8 and 12 of the 14 items.
  EXPECT_TRUE(items[6].Separator() && items[8].Separator() && items[12].Separator());
}

TEST_F(DesktopLifeTest, KeyUpStopsFollowingUntilTheNextPress) {
  // After a key-up, moving the face leaves the hands behind until a press of any button, even the
  // middle one.
  face.FormKeyUp();
  face_window.SetLeft(10);
  EXPECT_EQ(hands_window.bounds.left, 300);
  face.FormMouseDown(FaceWindow::Button::kMiddle, {0, 0});
  face_window.SetLeft(20);
  EXPECT_EQ(hands_window.bounds.left, 20);
}

TEST_F(DesktopLifeTest, OnTopFromEachState) {
  // Embedded first, then on top: both windows top level and topmost.
  face.MInDesktopClick();
  desktop.log.clear();
  face.MontopClick();
  EXPECT_TRUE(face.Montop);
  EXPECT_FALSE(face.MInDesktop);
  EXPECT_EQ(desktop.log,
            (std::vector<std::string>{"SetParent hands -> none", "SetParent face -> none",
                                      "Topmost face", "Topmost hands"}));
  EXPECT_EQ(
      fs.files[kIni],
      "[MainForm]\r\nLeft=300\r\nTop=200\r\n[Options]\r\nStayOnTop=1\r\nEmbeddedDesktop=0\r\n");
  desktop.log.clear();
  // Turning it off again names only the face.
  face.MontopClick();  // off again: only the face is named
  EXPECT_EQ(desktop.log, (std::vector<std::string>{"NoTopmost face"}));
  EXPECT_FALSE(desktop.topmost[face_window.id]);
  EXPECT_NE(Ini().find("StayOnTop=0\r\nEmbeddedDesktop=0"), std::string::npos);
}

TEST_F(DesktopLifeTest, EmbeddedFromEachState) {
  face.MontopClick();
  desktop.log.clear();
  // Embedding puts the hands one level under ProgMan before the face; leaving reverses that order.
  face.MInDesktopClick();
  EXPECT_FALSE(face.Montop);
  EXPECT_TRUE(face.MInDesktop);
  // The hands go one level deeper than the face, and first.
  EXPECT_EQ(desktop.log, (std::vector<std::string>{"SetParent hands -> ProgMan.grandchild",
                                                   "SetParent face -> ProgMan"}));
  EXPECT_NE(Ini().find("StayOnTop=0\r\nEmbeddedDesktop=1"), std::string::npos);
  desktop.log.clear();
  face.MInDesktopClick();
  EXPECT_EQ(desktop.log,
            (std::vector<std::string>{"SetParent face -> none", "SetParent hands -> none"}));
  EXPECT_NE(Ini().find("StayOnTop=0\r\nEmbeddedDesktop=0"), std::string::npos);
}

TEST_F(DesktopLifeTest, EmbeddedWithoutProgManStillTicksAndStores) {
  // With no ProgMan the face keeps no parent, yet the mode is still set and stored.
  desktop.progman = 0;
  face.MInDesktopClick();
  EXPECT_TRUE(face.MInDesktop);
  EXPECT_EQ(desktop.parent[face_window.id], 0u);
  EXPECT_NE(Ini().find("EmbeddedDesktop=1"), std::string::npos);
}

TEST_F(DesktopLifeTest, ClickThroughOnAndOff) {
  // Click-through clears MouseEnabled and detaches the popup, so a press neither drags nor writes.
  face.MmouseClick();
  EXPECT_TRUE(face.Mmouse);
  EXPECT_FALSE(shared.MouseEnabled);
  EXPECT_FALSE(face.PopupAttached);
  EXPECT_NE(Ini().find("EnableMouse=0"), std::string::npos);
  const std::string before = Ini();
  face.FormMouseDown(FaceWindow::Button::kLeft, {310, 210});
  face.FormMouseMove({600, 600});
  EXPECT_FALSE(face.DraggingFace);
  EXPECT_EQ(Ini(), before);  // no position written
  face.FormContextMenu();
  EXPECT_TRUE(menus.shown.empty());  // the face opens no menu...
  // menus.choice makes the tray menu pick the command that turns click-through off again.
  menus.choice = kCmdMmouse;
  face.TrayRightClick();  // ...the tray's does, and turns the mode off
  EXPECT_EQ(menus.shown.size(), 1u);
  EXPECT_FALSE(face.Mmouse);
  EXPECT_TRUE(shared.MouseEnabled);
  EXPECT_TRUE(face.PopupAttached);
  EXPECT_NE(Ini().find("EnableMouse=1"), std::string::npos);
}

TEST_F(DesktopLifeTest, HotKeyTogglesTheTrayIcon) {
  // A hot key with another atom is ignored and writes nothing.
  hands.WMHotKey(shared.HotkeyAtom + 1);  // someone else's
  EXPECT_TRUE(tray.Visible());
  EXPECT_FALSE(fs.files.count(kIni) && Ini().find("TrayIconVisible") != std::string::npos);
  hands.WMHotKey(shared.HotkeyAtom);
  EXPECT_FALSE(tray.Visible());
  EXPECT_NE(Ini().find("TrayIconVisible=0"), std::string::npos);
  hands.WMHotKey(shared.HotkeyAtom);
  EXPECT_TRUE(tray.Visible());
  EXPECT_NE(Ini().find("TrayIconVisible=1"), std::string::npos);
}

TEST_F(DesktopLifeTest, MenuCommands) {
  // The clock is set to 13:47 before the commands run.
  wall_clock.SetTime(13, 47);
  const struct {
    int command;
    std::string logged;
  } cases[] = {
      {kCmdSettings, "Settings"},
      {kCmdAbout, "About"},
      {kCmdWebPage, "OpenLink https://zentick.app/"},
      {kCmdFeedback,
       "OpenLink Mailto:hi@zentick.app?subject=%E9%9D%92%E6%9E%AB%E8%BF%B7%E4%BD%A0%E6%97%B6"
       "%E9%92%9F%E8%BD%AF%E4%BB%B6%E7%94%A8%E6%88%B7%E6%84%8F%E8%A7%81%E6%88%96%E5%BB%BA%E8%AE%AE&"
       "cc="},
      {kCmdExit, "Close"},
  };
  // Each command must log exactly its one entry.
  for (const auto& c : cases) {
    desktop.log.clear();
    face.RunCommand(c.command);
    EXPECT_EQ(desktop.log, (std::vector<std::string>{c.logged}));
  }
  // Speaking plays the GTIMENOW clip, and the time announcement stays enabled.
  face.RunCommand(kCmdSpeak);
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(sound.plays[0].name, "GTIMENOW");
  EXPECT_TRUE(time_baoshi.Enabled());
}

TEST_F(DesktopLifeTest, ARefusedWriteEndsTheCommandAfterItsWindowChanges) {
  fs.read_only.insert(kIni);
  // The window and the Montop tick change before the failing write ends the command; the report
  // names the file.
  Handler([this] { face.MontopClick(); });
  ASSERT_EQ(report.messages.size(), 1u);
  EXPECT_EQ(report.messages[0], "Unable to write to C:\\Zentick\\Zentick.ini");
  EXPECT_TRUE(face.Montop);  // the tick and the window stay changed
  EXPECT_TRUE(desktop.topmost[face_window.id]);

  // A drag press: the write fails before FollowFace is set; the drag goes on.
  face.FollowFace = false;
  Handler([this] { face.FormMouseDown(FaceWindow::Button::kLeft, {310, 210}); });
  EXPECT_EQ(report.messages.size(), 2u);
  EXPECT_FALSE(face.FollowFace);
  EXPECT_TRUE(face.DraggingFace);

  // The tray icon is toggled before the write fails, which makes the third report.
  Handler([this] { hands.WMHotKey(shared.HotkeyAtom); });
  EXPECT_FALSE(tray.Visible());  // toggled before the write failed
  EXPECT_EQ(report.messages.size(), 3u);
}

}  // namespace
}  // namespace zentick
