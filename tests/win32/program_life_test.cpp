// The running program as a whole: every way out leaves nothing behind, an
// error in any handler is reported once and the clock runs on, the minute
// check runs from start-up, and modal windows behave as dialogs do.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "test_support.h"
#include "win32/modal.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::Pump;
using testing::WaitFor;

constexpr UINT kHotKeyMods = MOD_ALT | MOD_CONTROL | MOD_SHIFT;

std::vector<HWND> ThreadWindowsOfClass(const wchar_t* class_name) {
  struct Found {
    const wchar_t* name;
    std::vector<HWND> windows;
  } found{class_name, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Found*>(lp);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (std::wstring(name) == f->name) f->windows.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

bool IconThere(HWND added_with) {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof(d);
  d.hWnd = added_with;
  d.uID = 1;
  return Shell_NotifyIconW(NIM_MODIFY, &d) != FALSE;  // succeeds only for an icon that is there
}

class ProgramLifeTest : public ::testing::Test {
 protected:
  void Start(const std::string& ini = "") {
    if (!ini.empty()) folder.WriteIni(ini);
    program = std::make_unique<Program>(folder.Exe());
    parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    parts().shell.on_link = [](const std::string&) {};
    program->Start();
    program->ShowFace();
    Pump(50);
  }
  Program::Parts& parts() { return program->parts(); }
  // Nothing of the clock is left: no window of its classes, no icon under
  // the handle it was added with, the hot key and its atom free.
  void ExpectNothingLeft(HWND face) {
    for (const wchar_t* cls :
         {L"TAlphaClock", L"TFrmZentick", L"TApplication", L"TFrm_About", L"TFormSetting"}) {
      EXPECT_EQ(FindWindowW(cls, nullptr), nullptr) << Narrow(cls);
    }
    EXPECT_FALSE(IconThere(face));
    for (const char key : {'I', 'T'}) {
      EXPECT_TRUE(RegisterHotKey(nullptr, 0x7001, kHotKeyMods, key)) << key << GetLastError();
      UnregisterHotKey(nullptr, 0x7001);
    }
    EXPECT_EQ(GlobalFindAtomW(L"ID123"), 0);
    EXPECT_EQ(GlobalFindAtomW(L"ID124"), 0);
  }

  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};

struct ExitPath {
  const char* name;
  std::function<void(Program&)> ask;
};

void PrintTo(const ExitPath& path, std::ostream* os) { *os << path.name; }

class ProgramExitTest : public ProgramLifeTest, public ::testing::WithParamInterface<ExitPath> {};

// What the exit has released by the time each window goes, seen from inside
// its destruction: afterwards is too late to look, since destroying a window
// frees its hot keys and Wine drops a dead window's tray icon on its own.
struct SeenAtDestruction {
  bool hands_destroyed = false;
  // Once the hands had handled WM_DESTROY, the window not yet gone:
  bool hands_still_there = false;
  bool key_free = false;
  DWORD key_error = 0;
  ATOM atom = 0;
  bool face_destroyed = false;
  bool icon_at_start = false;  // as the face's destruction began
  bool icon_at_end = true;     // as it ended, the handle still valid
};

LRESULT CALLBACK WatchHands(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  const LRESULT result = DefSubclassProc(h, msg, wp, lp);
  if (msg == WM_DESTROY) {
    auto& seen = *reinterpret_cast<SeenAtDestruction*>(ref);
    seen.hands_destroyed = true;
    seen.hands_still_there = IsWindow(h) != FALSE;
    seen.key_free = true;
    for (const char key : {'I', 'T'}) {
      if (RegisterHotKey(nullptr, 0x7002, kHotKeyMods, key)) {
        UnregisterHotKey(nullptr, 0x7002);
      } else {
        seen.key_free = false;
        seen.key_error = GetLastError();
      }
    }
    seen.atom = GlobalFindAtomW(L"ID123") | GlobalFindAtomW(L"ID124");
  }
  return result;
}

LRESULT CALLBACK WatchFace(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto& seen = *reinterpret_cast<SeenAtDestruction*>(ref);
  if (msg == WM_DESTROY) seen.icon_at_start = IconThere(h);
  const LRESULT result = DefSubclassProc(h, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    seen.face_destroyed = true;
    seen.icon_at_end = IconThere(h);
  }
  return result;
}

TEST_P(ProgramExitTest, LeavesNoWindowIconOrHotKeyBehind) {
  Start();
  const HWND face = program->Face();
  ASSERT_TRUE(IconThere(face));
  SeenAtDestruction seen;
  ASSERT_TRUE(
      SetWindowSubclass(program->Hands(), WatchHands, 1, reinterpret_cast<DWORD_PTR>(&seen)));
  ASSERT_TRUE(SetWindowSubclass(face, WatchFace, 1, reinterpret_cast<DWORD_PTR>(&seen)));
  GetParam().ask(*program);
  EXPECT_EQ(program->Run(), 0);

  ASSERT_TRUE(seen.hands_destroyed);
  EXPECT_TRUE(seen.hands_still_there);
  EXPECT_TRUE(seen.key_free) << "RegisterHotKey failed with " << seen.key_error;
  EXPECT_EQ(seen.atom, 0);
  ASSERT_TRUE(seen.face_destroyed);
  EXPECT_TRUE(seen.icon_at_start);  // else the check below could not tell
  EXPECT_FALSE(seen.icon_at_end);
  ExpectNothingLeft(face);
  program.reset();  // and the program's end creates nothing again
  ExpectNothingLeft(face);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, ProgramExitTest,
    ::testing::Values(ExitPath{"FaceMenu", [](Program& p) { p.parts().face.RunCommand(kCmdExit); }},
                      ExitPath{"TrayMenu",
                               [](Program& p) {
                                 p.parts().menus.choose = [](HMENU) {
                                   return static_cast<int>(kCmdExit);
                                 };
                                 PostMessageW(p.Face(), kTrayCallback, 1, WM_RBUTTONUP);
                               }},
                      ExitPath{"CloseTheFace",
                               [](Program& p) { PostMessageW(p.Face(), WM_CLOSE, 0, 0); }},
                      ExitPath{"SessionEnds",
                               [](Program& p) { PostMessageW(p.Face(), WM_ENDSESSION, TRUE, 0); }}),
    [](const ::testing::TestParamInfo<ExitPath>& info) { return std::string(info.param.name); });

TEST_F(ProgramLifeTest, AWindowHandlerErrorIsReportedOnceAndTheClockRunsOn) {
  Start("[Options]\r\nTrayIconVisible=1\r\n");
  const std::wstring ini = Widen(folder.Dir() + "Zentick.ini");
  ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  // The hot key toggles the icon, then its write is refused.
  SendMessageW(program->Hands(), WM_HOTKEY, parts().shared.HotkeyAtom, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Unable to write to " + folder.Dir() + "Zentick.ini");
  EXPECT_FALSE(parts().tray.Visible());
  SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Still running: the hands keep ticking and the next hot key is handled.
  int seconds = 0;
  parts().bic.OnSecond = [&](clock::TBmpClock&, std::uint16_t) { ++seconds; };
  EXPECT_TRUE(WaitFor(5000, [&] { return seconds >= 2; }));
  SendMessageW(program->Hands(), WM_HOTKEY, parts().shared.HotkeyAtom, 0);
  EXPECT_TRUE(parts().tray.Visible());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ProgramLifeTest, ATimerHandlerErrorIsReportedOnceAndTheTimerTicksOn) {
  Start();
  int ticks = 0;
  Win32Timer timer(parts().timers);
  timer.SetHandler([&] {
    if (++ticks == 1) throw Error("tick failed");
  });
  timer.SetInterval(20);
  timer.SetEnabled(true);
  EXPECT_TRUE(WaitFor(3000, [&] { return ticks >= 3; }));
  timer.SetEnabled(false);
  EXPECT_EQ(errors, std::vector<std::string>{"tick failed"});
  EXPECT_TRUE(IsWindowVisible(program->Face()));
}

TEST_F(ProgramLifeTest, TheStartedProgramAnnouncesAMatchingMinute) {
  // Every minute matches a one-minute period, the first check included.
  Start("[Options]\r\nGivetime=3\r\nTailorMinutes=1\r\nVoiceType=B\r\n");
  EXPECT_EQ(parts().shared.AnnounceEvery, 1);
  EXPECT_TRUE(WaitFor(5000, [&] { return parts().announcer.ClipQueue.ClipCursor > 0; }));
  EXPECT_EQ(parts().announcer.ClipQueue.ClipNames[0], "BTIMENOW");
  EXPECT_FALSE(parts().shared.LastMinute.empty());
}

// The speak-now key held by another program: the clock starts as ever, says
// so once, and the time is still spoken from the menu; the tray's key works.
TEST_F(ProgramLifeTest, ASpeakNowKeyHeldByAnotherProgramIsReportedOnce) {
  std::wstring exe = Widen(std::string("Z:") + ZENTICK_KEY_HOLDER);
  for (auto& c : exe) {
    if (c == L'/') c = L'\\';
  }
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
  OwnedHandle process(pi.hProcess), thread(pi.hThread);
  auto held = [] {
    if (!RegisterHotKey(nullptr, 0x7003, kHotKeyMods, 'T')) return true;
    UnregisterHotKey(nullptr, 0x7003);
    return false;
  };
  ASSERT_TRUE(WaitFor(testing::kSettleMs, held)) << "the other program did not take the key";

  Start();
  EXPECT_EQ(errors, std::vector<std::string>{kSpeakKeyTaken});
  parts().face.RunCommand(kCmdSpeak);
  EXPECT_GT(parts().announcer.ClipQueue.ClipCursor, 0);
  SendMessageW(program->Hands(), WM_HOTKEY, parts().shared.HotkeyAtom, 0);
  EXPECT_FALSE(parts().tray.Visible());
  EXPECT_EQ(errors.size(), 1u);

  PostThreadMessageW(pi.dwThreadId, WM_QUIT, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.get(), testing::kSettleMs), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  EXPECT_EQ(code, 0u);
}

TEST_F(ProgramLifeTest, AboutAskedAgainFromTheTrayBringsTheOpenBoxForward) {
  Start();
  parts().menus.choose = [](HMENU) { return static_cast<int>(kCmdAbout); };
  int shown = 0;
  std::size_t boxes_while_open = 0;
  bool face_disabled = false, hands_disabled = false;
  parts().shell.on_about_shown = [&](HWND) {
    ++shown;
    // The tray still answers while the box is open; its About opens no second box.
    SendMessageW(program->Face(), kTrayCallback, 1, WM_RBUTTONUP);
    boxes_while_open = ThreadWindowsOfClass(L"TFrm_About").size();
  };
  const HWND face = program->Face(), hands = program->Hands();
  // Whether the clock takes input while the box is open, seen from the loop.
  Win32Timer probe(parts().timers);
  probe.SetHandler([&] {
    const std::vector<HWND> open = ThreadWindowsOfClass(L"TFrm_About");
    if (open.empty()) return;
    face_disabled = !IsWindowEnabled(face);
    hands_disabled = !IsWindowEnabled(hands);
    PostMessageW(open[0], WM_CLOSE, 0, 0);
  });
  probe.SetInterval(1);
  probe.SetEnabled(true);
  SendMessageW(face, kTrayCallback, 1, WM_RBUTTONUP);
  probe.SetEnabled(false);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(boxes_while_open, 1u);
  EXPECT_TRUE(face_disabled);
  EXPECT_TRUE(hands_disabled);
  EXPECT_TRUE(IsWindowEnabled(face));
  EXPECT_TRUE(IsWindowEnabled(hands));
  EXPECT_TRUE(ThreadWindowsOfClass(L"TFrm_About").empty());
}

// A window with two buttons, run through the modal loop as the dialogs are.
class TwoButtons : public WindowHost {
 public:
  explicit TwoButtons(ErrorReport& report)
      : WindowHost({L"ZentickModalProbe", L"probe", WS_POPUP | WS_CAPTION, WS_EX_CONTROLPARENT,
                    Rect{100, 100, 300, 200}},
                   report) {}
  HWND first = nullptr, second = nullptr, focus_after_tab = nullptr, clicked = nullptr;

 protected:
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT&) override {
    switch (msg) {
      case WM_CREATE: {
        HWND self = HandleIfCreated();
        first = CreateWindowExW(0, L"BUTTON", L"one", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                80, 24, self, reinterpret_cast<HMENU>(101), nullptr, nullptr);
        second = CreateWindowExW(0, L"BUTTON", L"two", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, 10,
                                 80, 24, self, reinterpret_cast<HMENU>(102), nullptr, nullptr);
        return false;
      }
      case WM_APP:  // the user tabs from the first button
        SetFocus(first);
        PostMessageW(first, WM_KEYDOWN, VK_TAB, 0);
        PostMessageW(HandleIfCreated(), WM_APP + 1, 0, 0);
        return true;
      case WM_APP + 1:  // then presses Space on whatever has the focus
        focus_after_tab = GetFocus();
        PostMessageW(focus_after_tab, WM_KEYDOWN, VK_SPACE, 0);
        PostMessageW(focus_after_tab, WM_KEYUP, VK_SPACE, 0xC0000001);
        return true;
      case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED) {
          clicked = reinterpret_cast<HWND>(lp);
          ShowWindow(HandleIfCreated(), SW_HIDE);
        }
        return true;
      default:
        return false;
    }
  }
};

TEST_F(ProgramLifeTest, TheModalLoopMovesTheFocusByTabAndPressesBySpace) {
  Start();
  TwoButtons probe(parts().report);
  HWND window = probe.Handle();
  ASSERT_TRUE(window);
  PostMessageW(window, WM_APP, 0, 0);
  // A stuck loop would never come back: a timer ends it with a failure.
  Win32Timer guard(parts().timers);
  guard.SetHandler([&] {
    ADD_FAILURE() << "the modal loop did not end";
    ShowWindow(window, SW_HIDE);
  });
  guard.SetInterval(5000);
  guard.SetEnabled(true);
  RunModal(window, program->Face());
  guard.SetEnabled(false);
  EXPECT_EQ(probe.focus_after_tab, probe.second);
  EXPECT_EQ(probe.clicked, probe.second);
  EXPECT_TRUE(IsWindowEnabled(program->Face()));
}

}  // namespace
}  // namespace zentick::win32
