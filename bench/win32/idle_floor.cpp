// The floor of the clock's idle cost: a bare Win32 program with the clock's
// two timers (100 ms for the hands, 1000 ms for the voice), each tick only
// reading the local time, the way Zentick.exe's timers tick on a message-only
// window. bench/idle_cpu.sh runs it beside Zentick.exe.
#include <windows.h>

namespace {

volatile WORD g_sink;  // keeps the reads from being optimised away

void CALLBACK ReadLocalTime(HWND, UINT, UINT_PTR, DWORD) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  g_sink = st.wSecond;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"ZentickIdleFloor";
  RegisterClassW(&wc);
  HWND timers = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
  if (!timers) return 1;
  SetTimer(timers, 1, 100, &ReadLocalTime);
  SetTimer(timers, 2, 1000, &ReadLocalTime);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
