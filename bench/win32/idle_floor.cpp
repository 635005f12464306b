// The floor of the clock's idle cost: a bare Win32 program with the clock's
// two timers (100 ms for the hands, 1000 ms for the voice), each tick only
// reading the local time, the way Zentick.exe's timers tick on a message-only
// window. bench/idle_cpu.sh runs it beside Zentick.exe.
//
// With "jumping" or "sweeping" it is also the floor of a clock drawn the way
// Zentick's hands window is, to tell what the window system costs: a window
// of the default skin's size whose key colour lets what lies beneath show,
// with one line for a second hand, copied whole to the window when it moves.
// Both are scaled to the screen's DPI, as the clock is.
#include <windows.h>

#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr int kDesignSide = 141;
constexpr int kDesignHand = 50;
constexpr COLORREF kKey = RGB(255, 128, 128);
constexpr DWORD kKeyPixel = 0xFF8080;

volatile WORD g_sink;  // keeps the reads from being optimised away
HWND g_window;
bool g_sweep;
int g_shown_step = -1;
int g_side = kDesignSide;
int g_hand = kDesignHand;
std::vector<DWORD> g_pixels;

void DrawHand(const SYSTEMTIME& st) {
  const int step = g_sweep ? st.wSecond * 10 + st.wMilliseconds / 100 : st.wSecond * 10;
  if (step == g_shown_step) return;
  g_shown_step = step;
  std::fill(g_pixels.begin(), g_pixels.end(), kKeyPixel);
  const double angle = step * 6.283185307179586 / 600;
  for (int r = 0; r < g_hand; ++r) {
    const int x = g_side / 2 + static_cast<int>(std::lround(r * std::sin(angle)));
    const int y = g_side / 2 - static_cast<int>(std::lround(r * std::cos(angle)));
    g_pixels[y * g_side + x] = 0xFF0000;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = g_side;
  bi.bmiHeader.biHeight = -g_side;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = GetDC(g_window);
  SetDIBitsToDevice(dc, 0, 0, g_side, g_side, 0, 0, 0, g_side, g_pixels.data(), &bi,
                    DIB_RGB_COLORS);
  ReleaseDC(g_window, dc);
}

void CALLBACK ReadLocalTime(HWND, UINT, UINT_PTR id, DWORD) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  g_sink = st.wSecond;
  if (g_window && id == 1) DrawHand(st);
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    g_shown_step = -1;
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"ZentickIdleFloor";
  RegisterClassW(&wc);
  HWND timers = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
  if (!timers) return 1;
  g_sweep = std::wcscmp(command_line, L"sweeping") == 0;
  if (g_sweep || std::wcscmp(command_line, L"jumping") == 0) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    g_side = MulDiv(kDesignSide, dpi, 96);
    g_hand = MulDiv(kDesignHand, dpi, 96);
    g_pixels.assign(static_cast<std::size_t>(g_side) * g_side, kKeyPixel);
    g_window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP,
                               900, 450, g_side, g_side, nullptr, nullptr, instance, nullptr);
    if (!g_window) return 1;
    SetLayeredWindowAttributes(g_window, kKey, 255, LWA_COLORKEY | LWA_ALPHA);
    ShowWindow(g_window, SW_SHOWNOACTIVATE);
  }
  SetTimer(timers, 1, 100, &ReadLocalTime);
  SetTimer(timers, 2, 1000, &ReadLocalTime);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
