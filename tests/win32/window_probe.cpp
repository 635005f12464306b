// Tells the end-to-end scripts what a window of another process is showing,
// from the window system's side: `window_probe <class> [<control id>]` prints
// one line of key=value for the first window of that class, or for its child
// control with that id (searched through the whole tree).
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "win32/window_host.h"

namespace {

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_probe <class> [<control id>]\n");
    return 2;
  }
  HWND h = FindWindowW(argv[1], nullptr);
  if (h && argc > 2) h = zentick::win32::ChildWithId(h, _wtoi(argv[2]));
  if (!h) {
    std::printf("found=0\n");
    return 1;
  }
  RECT r{};
  GetWindowRect(h, &r);
  POINT client{0, 0};
  ClientToScreen(h, &client);
  wchar_t text[256] = {};
  if (GetAncestor(h, GA_ROOT) == h) {
    // A top-level window's caption is read without a message, so a window
    // whose thread is held up (Wine hiding a window on a display without a
    // window manager) is still described at once.
    GetWindowTextW(h, text, 256);
  } else {
    // Another process's control answers WM_GETTEXT through the window system.
    SendMessageW(h, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  }
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  std::printf("found=1 visible=%d rect=%ld,%ld,%ld,%ld client=%ld,%ld", IsWindowVisible(h) ? 1 : 0,
              r.left, r.top, r.right, r.bottom, client.x, client.y);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  if (GetLayeredWindowAttributes(h, &key, &alpha, &flags)) {
    std::printf(" alpha=%u key=%lu", alpha, static_cast<unsigned long>(key));
  }
  const std::wstring kind = cls;
  if (kind == L"Button") {
    std::printf(" check=%ld", static_cast<long>(SendMessageW(h, BM_GETCHECK, 0, 0)));
  }
  std::printf(" enabled=%d", IsWindowEnabled(h) ? 1 : 0);
  if (kind == TRACKBAR_CLASSW)
    std::printf(" pos=%ld", static_cast<long>(SendMessageW(h, TBM_GETPOS, 0, 0)));
  if (kind == WC_TREEVIEWW) {
    std::printf(" itemheight=%ld", static_cast<long>(SendMessageW(h, TVM_GETITEMHEIGHT, 0, 0)));
  }
  if (kind == L"ListBox") {
    std::printf(" itemheight=%ld sel=%ld items=",
                static_cast<long>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0)),
                static_cast<long>(SendMessageW(h, LB_GETCURSEL, 0, 0)));
    const int count = static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t item[256] = {};
      if (SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 256) {
        SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
      }
      std::printf("%s%s", i ? "|" : "", Utf8(item).c_str());
    }
  }
  std::printf(" text=%s\n", Utf8(text).c_str());
  return 0;
}
