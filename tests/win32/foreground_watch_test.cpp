// The window in front on the real window system: another program's window
// covering the screen counts as full screen; an ordinary window, the desktop's
// windows, our own windows and no window at all do not.
#include "win32/foreground_watch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "voice/full_screen.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::kSettleMs;
using testing::WaitFor;
using voice::IsFullScreen;

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// The state and the window in front as the system names it, for failures and
// for the test's record.
std::string Describe(const ForegroundState& s) {
  static constexpr const char* kShell[] = {"accepts notifications", "busy", "Direct3D full screen",
                                           "presentation mode", "other"};
  std::string text = std::string("shell: ") + kShell[static_cast<int>(s.shell)];
  HWND front = GetForegroundWindow();
  wchar_t name[64] = {};
  if (front) GetClassNameW(front, name, 64);
  text += "; front: " + (front ? "\"" + Narrow(name) + "\"" : std::string("none"));
  if (!s.has_window) return text + "; no window";
  return text + (s.desktop_or_shell ? ", desktop or shell" : "") + (s.ours ? ", ours" : "") +
         "; client area " + Describe(s.client) + " on monitor " + Describe(s.monitor);
}

bool FrontBelongsTo(DWORD process) {
  DWORD owner = 0;
  HWND front = GetForegroundWindow();
  return front && GetWindowThreadProcessId(front, &owner) && owner == process;
}

// foreground_standin.exe, started with `args`; closed like a user would close
// it, or ended when the test ends early.
class Standin {
 public:
  explicit Standin(const std::wstring& args) {
    std::wstring exe = Widen(std::string("Z:") + ZENTICK_FOREGROUND_STANDIN);
    for (auto& c : exe) {
      if (c == L'/') c = L'\\';
    }
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
      process_.Reset(pi.hProcess);
      thread_.Reset(pi.hThread);
      id_ = pi.dwProcessId;
    }
  }
  ~Standin() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.get(), 1);
      WaitForSingleObject(process_.get(), kSettleMs);
    }
  }
  Standin(const Standin&) = delete;
  Standin& operator=(const Standin&) = delete;

  bool Started() const { return static_cast<bool>(process_); }
  DWORD Id() const { return id_; }

  // Closes its windows and returns its exit code once it has ended, or -1.
  long Close() {
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          if (owner == static_cast<DWORD>(p)) PostMessageW(w, WM_CLOSE, 0, 0);
          return TRUE;
        },
        static_cast<LPARAM>(id_));
    DWORD code = 0;
    if (WaitForSingleObject(process_.get(), kSettleMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.get(), &code)) {
      return -1;
    }
    return static_cast<long>(code);
  }

 private:
  OwnedHandle process_, thread_;
  DWORD id_ = 0;
};

class ForegroundWatchTest : public ::testing::Test {
 protected:
  // Polls until another process's window is in front and the watch reports it
  // as one of the desktop's windows or not; records and returns the last state
  // seen.
  ForegroundState WaitForFront(const Standin& standin, bool desktop_or_shell,
                               const std::string& record_as) {
    ForegroundState s;
    WaitFor(kSettleMs, [&] {
      s = watch.Now();
      return FrontBelongsTo(standin.Id()) && s.has_window && !s.ours &&
             s.desktop_or_shell == desktop_or_shell;
    });
    RecordProperty(record_as, Describe(s));
    return s;
  }

  static Rect Screen() {
    return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  Win32ForegroundWatch watch;
};

// With no other program's window about: the desktop in front as a session
// starts, nothing after a window closed, or a window an earlier test left.
TEST_F(ForegroundWatchTest, NothingElseInFrontIsNotFullScreen) {
  const ForegroundState s = watch.Now();
  RecordProperty("start", Describe(s));
  EXPECT_TRUE(!s.has_window || s.desktop_or_shell || s.ours) << Describe(s);
  EXPECT_FALSE(IsFullScreen(s)) << Describe(s);
}

TEST_F(ForegroundWatchTest, AnotherProgramCoveringTheScreenIsFullScreenUntilItCloses) {
  Standin standin(L"full");
  ASSERT_TRUE(standin.Started());
  ForegroundState s;
  const bool full = WaitFor(kSettleMs, [&] {
    s = watch.Now();
    return FrontBelongsTo(standin.Id()) && IsFullScreen(s);
  });
  RecordProperty("full_screen", Describe(s));
  EXPECT_TRUE(full) << Describe(s);
  EXPECT_EQ(s.client, Screen()) << Describe(s);
  EXPECT_EQ(s.monitor, Screen()) << Describe(s);

  ASSERT_EQ(standin.Close(), 0);
  const bool quiet_again = WaitFor(kSettleMs, [&] {
    s = watch.Now();
    return !IsFullScreen(s);
  });
  RecordProperty("closed", Describe(s));
  EXPECT_TRUE(quiet_again) << Describe(s);
  // Nothing in front, or the desktop: no other window is left.
  EXPECT_TRUE(!s.has_window || s.desktop_or_shell || s.ours) << Describe(s);
}

TEST_F(ForegroundWatchTest, AnOrdinaryWindowInFrontIsNotFullScreen) {
  Standin standin(L"window");
  ASSERT_TRUE(standin.Started());
  const ForegroundState s = WaitForFront(standin, false, "ordinary");
  ASSERT_TRUE(FrontBelongsTo(standin.Id())) << Describe(s);
  // Inside the 400 x 300 window the helper placed at (100, 100), on the screen.
  EXPECT_GE(s.client.left, 100) << Describe(s);
  EXPECT_GT(s.client.top, 100) << Describe(s);
  EXPECT_LE(s.client.right, 500) << Describe(s);
  EXPECT_LE(s.client.bottom, 400) << Describe(s);
  EXPECT_GT(s.client.Width(), 300) << Describe(s);
  EXPECT_EQ(s.monitor, Screen()) << Describe(s);
  EXPECT_FALSE(IsFullScreen(s)) << Describe(s);
  EXPECT_EQ(standin.Close(), 0);
}

// Its frame lies outside the monitor where no taskbar takes room (always so
// under Wine), yet its caption stays on the screen.
TEST_F(ForegroundWatchTest, AMaximisedWindowIsNotFullScreen) {
  Standin standin(L"maximised");
  ASSERT_TRUE(standin.Started());
  ForegroundState s = WaitForFront(standin, false, "maximised");
  WaitFor(kSettleMs, [&] {
    s = watch.Now();
    return s.client.Width() >= s.monitor.Width() && s.monitor.Width() > 0;
  });
  RecordProperty("maximised", Describe(s));
  ASSERT_TRUE(FrontBelongsTo(standin.Id())) << Describe(s);
  EXPECT_EQ(s.monitor, Screen()) << Describe(s);
  EXPECT_EQ(s.client.left, s.monitor.left) << Describe(s);
  EXPECT_EQ(s.client.right, s.monitor.right) << Describe(s);
  EXPECT_GT(s.client.top, s.monitor.top) << Describe(s);  // below the caption
  EXPECT_FALSE(IsFullScreen(s)) << Describe(s);
  EXPECT_EQ(standin.Close(), 0);
}

TEST_F(ForegroundWatchTest, TheDesktopsWindowsCoveringTheScreenNeverCount) {
  for (const wchar_t* desktop_class : {L"Progman", L"WorkerW"}) {
    SCOPED_TRACE(Narrow(desktop_class));
    Standin standin(std::wstring(L"full ") + desktop_class);
    ASSERT_TRUE(standin.Started());
    const ForegroundState s = WaitForFront(standin, true, Narrow(desktop_class));
    ASSERT_TRUE(FrontBelongsTo(standin.Id())) << Describe(s);
    EXPECT_TRUE(s.desktop_or_shell) << Describe(s);
    EXPECT_EQ(s.client, Screen()) << Describe(s);
    EXPECT_FALSE(IsFullScreen(s)) << Describe(s);
    EXPECT_EQ(standin.Close(), 0);
  }
}

TEST_F(ForegroundWatchTest, OurOwnWindowCoveringTheScreenIsNotFullScreen) {
  const Rect screen = Screen();
  OwnedWindow ours(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                   screen.Width(), screen.Height(), nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(ours);
  SetForegroundWindow(ours.get());
  ForegroundState s;
  WaitFor(kSettleMs, [&] {
    s = watch.Now();
    return GetForegroundWindow() == ours.get() && s.ours;
  });
  RecordProperty("ours", Describe(s));
  ASSERT_EQ(GetForegroundWindow(), ours.get()) << Describe(s);
  EXPECT_TRUE(s.ours) << Describe(s);
  EXPECT_FALSE(s.desktop_or_shell) << Describe(s);
  EXPECT_EQ(s.client, screen) << Describe(s);
  EXPECT_FALSE(IsFullScreen(s)) << Describe(s);
}

}  // namespace
}  // namespace zentick::win32
