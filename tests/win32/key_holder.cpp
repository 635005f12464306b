// Another program that holds the speak-now key, Ctrl+Alt+Shift+T, until its
// thread is told to quit; its exit code says whether it got the key.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (!RegisterHotKey(nullptr, 1, MOD_ALT | MOD_CONTROL | MOD_SHIFT, 'T')) return 2;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UnregisterHotKey(nullptr, 1);
  return 0;
}
