// The clocks for other time zones: opened from their sections at start-up,
// added from the main clock's menu, changed and closed from their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/clock_source.h"
#include "platform/error_report.h"
#include "platform/file_system.h"
#include "platform/monitors.h"
#include "platform/time_zones.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/zone_dialog.h"
#include "windows/zone_clock.h"

namespace zentick {

// One clock's windows and parts, as the composition root makes them.
class OpenZoneClock {
 public:
  virtual ~OpenZoneClock() = default;
  virtual ZoneClock& Clock() = 0;
};

class ZoneClockMaker {
 public:
  virtual ~ZoneClockMaker() = default;
  // A clock for `stored`, its windows not yet shown.
  virtual std::unique_ptr<OpenZoneClock> Make(const ZoneClockSettings& stored) = 0;
};

inline constexpr const char* kTooManyZoneClocks =
    "Zentick keeps at most 12 clocks for other time zones; close one to add another.";

class ZoneClocks {
 public:
  struct Ports {
    ZoneClockMaker& maker;
    ZoneDialog& dialog;
    TimeZones& zones;
    FileSystem& files;
    ErrorReport& report;
    Monitors& monitors;
    ClockSource& clock;  // the machine's UTC, to ask the system about each zone
    Window& main_face;   // new clocks stand beside it
    Timer& sweep;        // lets a closed clock go once its own handler has returned
  };
  ZoneClocks(std::string app_dir, SettingsFile& settings, const Ports& ports);

  // Start-up: every stored clock where it was; those that cannot open are
  // reported together, once, and their sections left as they are.
  void OpenStored();
  // 添加时区时钟…: the dialog, then a new clock beside the others.
  void Add();
  std::size_t Count() const { return open_.size(); }
  ZoneClock& At(std::size_t i) { return open_[i]->Clock(); }

 private:
  void Open(const ZoneClockSettings& stored);
  void Change(ZoneClock& clock);
  void Close(ZoneClock& clock);
  Point NewPlace() const;

  const std::string app_dir_;
  SettingsFile& settings_;
  Ports p_;
  std::vector<std::unique_ptr<OpenZoneClock>> open_;
  std::vector<std::unique_ptr<OpenZoneClock>> closed_;
};

}  // namespace zentick
