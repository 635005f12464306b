// Test helper: another program's window in front of everything.
//   foreground_standin full [CLASS]  a borderless topmost window of the screen's size
//   foreground_standin window        an ordinary captioned window of 400 x 300
//   foreground_standin maximised     an ordinary window, maximised on the work area
// It takes the foreground and stays until its window is closed (WM_CLOSE).
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  const std::wstring class_name = argc > 2 ? argv[2] : L"ForegroundStandin";
  LocalFree(argv);
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = class_name.c_str();
  if (!RegisterClassW(&wc)) return 2;
  HWND window = nullptr;
  if (mode == L"full") {
    window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Full screen", WS_POPUP | WS_VISIBLE,
                             0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                             nullptr, nullptr, instance, nullptr);
  } else if (mode == L"window") {
    window = CreateWindowExW(0, wc.lpszClassName, L"Ordinary", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             100, 100, 400, 300, nullptr, nullptr, instance, nullptr);
  } else if (mode == L"maximised") {
    window = CreateWindowExW(0, wc.lpszClassName, L"Maximised", WS_OVERLAPPEDWINDOW, 100, 100, 400,
                             300, nullptr, nullptr, instance, nullptr);
    if (window) ShowWindow(window, SW_SHOWMAXIMIZED);
  }
  if (!window) return 1;
  SetForegroundWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
