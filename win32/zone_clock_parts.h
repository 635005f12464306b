// The windows and parts of one clock for another time zone, and the maker
// that the clocks' manager asks for them.
#pragma once

#include <windows.h>

#include <memory>

#include "clock/bmp_clock.h"
#include "platform/time_zones.h"
#include "settings/add_clock_form.h"
#include "win32/add_clock_dialog_host.h"
#include "win32/files.h"
#include "win32/graphics.h"
#include "win32/hands_clock_window.h"
#include "win32/system.h"
#include "win32/timer_window_host.h"
#include "win32/window_host.h"
#include "windows/bic_skin.h"
#include "windows/zone_clocks.h"

namespace zentick::win32 {

// The face: its mouse and moves become calls on ZoneClock.
class ZoneFaceHost : public WindowHost {
 public:
  ZoneFaceHost(WindowHost& application, ZoneClock& clock, ErrorReport& report);

 protected:
  HWND Owner() override { return application_.Handle(); }
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  WindowHost& application_;
  ZoneClock& clock_;
};

// The hands, colour-keyed over the face, and the label under it: both let
// the mouse through to what lies beneath.
class ZoneHandsHost : public WindowHost {
 public:
  ZoneHandsHost(WindowHost& face, clock::TBmpClock& bic, HandsClockWindow& canvas,
                ErrorReport& report);

 protected:
  HWND Owner() override { return face_.Handle(); }
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  WindowHost& face_;
  clock::TBmpClock& bic_;
  HandsClockWindow& canvas_;
};

class ZoneLabelHost : public WindowHost {
 public:
  ZoneLabelHost(WindowHost& face, ErrorReport& report);

 protected:
  HWND Owner() override { return face_.Handle(); }
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  WindowHost& face_;
};

// The add-a-clock dialog as the clocks' manager asks for it, over the hidden
// owner of every window.
class Win32ZoneDialog : public ZoneDialog {
 public:
  Win32ZoneDialog(WindowHost& owner, TFormAddClock& form, ErrorReport& report)
      : owner_(owner), form_(form), report_(report) {}
  std::optional<ZoneChoice> Ask(const std::optional<ZoneChoice>& initial) override {
    return ShowAddClockDialog(owner_.Handle(), form_, report_, initial, on_shown);
  }
  // Tests act on the dialog once it is on the screen, from inside its loop.
  std::function<void(HWND)> on_shown;

 private:
  WindowHost& owner_;
  TFormAddClock& form_;
  ErrorReport& report_;
};

// What every clock shares, handed to the maker once.
struct ZoneClockShared {
  const std::string& app_dir;
  SettingsFile& settings;
  ErrorReport& report;
  WindowHost& application;
  TimerWindowHost& timers;
  ClockSource& clock;
  TimeZones& zones;
  ImageDecoder& images;
  Win32FileSystem& files;
  Win32AnsiCodec& ansi;
  Desktop& desktop;
  Monitors& monitors;
  MenuPopper& menus;
  LabelPainter& painter;
};

class Win32ZoneClockMaker : public ZoneClockMaker {
 public:
  explicit Win32ZoneClockMaker(const ZoneClockShared& shared) : shared_(shared) {}
  std::unique_ptr<OpenZoneClock> Make(const ZoneClockSettings& stored) override;

 private:
  ZoneClockShared shared_;
};

// One clock's parts, declared so that the behaviour goes first, then the
// clock control and its timer, then the windows, the face's last.
struct ZoneClockParts : OpenZoneClock {
  ZoneClockParts(const ZoneClockShared& shared, const ZoneClockSettings& stored);
  ZoneClock& Clock() override { return clock; }

  ZoneFaceHost face_host;
  ZoneLabelHost label_host;
  ZoneHandsHost hands_host;
  HandsClockWindow canvas;
  LayeredFaceSurface face_surface;
  LayeredFaceSurface label_surface;
  zones::ZoneClockSource time;
  Win32Timer timer;
  clock::TBmpClock bic;
  BicSkinTarget bic_skin;
  SkinPictures pictures;
  ZoneClock clock;
};

}  // namespace zentick::win32
