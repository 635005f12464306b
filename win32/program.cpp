#include "win32/program.h"

#include "win32/program_parts.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

HWND CreateApplicationWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.lpszClassName = L"TApplication";
  RegisterClassW(&wc);
  // Never shown: it owns the face window, which keeps the clock off the taskbar.
  return CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, Widen(kAppTitle).c_str(),
                         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                         0, 0, 0, nullptr, nullptr, instance, nullptr);
}

HICON LoadAppIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR));
}

}  // namespace

Program::Parts::Parts(std::string exe)
    : exe_path(std::move(exe)),
      report(kAppTitle),
      application(CreateApplicationWindow()),
      desktop(application.get()),
      icon(LoadAppIcon(GetSystemMetrics(SM_CXSMICON))),
      face_host(application.get(), face, tray, report),
      bic_window(hands_host),
      hands_host(face_host, hands, bic, bic_window, report),
      tray(face_host, icon.get()),
      surface(face_host),
      bic_timer(report),
      bic(bic_timer, clock, bic_window, LoadBuiltInPicture()),
      bic_skin(bic),
      time_baoshi(report),
      timer1(report),
      announcer(sound, time_baoshi, timer1, clock, shared.VoicePrefix, shared.AnnounceEvery,
                shared.LastMinute),
      sound_test([this] { return settings_host.HandleIfCreated(); }),
      settings_host(application.get(), form_setting, report),
      menus(hands_host),
      shell(application.get(), face_host, settings_host, report),
      hands(shared,
            HandsWindow::Ports{.self = hands_host,
                               .desktop = desktop,
                               .hot_keys = hot_keys,
                               .report = report,
                               .files = files,
                               .ansi = ansi,
                               .images = images,
                               .clock = bic_skin,
                               .tray = tray},
            exe_path),
      face(shared,
           FaceWindow::Ports{.self = face_host,
                             .desktop = desktop,
                             .tray = tray,
                             .surface = surface,
                             .images = images,
                             .report = report,
                             .shell = shell,
                             .menus = menus,
                             .voice = announcer},
           hands, exe_path),
      form_setting(shared,
                   TFormSetting::Ports{.face = face,
                                       .hands = hands,
                                       .hands_opacity = hands_host,
                                       .tray = tray,
                                       .folders = folders,
                                       .images = images,
                                       .sound = sound_test,
                                       .autorun = run_key},
                   exe_path) {
  clock::ApplyBicForm(bic);
}

Program::Program(std::string exe_path) : parts_(std::make_unique<Parts>(std::move(exe_path))) {}

Program::~Program() {
  if (parts_) parts_->hands.ReleaseHotKey();
}

void Program::Start() {
  Parts& p = *parts_;
  Guarded(p.report, [&p] { p.face.FormCreate(); });
  // The minute check runs from start-up, so the chosen period is announced.
  p.announcer.Start();
}

void Program::ShowFace() {
  if (HWND face = parts_->face_host.Handle()) ShowWindow(face, SW_SHOWNOACTIVATE);
}

int Program::Run() {
  ShowFace();
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The clock's windows went with the face, the hot key and the tray icon
  // with them; only the hidden owner is left.
  parts_->application.Reset();
  return static_cast<int>(msg.wParam);
}

HWND Program::Application() const { return parts_->application.get(); }
HWND Program::Face() const { return parts_->face_host.HandleIfCreated(); }
HWND Program::Hands() const { return parts_->hands_host.HandleIfCreated(); }

std::string ExecutablePath() {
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
