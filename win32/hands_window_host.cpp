#include "win32/hands_window_host.h"

#include "app/shared.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kHandsStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kHandsExStyle = WS_EX_CONTROLPARENT;
constexpr Rect kHandsDesign{0, 0, 104, 19};

}  // namespace

bool HandsCanvasMessage(HWND hwnd, UINT msg, clock::TBmpClock& bic, HandsClockWindow& canvas,
                        LRESULT& result) {
  switch (msg) {
    case WM_NCHITTEST:
      // The clock is one thing to the mouse: a click on a hand drags the clock
      // or opens its menu as a click on the face does, and so does one on the
      // key colour, which under Wine catches clicks while a new window region
      // waits for its next paint (two seconds when the settings dialog hides
      // on a display without a window manager).
      result = HTTRANSPARENT;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      canvas.MarkStale();
      bic.Paint();
      return true;
    }
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_DPICHANGED:
      return true;  // the face sizes and places the windows it carries
    default:
      return false;
  }
}

HandsWindowHost::HandsWindowHost(WindowHost& face, HandsWindow& hands, clock::TBmpClock& bic,
                                 HandsClockWindow& canvas, ErrorReport& report)
    : WindowHost({L"TFrmZentick", Widen(kAppTitle), kHandsStyle, kHandsExStyle, kHandsDesign},
                 report),
      face_(face),
      hands_(hands),
      bic_(bic),
      canvas_(canvas) {}

void HandsWindowHost::Created() {
  HWND h = HandleIfCreated();
  canvas_.ApplyPendingRegion();
  // Exactly these styles, whatever CreateWindowEx added on its own.
  SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(kHandsStyle));
  SetWindowLongW(h, GWL_EXSTYLE, kHandsExStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, kKeyColor, 255, LWA_COLORKEY | LWA_ALPHA);
}

void HandsWindowHost::SetOpacity(std::uint8_t alpha) {
  if (HWND h = Handle()) SetLayeredWindowAttributes(h, kKeyColor, alpha, LWA_COLORKEY | LWA_ALPHA);
}

bool HandsWindowHost::OnMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  if (HandsCanvasMessage(HandleIfCreated(), msg, bic_, canvas_, result)) return true;
  switch (msg) {
    case WM_HOTKEY:
      hands_.WMHotKey(static_cast<std::uint32_t>(wp));
      return true;
    case WM_CLOSE:
      hands_.FormClose();
      ShowWindow(HandleIfCreated(), SW_HIDE);
      return true;
    case WM_DESTROY:
      // Released while the window that holds the hot key still exists.
      hands_.ReleaseHotKey();
      return true;
    default:
      return false;
  }
}

}  // namespace zentick::win32
