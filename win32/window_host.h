// The base of every window host: owns one system window of its own class,
// created on first use and never again once destroyed, and runs each of its
// messages inside the one error boundary.
#pragma once

#include <windows.h>

#include <string>

#include "platform/error_report.h"
#include "platform/types.h"
#include "platform/window.h"

namespace zentick::win32 {

inline constexpr int kAppIconId = 1;  // the program's icon in zentick.rc

struct WindowSpec {
  const wchar_t* class_name;
  std::wstring caption;
  DWORD style;
  DWORD ex_style;
  Rect design;  // position and outer size before anything moves it; a child's in its parent
  const wchar_t* cursor = IDC_ARROW;
  HBRUSH background = nullptr;
  int child_id = 0;  // a child window's control id
};

class WindowHost : public Window {
 public:
  WindowHost(WindowSpec spec, ErrorReport& report);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Creates the system window on first request; 0 once it has been destroyed.
  WindowId Id() override;
  Rect Bounds() override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetSize(int width, int height) override;
  void Show() override;
  void MoveTo(Point top_left) override { MoveTo(top_left.x, top_left.y); }

  HWND Handle() { return reinterpret_cast<HWND>(Id()); }
  HWND HandleIfCreated() const { return hwnd_; }
  bool Destroyed() const { return destroyed_; }
  // Destroys the window now, its handlers running as for any window that goes.
  void Destroy();

 protected:
  // The owner the window is created with (a child window's parent).
  virtual HWND Owner() { return nullptr; }
  // Runs once, right before the window is made: a host whose place depends on
  // the screen sets it here, not in its constructor.
  virtual void Creating() {}
  void SetDesign(const Rect& design) { pending_ = design; }
  // Runs once, right after CreateWindowEx returned the window.
  virtual void Created() {}
  // One message; true when handled, with `result` set. A handler may throw:
  // the procedure reports it and the message goes on to the default.
  virtual bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;

  // Gives the window this client size, whatever its frame takes.
  void FitClientSize(Size client);
  // Destroys the window now, running no handler for it: for destructors,
  // while the derived host's members are still there.
  void DestroyQuietly();

  ErrorReport& report_;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  void MoveTo(int left, int top);

  WindowSpec spec_;
  HWND hwnd_ = nullptr;
  bool destroyed_ = false;
  Rect pending_;
};

// The cursor's place on the screen.
Point CursorPos();

// The control with this id anywhere below `root` (controls may sit on panels).
HWND ChildWithId(HWND root, int id);

}  // namespace zentick::win32
