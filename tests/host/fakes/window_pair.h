// The window pair over fakes: every port of the face and hands windows but the
// PNG reader and the clock control, which each user picks.
#pragma once

#include <string>
#include <vector>

#include "app/shared.h"
#include "fakes/desktop_fakes.h"
#include "fakes/fakes.h"
#include "voice/announcer.h"
#include "windows/face_window.h"
#include "windows/hands_window.h"
#include "windows/menu.h"

namespace zentick::fakes {

struct WindowPairFakes {
  // The composition root's part: the folder and the settings file of `exe`.
  explicit WindowPairFakes(const std::string& exe)
      : settings(fs, ansi, DirectoryWithBackslash(exe) + kSettingsFileName),
        shared(DirectoryWithBackslash(exe), settings) {}

  FakeDesktop desktop;
  FakeMonitors monitors;
  MemoryFileSystem fs;
  Latin1Codec ansi;
  RecordingErrorReport report;
  FakeHotKeys hot_keys{desktop};
  FakeTray tray{desktop};
  FakeFaceSurface surface{desktop};
  FakeClock wall_clock;
  FakeTimer time_baoshi, timer1;
  RecordingSoundPlayer sound;
  struct Shell : AppShell {
    explicit Shell(FakeDesktop& d) : desktop(d) {}
    void OpenLink(const std::string& t) override { desktop.Log("OpenLink " + t); }
    void ShowSettingsModal() override { desktop.Log("Settings"); }
    void ShowAboutModal() override { desktop.Log("About"); }
    void CloseMainWindow() override { desktop.Log("Close"); }
    FakeDesktop& desktop;
  } shell{desktop};
  struct Menus : MenuPopper {
    explicit Menus(FakeDesktop& d) : desktop(d) {}
    int Track(const MenuModel& menu) override {
      desktop.Log("Menu");
      shown.push_back(menu);
      return choice;
    }
    FakeDesktop& desktop;
    std::vector<MenuModel> shown;
    int choice = 0;
  } menus{desktop};
  FakeWindow face_window{desktop, "face", kFaceDesignBounds};
  FakeWindow hands_window{desktop, "hands", {0, 0, 104, 19}};
  SettingsFile settings;
  Shared shared;
  FakeForeground foreground;
  voice::Announcer voice{{sound, time_baoshi, timer1, wall_clock, foreground, fs},
                         {shared.AppDir, shared.VoicePrefix, shared.AnnounceEvery,
                          shared.LastMinute, shared.Announce}};
};

// The reader and the clock control are only stored while the pair is built,
// so they may be members of a class built on this one.
struct WindowPair : WindowPairFakes {
  WindowPair(ImageDecoder& images, SkinTarget& clock, const std::string& exe)
      : WindowPairFakes(exe),
        pictures(images, fs),
        hands{shared,
              {hands_window, desktop, hot_keys, report, fs, ansi, pictures, clock, tray, voice}},
        face{shared,
             {face_window, desktop, monitors, tray, surface, pictures, shell, menus, voice},
             hands} {}
  SkinPictures pictures;
  HandsWindow hands;
  FaceWindow face;
};

}  // namespace zentick::fakes
