// The about box TFrm_About: painted from its portable layout; a click
// becomes TFrm_About::Image1Click.
#pragma once

#include <windows.h>

#include "win32/window_host.h"
#include "windows/about_box.h"

namespace zentick::win32 {

// The about box's picture for a screen of `dpi`: drawn at 1, 1.5 or 2 times.
const wchar_t* AboutArtFor(int dpi);

class AboutBoxHost : public WindowHost {
 public:
  AboutBoxHost(HWND owner, AppShell& shell, ErrorReport& report);

 protected:
  HWND Owner() override { return owner_; }
  void Creating() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void Paint(HDC target);

  HWND owner_;
  int dpi_ = 96;  // the layout is drawn at its monitor's scale
  TFrm_About box_;
};

}  // namespace zentick::win32
