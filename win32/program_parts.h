// What one running clock is made of; tests reach in here to look.
#pragma once

#include <string>

#include "alarms/alarm_clock.h"
#include "app/shared.h"
#include "clock/bmp_clock.h"
#include "settings/alarms_form.h"
#include "settings/form_setting.h"
#include "skins/skin.h"
#include "skins/skin_picture.h"
#include "voice/announcer.h"
#include "win32/alarm_window_host.h"
#include "win32/alarms_dialog_host.h"
#include "win32/application_window_host.h"
#include "win32/desktop_ui.h"
#include "win32/face_window_host.h"
#include "win32/files.h"
#include "win32/folder_search.h"
#include "win32/foreground_watch.h"
#include "win32/graphics.h"
#include "win32/handles.h"
#include "win32/hands_clock_window.h"
#include "win32/hands_window_host.h"
#include "win32/label_text.h"
#include "win32/monitors.h"
#include "win32/program.h"
#include "win32/registry.h"
#include "win32/settings_dialog_host.h"
#include "win32/sound_player.h"
#include "win32/sound_test_dialog.h"
#include "win32/system.h"
#include "win32/time_zones.h"
#include "win32/timer_window_host.h"
#include "win32/tray.h"
#include "win32/zone_clock_parts.h"
#include "windows/alarm_bell.h"
#include "windows/bic_skin.h"
#include "windows/face_window.h"
#include "windows/hands_window.h"

namespace zentick::win32 {

// Every constructor here only stores references and values: no window, timer,
// icon or file is made or touched before Start(). Declared so that they are
// destroyed in the right order: the behaviour first, then the tray icon (while
// its window still exists), then the windows, the hands before the face that
// owns them, and the timers' window after every timer.
struct Program::Parts {
  explicit Parts(std::string exe);

  const std::string exe_path;
  const std::string app_dir;  // the exe's folder, ending in a backslash
  Win32FileSystem files;
  Win32AnsiCodec ansi;
  SettingsFile settings;  // the one settings file, AppDir + "Zentick.ini"
  Shared shared;
  Win32Clock clock;
  Win32HotKeys hot_keys;
  Win32ErrorReport report;
  WicImageDecoder images;
  SkinPictures pictures;
  Win32Sound sound;
  Win32ForegroundWatch foreground;
  TimerWindowHost timers;
  ApplicationWindowHost application;  // the hidden owner, as a toolkit's application window
  Win32Desktop desktop;
  Win32Monitors monitors;
  FaceWindowHost face_host;
  HandsClockWindow bic_window;
  HandsWindowHost hands_host;
  Win32Tray tray;
  LayeredFaceSurface surface;
  Win32Timer bic_timer;
  clock::TBmpClock bic;
  BicSkinTarget bic_skin;
  Win32Timer time_baoshi;
  Win32Timer timer1;
  voice::Announcer announcer;
  Win32FolderSearch folders;
  Win32SoundTest sound_test;
  Win32RunKey run_key;
  // Made when first shown (its controls cost the idle clock memory), then
  // hidden between uses and kept until exit.
  SettingsDialogHost settings_host;
  Win32MenuPopper menus;
  Win32AppShell shell;
  HandsWindow hands;
  FaceWindow face;
  TFormSetting form_setting;
  // The clocks for other time zones, which go before everything they use.
  Win32TimeZones time_zones;
  Win32LabelPainter label_painter;
  Win32Timer zone_sweep;
  TFormAddClock add_clock_form;
  Win32ZoneDialog zone_dialog;
  Win32ZoneClockMaker zone_maker;
  ZoneClocks zone_clocks;
  // The alarms, checked by the minute check; their window is made when one rings.
  AlarmClock alarm_rule;
  Win32AlarmWindow alarm_window;
  IniAlarmBook alarm_book;
  TFormAlarms alarms_form;
  AlarmBell alarm_bell;
  // Tests show the alarms dialog through it and act on it once it is up.
  std::function<void(HWND)> on_alarms_shown;
};

}  // namespace zentick::win32
