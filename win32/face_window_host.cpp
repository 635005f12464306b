#include "win32/face_window_host.h"

#include "app/shared.h"
#include "win32/utf16.h"

namespace zentick::win32 {

FaceWindowHost::FaceWindowHost(WindowHost& application, FaceWindow& face, Win32Tray& tray,
                               ErrorReport& report)
    : WindowHost({L"TAlphaClock", Widen(kAppTitle), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  WS_EX_TOOLWINDOW, kFaceDesignBounds},
                 report),
      application_(application),
      face_(face),
      tray_(tray) {}

bool FaceWindowHost::Press(FaceWindow::Button button) {
  // The face keeps the mouse while a button is down, so a fast drag never loses it.
  SetCapture(HandleIfCreated());
  face_.FormMouseDown(button, CursorPos());
  return true;
}

bool FaceWindowHost::Release(FaceWindow::Button button, WPARAM keys) {
  if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
  face_.FormMouseUp(button);
  return true;
}

bool FaceWindowHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  using Button = FaceWindow::Button;
  switch (msg) {
    case WM_LBUTTONDOWN:
      return Press(Button::kLeft);
    case WM_RBUTTONDOWN:
      return Press(Button::kRight);
    case WM_MBUTTONDOWN:
      return Press(Button::kMiddle);
    case WM_LBUTTONUP:
      return Release(Button::kLeft, wp);
    case WM_MBUTTONUP:
      return Release(Button::kMiddle, wp);
    case WM_RBUTTONUP:
      Release(Button::kRight, wp);
      face_.FormContextMenu();
      return true;
    case WM_MOUSEMOVE:
      face_.FormMouseMove(CursorPos());
      return true;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (a menu, another program): the drag ends here.
      if (face_.DraggingFace) face_.FormMouseUp(Button::kLeft);
      return true;
    case kTrayCallback:
      if (LOWORD(lp) == WM_RBUTTONUP) face_.TrayRightClick();
      return true;
    case WM_MOVE:
      face_.FormMove();
      return true;
    case WM_DPICHANGED:
      // The clock keeps its own place, around its centre, not the one suggested.
      face_.DpiChanged(LOWORD(wp));
      return true;
    case WM_MOUSEACTIVATE:
      // A desktop clock takes no focus from the user's work; activated, the
      // face would also be raised over its hands under Wine.
      result = MA_NOACTIVATE;
      return true;
    case WM_KEYUP:
      face_.FormKeyUp();
      return true;
    case WM_ERASEBKGND:
      result = 1;  // the layered update is the face's only picture
      return true;
    case WM_ENDSESSION:
      // The session ends without a close: leave as an exit would, at once,
      // since the process may be ended as soon as this returns.
      if (wp) DestroyWindow(HandleIfCreated());
      return true;
    case WM_DESTROY:
      face_.FormDestroy();
      PostQuitMessage(0);
      return true;
    default:
      return tray_.OnOwnerMessage(msg);
  }
}

}  // namespace zentick::win32
