/*
 * Fills a child window with a solid colour, lets an optional painter draw over it, and passes its
 * children's commands, notifications, scrolls and colour requests up to the top-level window. The
 * constructor only stores the colour and painter. Created makes the brush once the window exists.
 * Paint builds each frame in a memory bitmap and copies it to the screen in one step.
 */
#include "win32/panel_host.h"

#include <utility>

namespace zentick::win32 {

PanelHost::PanelHost(HWND parent, int id, const Rect& place, COLORREF background, Painter paint,
                     bool clip_children, ErrorReport& report)
    : WindowHost({L"TPanel", L"", WS_CHILD | WS_VISIBLE | (clip_children ? WS_CLIPCHILDREN : 0u),
                  WS_EX_CONTROLPARENT, place, IDC_ARROW, nullptr, id},
                 report),
      parent_(parent),
      colour_(background),
      paint_(std::move(paint)) {}

// Its brush and painter go with it, so the window goes first.
PanelHost::~PanelHost() { DestroyQuietly(); }

// The brush is made here rather than in the constructor, so no GDI object exists before the window
// does.
void PanelHost::Created() { background_.Reset(CreateSolidBrush(colour_)); }

void PanelHost::Paint() {
  HWND h = HandleIfCreated();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r{};
  GetClientRect(h, &r);
  // Painted whole off screen and copied once: no flicker.
  OwnedDc memory(CreateCompatibleDC(dc));
  // The bitmap covers the client rect from 0,0, so r.right and r.bottom serve as its width and
  // height.
  OwnedBitmap canvas(CreateCompatibleBitmap(dc, r.right, r.bottom));
  {
    Selection selected(memory.get(), canvas.get());
    FillRect(memory.get(), &r, background_.get());
    if (paint_) paint_(memory.get(), r);
    BitBlt(dc, 0, 0, r.right, r.bottom, memory.get(), 0, 0, SRCCOPY);
  }
  EndPaint(h, &ps);
}

bool PanelHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_ERASEBKGND:
      result = 1;  // painted whole in WM_PAINT
      return true;
    case WM_PAINT:
      Paint();
      return true;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Sent to the root ancestor rather than to parent_, so controls in nested panels still reach
      // the dialog. The root's answer, such as the brush for a colour message, is returned
      // unchanged.
      result = SendMessageW(GetAncestor(HandleIfCreated(), GA_ROOT), msg, wp, lp);
      return true;
    default:
      return false;
  }
}

}  // namespace zentick::win32
