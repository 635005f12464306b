/*
 * Builds every part of one running clock as members of a single Parts object, wires the callbacks
 * between them, and runs the start-up order and the message loop. The Parts constructor hands
 * members references to one another, including references to members declared further down. Start
 * then starts the timers, gives the clock control its picture and form, and runs the face's
 * creation handler. Run shows the face, opens the zone clocks and reports stored alarms before
 * pumping messages. Destruction releases the hot key before Parts is torn down in reverse member
 * order.
 */
#include "win32/program.h"

#include "alarms/alarm_sections.h"
#include "win32/program_parts.h"
#include "win32/utf16.h"

namespace zentick::win32 {
// Several members get references to members declared after them: face_host takes face and tray,
// bic_window takes hands_host, and settings_host takes form_setting. Binding a reference to a
// member not yet built is sound only while its constructor merely stores it and nothing uses it
// before Start.
Program::Parts::Parts(std::string exe)
    : exe_path(std::move(exe)),
      app_dir(DirectoryWithBackslash(exe_path)),
      settings(files, ansi, app_dir + kSettingsFileName),
      shared(app_dir, settings),
      report(kAppTitle),
      pictures(images, files),
      sound(files),
      timers(report),
      application(report),
      desktop(application),
      face_host(application, face, tray, report),
      bic_window(hands_host),
      hands_host(face_host, hands, bic, bic_window, report),
      tray(face_host),
      surface(face_host),
      bic_timer(timers),
      bic(bic_timer, clock, bic_window, clock::Raster()),
      bic_skin(bic),
      time_baoshi(timers),
      timer1(timers),
      announcer({.sound = sound,
                 .time_baoshi = time_baoshi,
                 .timer1 = timer1,
                 .clock = clock,
                 .foreground = foreground,
                 .files = files},
                {.app_dir = shared.AppDir,
                 .voice_prefix = shared.VoicePrefix,
                 .announce_every = shared.AnnounceEvery,
                 .last_minute = shared.LastMinute,
                 .options = shared.Announce}),
      sound_test([this] { return settings_host.HandleIfCreated(); }),
      settings_host(application, form_setting, report),
      menus(hands_host),
      shell(application, face_host, settings_host, report),
      hands(shared, HandsWindow::Ports{.self = hands_host,
                                       .desktop = desktop,
                                       .hot_keys = hot_keys,
                                       .report = report,
                                       .files = files,
                                       .ansi = ansi,
                                       .pictures = pictures,
                                       .clock = bic_skin,
                                       .tray = tray,
                                       .voice = announcer}),
      face(shared,
           FaceWindow::Ports{.self = face_host,
                             .desktop = desktop,
                             .monitors = monitors,
                             .tray = tray,
                             .surface = surface,
                             .pictures = pictures,
                             .shell = shell,
                             .menus = menus,
                             .voice = announcer},
           hands),
      form_setting(shared,
                   TFormSetting::Ports{.face = face,
                                       .hands = hands,
                                       .hands_opacity = hands_host,
                                       .tray = tray,
                                       .folders = folders,
                                       .pictures = pictures,
                                       .sound = sound_test,
                                       .autorun = run_key,
                                       .voice = announcer,
                                       .files = files},
                   exe_path),
      zone_sweep(timers),
      add_clock_form(shared, TFormAddClock::Ports{.zones = time_zones, .folders = folders}),
      zone_dialog(application, add_clock_form, report),
      zone_maker(ZoneClockShared{.app_dir = app_dir,
                                 .settings = settings,
                                 .report = report,
                                 .application = application,
                                 .timers = timers,
                                 .clock = clock,
                                 .zones = time_zones,
                                 .images = images,
                                 .files = files,
                                 .ansi = ansi,
                                 .desktop = desktop,
                                 .monitors = monitors,
                                 .menus = menus,
                                 .painter = label_painter}),
      zone_clocks(app_dir, settings,
                  ZoneClocks::Ports{.maker = zone_maker,
                                    .dialog = zone_dialog,
                                    .zones = time_zones,
                                    .files = files,
                                    .report = report,
                                    .monitors = monitors,
                                    .clock = clock,
                                    .main_face = face_host,
                                    .sweep = zone_sweep}),
      alarm_rule(settings),
      alarm_window(monitors, report),
      alarm_book(settings, clock, alarm_rule),
      alarms_form(alarm_book),
      alarm_bell({.rule = alarm_rule,
                  .window = alarm_window,
                  .voice = announcer,
                  .main_face = face_host,
                  .clock = clock}) {
  // These are set in the body, after every member they reach has been built. Each lambda captures
  // this, so it must not outlive Parts.
  face.OnAddZoneClock = [this] { zone_clocks.Add(); };
  face.OnAlarms = [this] {
    ShowAlarmsDialog(application.Handle(), alarms_form, report, on_alarms_shown);
  };
  // Each announcer tick also drives the alarm check. A system time change is passed to the bell
  // separately.
  announcer.OnTick = [this](const DateTime& now) { alarm_bell.Tick(now); };
  application.on_time_change = [this] { alarm_bell.TimeChanged(); };
}

Program::Program(std::string exe_path) : parts_(std::make_unique<Parts>(std::move(exe_path))) {}

Program::~Program() {
  // The hot key is released while every part still exists, before Parts destroys its members in
  // reverse order.
  if (parts_) parts_->hands.ReleaseHotKey();
}

void Program::Start() {
  Parts& p = *parts_;
  p.timers.Id();  // the timers set up so far start ticking now
  // The built-in picture and the form are applied to the clock control before the face's creation
  // handler runs.
  p.bic.SetPicture(LoadBuiltInPicture());
  clock::ApplyBicForm(p.bic);
  Guarded(p.report, [&p] { p.face.FormCreate(); });
  // The minute check runs from start-up, so the chosen period is announced.
  p.announcer.Start();
}

void Program::ShowFace() {
  // Shown without taking activation. If no face handle is returned, nothing is shown.
  if (HWND face = parts_->face_host.Handle()) ShowWindow(face, SW_SHOWNOACTIVATE);
}

void Program::OpenZoneClocks() {
  Guarded(parts_->report, [this] { parts_->zone_clocks.OpenStored(); });
}

void Program::ReportStoredAlarms() {
  Parts& p = *parts_;
  Guarded(p.report, [&p] {
    std::string text;
    // Lines are joined with a newline between them and none before the first; for example, lines A
    // and B give "A\nB". When there are no lines, the text stays empty and no report appears.
    for (const std::string& line : AlarmReportLines(ReadAlarmSections(p.settings.Snapshot()))) {
      text += (text.empty() ? "" : "\n") + line;
    }
    if (!text.empty()) p.report.Show(text);
  });
}

int Program::Run() {
  ShowFace();
  OpenZoneClocks();
  ReportStoredAlarms();
  MSG msg{};
  // The loop runs while GetMessageW returns a positive value. WM_QUIT makes it return 0, and that
  // message's wParam becomes the exit code below.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The clock's windows went with the face, the hot key and the tray icon
  // with them; only the hidden owner is left.
  parts_->application.Destroy();
  return static_cast<int>(msg.wParam);
}

HWND Program::Application() const { return parts_->application.HandleIfCreated(); }
HWND Program::Face() const { return parts_->face_host.HandleIfCreated(); }
HWND Program::Hands() const { return parts_->hands_host.HandleIfCreated(); }

std::string ExecutablePath() {
  // GetModuleFileNameW returns the buffer size when the path does not fit. In that case the buffer
  // doubles, from MAX_PATH (260) to 520, then 1040, and so on, until the result is smaller than
  // the buffer. That result is the length without the terminator. A failure returns 0, which
  // yields an empty path.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) {
      buffer.resize(n);
      return Narrow(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace zentick::win32
