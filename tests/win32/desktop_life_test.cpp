// The window modes, the tray icon, the hot key and the about box on the real
// window system.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <vector>

#include "test_support.h"
#include "win32/handles.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::kSettleMs;
using testing::Pump;
using testing::WaitFor;

// Each test builds a Program in a fresh app folder; errors it reports and links it opens are
// collected instead of shown or launched.
class DesktopLifeWin32Test : public ::testing::Test {
 protected:
  // An empty ini leaves the folder's file as it is; Start must run before parts() or the window
  // handles are used, since program is null until then.
  void Start(const std::string& ini = "") {
    if (!ini.empty()) folder.WriteIni(ini);
    program = std::make_unique<Program>(folder.Exe());
    // Set before Start so messages from startup are caught too.
    program->parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    program->parts().shell.on_link = [this](const std::string& l) { links.push_back(l); };
    program->Start();
    program->ShowFace();
    // Lets the messages queued by showing the face be handled before a test looks at the windows.
    Pump(50);
  }
  Program::Parts& parts() { return program->parts(); }
  // Always-on-top shows as WS_EX_TOPMOST in the extended style.
  bool Topmost(HWND h) { return (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  // NIM_MODIFY succeeds only for an icon that is there.
  bool TrayIconPresent() {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof(d);
    d.hWnd = program->Face();
    d.uID = 1;
    // With no flags the call changes nothing, so it only asks whether the shell knows icon 1 of
    // the face.
    d.uFlags = 0;
    return Shell_NotifyIconW(NIM_MODIFY, &d) != FALSE;
  }
  // The taskbar that holds the icons is another process's window.
  bool TrayIconBecomes(bool present) {
    // kSettleMs bounds the wait; false means the shell never reached the wanted state.
    return WaitFor(kSettleMs, [&] { return TrayIconPresent() == present; });
  }

  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors, links;
};

TEST_F(DesktopLifeWin32Test, OnTopIsSetAndClearedOnBothWindows) {
  Start();
  EXPECT_FALSE(Topmost(program->Face()));
  // MontopClick toggles; after one call both the face and the hands carry the topmost style.
  parts().face.MontopClick();
  EXPECT_TRUE(Topmost(program->Face()));
  EXPECT_TRUE(Topmost(program->Hands()));
  // In Wine's order the hands stay above their face.
  bool hands_first = false;
  // Walks the z-order from the top; meeting the hands before the face means the hands lie above
  // it.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == program->Hands()) hands_first = true;
    if (w == program->Face()) break;
  }
  EXPECT_TRUE(hands_first);
  parts().face.MontopClick();
  EXPECT_FALSE(Topmost(program->Face()));
  // The toggle back is saved, with StayOnTop=0 directly followed by EmbeddedDesktop=0 in the ini.
  EXPECT_NE(folder.ReadIni().find("StayOnTop=0\r\nEmbeddedDesktop=0"), std::string::npos);
}

TEST_F(DesktopLifeWin32Test, EmbeddingReparentsIntoProgManAndBack) {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  // The stand-in is built beside the tests: build/tests/win32/, the exe in build/app/.
  std::wstring cmd = Widen(std::string("Z:") + ZENTICK_EXE);
  cmd = cmd.substr(0, cmd.find_last_of(L"/\\"));
  cmd = cmd.substr(0, cmd.find_last_of(L"/\\")) + L"\\tests\\win32\\progman_standin.exe";
  for (auto& c : cmd) {
    if (c == L'/') c = L'\\';
  }
  ASSERT_TRUE(
      CreateProcessW(cmd.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  // Ended with the test, whatever it finds, so no stray "ProgMan" outlives it.
  struct Standin {
    OwnedHandle process, thread;
    ~Standin() {
      TerminateProcess(process.get(), 0);
      // The wait lets the process end before its handles close.
      WaitForSingleObject(process.get(), kSettleMs);
    }
  } standin{OwnedHandle(pi.hProcess), OwnedHandle(pi.hThread)};
  // The stand-in makes its windows one after the other: wait for the last.
  HWND progman = nullptr, grandchild = nullptr;
  // The wait's result is not checked; the ASSERTs after it say which window never appeared.
  WaitFor(kSettleMs, [&] {
    progman = FindWindowW(L"ProgMan", nullptr);
    grandchild = GetWindow(GetWindow(progman, GW_CHILD), GW_CHILD);
    return grandchild != nullptr;
  });
  ASSERT_TRUE(progman);
  ASSERT_TRUE(grandchild);

  Start();
  // The parents are windows of another process.
  auto parents_become = [&](HWND face_parent, HWND hands_parent) {
    return WaitFor(kSettleMs, [&] {
      return GetAncestor(program->Face(), GA_PARENT) == face_parent &&
             GetAncestor(program->Hands(), GA_PARENT) == hands_parent;
    });
  };
  parts().face.MInDesktopClick();
  // Face under ProgMan, hands under the grandchild; the wait is unchecked so the EXPECTs below
  // name the wrong parent.
  parents_become(progman, grandchild);
  EXPECT_EQ(GetAncestor(program->Face(), GA_PARENT), progman);
  EXPECT_EQ(GetAncestor(program->Hands(), GA_PARENT), grandchild);
  parts().face.MInDesktopClick();
  parents_become(GetDesktopWindow(), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(program->Face(), GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(program->Hands(), GA_PARENT), GetDesktopWindow());
  // Back on the desktop, the face owns the hands again.
  EXPECT_EQ(GetWindow(program->Hands(), GW_OWNER), program->Face());
}

TEST_F(DesktopLifeWin32Test, TrayIconComesBackWhenTheTaskbarIsNew) {
  Start();
  ASSERT_TRUE(TrayIconBecomes(true));
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof(d);
  d.hWnd = program->Face();
  d.uID = 1;
  Shell_NotifyIconW(NIM_DELETE, &d);  // what a restarted Explorer has forgotten
  EXPECT_TRUE(TrayIconBecomes(false));
  // TaskbarCreated is the registered message a new taskbar sends; on it the face must add its icon
  // again.
  SendMessageW(program->Face(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(TrayIconBecomes(true));
  HWND face = program->Face();
  // Destroying the program must delete the icon; the saved handle keeps d naming the icon after
  // the window is gone.
  program.reset();
  d.hWnd = face;
  // Removed at exit.
  EXPECT_TRUE(WaitFor(kSettleMs, [&] { return !Shell_NotifyIconW(NIM_MODIFY, &d); }));
}

TEST_F(DesktopLifeWin32Test, HotKeyMessageTogglesTheTrayIcon) {
  Start();
  const WPARAM atom = parts().shared.HotkeyAtom;
  // WM_HOTKEY with any id but HotkeyAtom must leave the icon alone.
  SendMessageW(program->Hands(), WM_HOTKEY, atom + 1, 0);  // not ours
  EXPECT_TRUE(TrayIconBecomes(true));
  SendMessageW(program->Hands(), WM_HOTKEY, atom, MAKELPARAM(7, 'I'));
  EXPECT_TRUE(TrayIconBecomes(false));
  EXPECT_NE(folder.ReadIni().find("TrayIconVisible=0"), std::string::npos);
  SendMessageW(program->Hands(), WM_HOTKEY, atom, MAKELPARAM(7, 'I'));
  EXPECT_TRUE(TrayIconBecomes(true));
  EXPECT_NE(folder.ReadIni().find("TrayIconVisible=1"), std::string::npos);
}

TEST_F(DesktopLifeWin32Test, MenuFromTheTrayRunsTheChosenCommand) {
  Start();
  std::vector<std::wstring> captions;
  // choose takes the place of tracking the popup: it records every caption and returns the command
  // id at position 10.
  parts().menus.choose = [&](HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      captions.push_back(text);
    }
    return static_cast<int>(GetMenuItemID(menu, 10));  // the software page
  };
  // A right click on icon 1, as the shell reports it through the face's callback message.
  SendMessageW(program->Face(), kTrayCallback, 1, WM_RBUTTONUP);
  ASSERT_EQ(captions.size(), 14u);
  EXPECT_EQ(captions[0], L"总在最前(&T)          ");
  EXPECT_EQ(captions[4], L"闹钟…");
  EXPECT_EQ(captions[5], L"添加时区时钟…");
  EXPECT_EQ(captions[13], L"退出(&X)");
  // The chosen command opened its page through on_link.
  EXPECT_EQ(links, (std::vector<std::string>{"https://zentick.app/"}));
  SendMessageW(program->Face(), kTrayCallback, 1, WM_LBUTTONDBLCLK);  // does nothing
  EXPECT_EQ(captions.size(), 14u);
}

TEST_F(DesktopLifeWin32Test, AboutBoxOpensAndAClickClosesItOnTheWebPage) {
  Start();
  int shown = 0;
  // Runs once per box shown; the click posted at 200,150, inside the 372 by 214 client area, opens
  // the page and closes the box.
  parts().shell.on_about_shown = [&](HWND about) {
    ++shown;
    RECT client{};
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 372);
    EXPECT_EQ(client.bottom, 214);
    wchar_t caption[64] = {};
    GetWindowTextW(about, caption, 64);
    EXPECT_STREQ(caption, L"关于青枫迷你时钟");
    EXPECT_EQ(GetWindow(about, GW_OWNER), program->Face());
    PostMessageW(about, WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  };
  parts().face.RunCommand(kCmdAbout);
  parts().face.RunCommand(kCmdAbout);  // each request a new box
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(links.size(), 2u);

  parts().shell.on_about_shown = [&](HWND about) { PostMessageW(about, WM_CLOSE, 0, 0); };
  parts().face.RunCommand(kCmdAbout);  // the frame's close opens nothing
  EXPECT_EQ(links.size(), 2u);
  // The face is enabled again once the box has closed.
  EXPECT_TRUE(IsWindowEnabled(program->Face()));
}

TEST_F(DesktopLifeWin32Test, ExitFromTheMenuEndsTheProgram) {
  Start();
  parts().face.RunCommand(kCmdExit);
  // With the exit command already run, Run returns 0 instead of waiting for input.
  EXPECT_EQ(program->Run(), 0);
}

}  // namespace
}  // namespace zentick::win32
