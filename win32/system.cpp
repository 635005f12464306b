/*
 * Adapts user32 and kernel32 calls to the platform interfaces: local and UTC clocks, timers that
 * share one host window, the parenting and topmost order of desktop windows, global hot keys, and
 * a modal error box. Each timer joins its host when it is made and leaves when it is destroyed.
 * The host is told the timer's new period whenever its enabling or its interval changes.
 */
#include "win32/system.h"

#include <utility>
#include <vector>

#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

DateTime FromSystemTime(const SYSTEMTIME& st) {
  return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

}  // namespace

DateTime Win32Clock::LocalNow() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return FromSystemTime(st);
}

DateTime Win32Clock::UtcNow() {
  SYSTEMTIME st;
  GetSystemTime(&st);
  return FromSystemTime(st);
}

Win32Timer::Win32Timer(TimerWindowHost& host) : host_(host), id_(host.Join(*this)) {}

Win32Timer::~Win32Timer() { host_.Leave(id_); }

void Win32Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;  // enabling a running timer keeps its phase
  enabled_ = enabled;
  // Passes Period(), which is the interval while enabled and 0 while disabled.
  host_.Set(id_, Period());
}

void Win32Timer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  // A stopped timer still reaches the host here, with a period of 0.
  host_.Set(id_, Period());
}

void Win32Timer::Tick() {
  // A tick that arrives after disabling, or before a handler is set, does nothing.
  if (enabled_ && on_tick_) on_tick_();
}

void Win32Desktop::SetParent(WindowId child, WindowId parent) {
  ::SetParent(Hwnd(child), Hwnd(parent));
}

void Win32Desktop::SetTopmost(WindowId window, bool topmost) {
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  HWND w = Hwnd(window);
  SetWindowPos(w, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  // Only lowering a window that is still topmost goes on; raising it, or a window already out of
  // the band, ends here.
  if (topmost || !(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) return;
  // Owned windows leave the topmost band with their owner. Windows does so
  // itself; Wine holds an owner and its topmost owned windows there together,
  // so each owned window is let go of, lowered, and given back.
  struct Owned {
    HWND owner;
    std::vector<HWND> windows;
  } owned{w, {}};
  EnumThreadWindows(
      GetWindowThreadProcessId(w, nullptr),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* o = reinterpret_cast<Owned*>(lp);
        // Collects the windows on the same thread whose owner is w.
        if (GetWindow(h, GW_OWNER) == o->owner) o->windows.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&owned));
  for (HWND h : owned.windows) {
    SetWindowLongPtrW(h, GWLP_HWNDPARENT, 0);
    SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  }
  SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  // Each owned window gets w back as its owner and is brought to the top.
  for (HWND h : owned.windows) {
    SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(w));
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, kFlags);
  }
}

WindowId Win32Desktop::FindProgMan() { return Id(FindWindowW(L"ProgMan", nullptr)); }

WindowId Win32Desktop::FirstChild(WindowId window) {
  // A null window id gives 0 without asking Windows.
  return window ? Id(GetWindow(Hwnd(window), GW_CHILD)) : 0;
}

void Win32Desktop::HideApplicationWindow() { ShowWindow(application_.Handle(), SW_HIDE); }

std::uint16_t Win32HotKeys::AddAtom(const std::string& name) {
  return GlobalAddAtomW(Widen(name).c_str());
}

void Win32HotKeys::DeleteAtom(std::uint16_t atom) { GlobalDeleteAtom(atom); }

bool Win32HotKeys::Register(WindowId window, std::uint32_t id, unsigned modifiers, unsigned key) {
  return RegisterHotKey(Hwnd(window), static_cast<int>(id), modifiers, key) != FALSE;
}

void Win32HotKeys::Unregister(WindowId window, std::uint32_t id) {
  UnregisterHotKey(Hwnd(window), static_cast<int>(id));
}

void Win32ErrorReport::Show(const std::string& message) {
  if (intercept) {
    intercept(message);
    return;
  }
  // The same message while its box is open is dropped; a different one opens a box on top, and
  // showing_ is restored when that box closes.
  if (!showing_.empty() && showing_ == message) return;
  const std::string outer = std::exchange(showing_, message);
  MessageBoxW(nullptr, Widen(message).c_str(), Widen(title_).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  showing_ = outer;
}

}  // namespace zentick::win32
