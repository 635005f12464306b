/*
 * Builds the windows of one clock for another zone and ties them to ZoneClock. The face turns
 * mouse, move and DPI messages into ZoneClock calls, the hands window paints through
 * HandsCanvasMessage as a colour-keyed layered window, and the label lets the mouse through. The
 * maker builds one such set of parts for each stored setting.
 */
#include "win32/zone_clock_parts.h"

#include "win32/hands_window_host.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr Rect kZoneDesign{0, 0, 128, 128};
constexpr DWORD kZoneHandsStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

ZoneFaceHost::ZoneFaceHost(WindowHost& application, ZoneClock& clock, ErrorReport& report)
    : WindowHost({L"ZentickZoneFace", L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_TOOLWINDOW, kZoneDesign},
                 report),
      application_(application),
      clock_(clock) {}

bool ZoneFaceHost::OnMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  using Button = ZoneClock::Button;
  switch (msg) {
    case WM_LBUTTONDOWN:
      // The face keeps the mouse while a button is down, so a fast drag never loses it.
      SetCapture(HandleIfCreated());
      clock_.MouseDown(Button::kLeft, CursorPos());
      return true;
    case WM_LBUTTONUP:
      // Capture is kept while the right or middle button is still down.
      if (!(wp & (MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
      clock_.MouseUp(Button::kLeft);
      return true;
    case WM_RBUTTONUP:
      // Because the release is handled here, it does not go on to the default, and the menu opens
      // on release.
      clock_.ContextMenu();
      return true;
    case WM_MOUSEMOVE:
      clock_.MouseMove(CursorPos());
      return true;
    case WM_CAPTURECHANGED:
      // When capture is taken away during a drag, the drag ends as a left release would end it.
      if (clock_.Dragging()) clock_.MouseUp(Button::kLeft);
      return true;
    case WM_MOVE:
      clock_.FaceMoved();
      return true;
    case WM_DPICHANGED:
      // The low word of wParam is the new DPI on the X axis.
      clock_.DpiChanged(LOWORD(wp));
      return true;
    case WM_MOUSEACTIVATE:
      // A click does not activate the face, yet the click is still delivered.
      result = MA_NOACTIVATE;
      return true;
    case WM_ERASEBKGND:
      // Nonzero marks the background as erased, so nothing paints it here.
      result = 1;
      return true;
    default:
      return false;
  }
}

ZoneHandsHost::ZoneHandsHost(WindowHost& face, clock::TBmpClock& bic, HandsClockWindow& canvas,
                             ErrorReport& report)
    : WindowHost({L"ZentickZoneHands", L"", kZoneHandsStyle, 0, kZoneDesign}, report),
      face_(face),
      bic_(bic),
      canvas_(canvas) {}

void ZoneHandsHost::Created() {
  HWND h = HandleIfCreated();
  canvas_.ApplyPendingRegion();
  // The layered style replaces the whole extended style, which was 0 at creation. Pixels in
  // kKeyColor become transparent and let the mouse through, while 255 keeps the rest opaque.
  SetWindowLongW(h, GWL_EXSTYLE, WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, kKeyColor, 255, LWA_COLORKEY | LWA_ALPHA);
}

bool ZoneHandsHost::OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  return HandsCanvasMessage(HandleIfCreated(), msg, bic_, canvas_, result);
}

ZoneLabelHost::ZoneLabelHost(WindowHost& face, ErrorReport& report)
    : WindowHost({L"ZentickZoneLabel", L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                  Rect{0, 0, 0, 0}},
                 report),
      face_(face) {}

bool ZoneLabelHost::OnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_NCHITTEST:
      // HTTRANSPARENT passes the mouse to the window beneath it in the same thread.
      result = HTTRANSPARENT;
      return true;
    case WM_MOUSEACTIVATE:
      result = MA_NOACTIVATE;
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_DPICHANGED:
      return true;
    default:
      return false;
  }
}

// Members are built in declaration order. The hosts only store references to canvas, bic and
// clock, which are declared after them, and each window is made only on its first Id().
ZoneClockParts::ZoneClockParts(const ZoneClockShared& s, const ZoneClockSettings& stored)
    : face_host(s.application, clock, s.report),
      label_host(face_host, s.report),
      hands_host(face_host, bic, canvas, s.report),
      canvas(hands_host),
      face_surface(face_host),
      label_surface(label_host),
      time(s.clock, s.zones, stored.zone),
      timer(s.timers),
      bic(timer, time, canvas, clock::Raster()),
      bic_skin(bic),
      pictures(s.images, s.files),
      clock(s.app_dir, s.settings, stored,
            ZoneClock::Ports{.face = face_host,
                             .face_surface = face_surface,
                             .hands = hands_host,
                             .clock = bic_skin,
                             .label = label_host,
                             .label_surface = label_surface,
                             .painter = s.painter,
                             .time = time,
                             .desktop = s.desktop,
                             .monitors = s.monitors,
                             .pictures = pictures,
                             .files = s.files,
                             .ansi = s.ansi,
                             .menus = s.menus}) {
  // This runs in the body, after every member, clock included, has been built.
  clock::ApplyBicForm(bic);
}

std::unique_ptr<OpenZoneClock> Win32ZoneClockMaker::Make(const ZoneClockSettings& stored) {
  // Each call builds a new set of windows and parts over the same shared references.
  return std::make_unique<ZoneClockParts>(shared_, stored);
}

}  // namespace zentick::win32
