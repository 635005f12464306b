// A plain child panel TPanel of the settings dialog: a background, an optional
// picture painted off screen, and its controls' notifications passed up to the
// dialog, which handles them all.
#pragma once

#include <windows.h>

#include <functional>

#include "win32/handles.h"
#include "win32/window_host.h"

namespace zentick::win32 {

class PanelHost : public WindowHost {
 public:
  using Painter = std::function<void(HDC, const RECT&)>;
  // `place` is in the parent's client pixels.
  PanelHost(HWND parent, int id, const Rect& place, COLORREF background, Painter paint,
            bool clip_children, ErrorReport& report);
  ~PanelHost() override;

 protected:
  HWND Owner() override { return parent_; }
  void Created() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void Paint();

  HWND parent_;
  COLORREF colour_;
  OwnedBrush background_;
  Painter paint_;
};

}  // namespace zentick::win32
