/*
 * Each host's system window is made lazily in Id, after its class is registered once; until then
 * pending_ holds the rect it is to have, so earlier moves and sizes take effect at creation. The
 * shared procedure finds the host through GWLP_USERDATA, which is set on WM_NCCREATE and cleared
 * on WM_NCDESTROY or DestroyQuietly. It runs OnMessage inside Guarded and passes unhandled
 * messages to DefWindowProcW. Once destroyed, a host never makes its window again.
 */
#include "win32/window_host.h"

#include <utility>

namespace zentick::win32 {
namespace {

// Every window class of the program is registered here, by the host of its
// first window, with the one window procedure.
void RegisterClassOnce(const WindowSpec& spec, WNDPROC proc) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // An earlier host of the same class name registered it already, so the first spec's cursor, icon
  // and background stay for every window of that class.
  if (GetClassInfoExW(instance, spec.class_name, &wc)) return;
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, spec.cursor);
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kAppIconId));
  wc.hbrBackground = spec.background;
  wc.lpszClassName = spec.class_name;
  RegisterClassExW(&wc);
}

}  // namespace

WindowHost::WindowHost(WindowSpec spec, ErrorReport& report)
    : report_(report), spec_(std::move(spec)), pending_(spec_.design) {}

WindowHost::~WindowHost() { DestroyQuietly(); }

void WindowHost::DestroyQuietly() {
  if (!hwnd_) return;
  // The derived host is gone, or going: no handler may run for this window now.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  // With the user data cleared, Proc finds no host for the destruction's messages and sends them
  // straight to the default.
  DestroyWindow(std::exchange(hwnd_, nullptr));
  destroyed_ = true;
}

void WindowHost::Destroy() {
  // Unlike DestroyQuietly, the handlers still run here, and Proc's WM_NCDESTROY branch then clears
  // hwnd_ and sets destroyed_.
  if (hwnd_) DestroyWindow(hwnd_);
}

WindowId WindowHost::Id() {
  if (!hwnd_ && !destroyed_) {
    HWND owner = Owner();
    Creating();
    RegisterClassOnce(spec_, &WindowHost::Proc);
    // Proc sets hwnd_ from inside this call on WM_NCCREATE, through the this passed as creation
    // parameter, so handlers of later creation messages already see it; Created runs only if a
    // window exists afterwards.
    CreateWindowExW(spec_.ex_style, spec_.class_name, spec_.caption.c_str(), spec_.style,
                    pending_.left, pending_.top, pending_.Width(), pending_.Height(), owner,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec_.child_id)),
                    GetModuleHandleW(nullptr), this);
    if (hwnd_) Created();
  }
  return reinterpret_cast<WindowId>(hwnd_);
}

Rect WindowHost::Bounds() {
  // Before creation and after destruction the pending bounds are returned, so SetLeft or SetSize
  // called before Id() shape the window that is made.
  if (!hwnd_) return pending_;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  // A child of another window (embedded) reports its place in screen terms
  // here and is placed in its parent's terms, as a window's Left and Top are.
  if (HWND parent = GetParent(hwnd_); parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)) {
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return Rect{r.left, r.top, r.right, r.bottom};
}

void WindowHost::MoveTo(int left, int top) {
  const Rect b = Bounds();
  // The size is kept while moving: a 100 by 50 window moved to (10, 20) becomes pending as {10,
  // 20, 110, 70}.
  pending_ = Rect{left, top, left + b.Width(), top + b.Height()};
  if (hwnd_) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
}

void WindowHost::SetLeft(int left) { MoveTo(left, Bounds().top); }

void WindowHost::SetTop(int top) { MoveTo(Bounds().left, top); }

void WindowHost::SetSize(int width, int height) {
  const Rect b = Bounds();
  pending_ = Rect{b.left, b.top, b.left + width, b.top + height};
  if (hwnd_) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
}

void WindowHost::FitClientSize(Size want) {
  RECT client{}, outer{};
  if (!hwnd_ || !GetClientRect(hwnd_, &client) || !GetWindowRect(hwnd_, &outer)) return;
  // GetClientRect's left and top are 0. For example, a 100 by 80 client in a 116 by 119 window,
  // wanted at 200 by 150, gives an outer size of 216 by 189.
  if (client.right == want.width && client.bottom == want.height) return;
  SetWindowPos(hwnd_, nullptr, 0, 0, (outer.right - outer.left) + want.width - client.right,
               (outer.bottom - outer.top) + want.height - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowHost::Show() {
  if (HWND h = Handle()) ShowWindow(h, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK WindowHost::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<WindowHost*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<WindowHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE, or after the user data was cleared, have no host and
  // go to the default.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  LRESULT result = 0;
  bool handled = false;
  // The one place where an error of any window handler stops: it is shown,
  // and never unwinds through the system's dispatching.
  Guarded(self->report_, [&] { handled = self->OnMessage(msg, wp, lp, result); });
  // The pointer is cleared only after the handler ran, so OnMessage still sees WM_NCDESTROY; from
  // then on Id() returns 0 and never creates the window again.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->destroyed_ = true;
  }
  return handled ? result : DefWindowProcW(hwnd, msg, wp, lp);
}

Point CursorPos() {
  POINT pt{};
  GetCursorPos(&pt);
  return Point{pt.x, pt.y};
}

HWND ChildWithId(HWND root, int id) {
  if (!root) return nullptr;
  struct Find {
    int id;
    HWND found;
  } find{id, nullptr};
  EnumChildWindows(
      root,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Find*>(lp);
        if (GetDlgCtrlID(h) != f->id) return TRUE;
        f->found = h;
        // Returning FALSE stops the enumeration at the first window with the id; children of
        // children are enumerated too.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

}  // namespace zentick::win32
