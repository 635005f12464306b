// The hands window TFrmZentick: a colour-keyed layered window owned by the
// face; its messages become calls on HandsWindow and on the clock control.
#pragma once

#include <windows.h>

#include "clock/bmp_clock.h"
#include "platform/window_opacity.h"
#include "win32/hands_clock_window.h"
#include "win32/window_host.h"
#include "windows/hands_window.h"

namespace zentick::win32 {

// What every hands window does with a message of its own: lets the mouse
// through to its face, paints from its clock control, never erases. True
// when it was one of those.
bool HandsCanvasMessage(HWND hwnd, UINT msg, clock::TBmpClock& bic, HandsClockWindow& canvas,
                        LRESULT& result);

class HandsWindowHost : public WindowHost, public WindowOpacity {
 public:
  HandsWindowHost(WindowHost& face, HandsWindow& hands, clock::TBmpClock& bic,
                  HandsClockWindow& canvas, ErrorReport& report);
  // The layered window's constant alpha, its colour key kept.
  void SetOpacity(std::uint8_t alpha) override;

 protected:
  // Asking for the owner creates the face's system window first, hidden.
  HWND Owner() override { return face_.Handle(); }
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  WindowHost& face_;
  HandsWindow& hands_;
  clock::TBmpClock& bic_;
  HandsClockWindow& canvas_;
};

}  // namespace zentick::win32
