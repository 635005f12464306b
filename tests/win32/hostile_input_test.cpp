// Hostile files on the real system: skins that would make the system's codec
// decode without bound are refused from their header while Zentick.exe keeps
// a small footprint and runs on, and oversized settings files are never read.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/error.h"
#include "test_support.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::SourcePath;

// Zentick.exe started as a child process; ended when the test ends.
class Child {
 public:
  // The path is wrapped in quotes so a folder with spaces stays one argument. CreateProcessW may
  // write to its command line, so it gets cmd.data() rather than a const string. The handles are
  // kept only when the start succeeded.
  explicit Child(const std::string& exe) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + Widen(exe) + L"\"";
    started_ = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &pi) != FALSE;
    if (started_) {
      process_.Reset(pi.hProcess);
      thread_.Reset(pi.hThread);
      id_ = pi.dwProcessId;
    }
  }
  // Kills the child, then waits up to 5 seconds for it to end before the owned handles close.
  ~Child() {
    if (started_) {
      TerminateProcess(process_.get(), 0);
      WaitForSingleObject(process_.get(), 5000);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return started_; }
  HANDLE Process() const { return process_.get(); }
  // A zero-timeout wait on the process handle returns WAIT_TIMEOUT only while the process has not
  // yet exited.
  bool Alive() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

  // A top-level window of the child of the given class, or null.
  HWND FindWindowOfClass(const wchar_t* class_name) const {
    struct Search {
      DWORD id;
      const wchar_t* class_name;
      HWND found;
    } search{id_, class_name, nullptr};
    // Matches on both owning process id and class name; returning FALSE stops the enumeration at
    // the first match. Class names longer than 63 characters are cut short by the 64-character
    // buffer.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
          auto* s = reinterpret_cast<Search*>(p);
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          wchar_t name[64] = {};
          GetClassNameW(w, name, 64);
          if (owner == s->id && lstrcmpW(name, s->class_name) == 0) {
            s->found = w;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

 private:
  bool started_ = false;
  OwnedFile process_;
  OwnedFile thread_;
  DWORD id_ = 0;
};

// Every text inside a window: a message box's message lies in a child.
std::string TextsOf(HWND window) {
  std::string all;
  // Each child window's text is read into a 1024-character buffer, narrowed, and followed by a
  // newline, so the caller can search the joined result.
  EnumChildWindows(
      window,
      [](HWND w, LPARAM p) -> BOOL {
        wchar_t text[1024] = {};
        GetWindowTextW(w, text, 1024);
        *reinterpret_cast<std::string*>(p) += Narrow(text) + "\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

struct HostileSkin {
  const char* fixture;
  const char* error;  // the start of the error the user is shown
};
// Makes gtest print a parameter as its fixture file name instead of raw bytes.
void PrintTo(const HostileSkin& s, std::ostream* os) { *os << s.fixture; }

class HostileSkinTest : public ::testing::TestWithParam<HostileSkin> {};

TEST_P(HostileSkinTest, IsRefusedWithASmallFootprintAndTheProgramRunsOn) {
  AppFolder folder;
  ASSERT_TRUE(
      CopyFileW(Widen(SourcePath(std::string("tests/data/png/") + GetParam().fixture)).c_str(),
                Widen(folder.Dir() + "Skins\\Hostile.png").c_str(), FALSE));
  // Points the program's settings at the copied fixture, so start-up loads the hostile skin.
  folder.WriteIni("[Options]\r\nBmpFilename=Hostile.png\r\n");
  // The real program, from the build, beside its skins.
  ASSERT_TRUE(CopyFileW(Widen(std::string("Z:") + ZENTICK_EXE).c_str(), Widen(folder.Exe()).c_str(),
                        FALSE));
  Child child(folder.Exe());
  ASSERT_TRUE(child.Started());

  // Start-up reports the skin that cannot be read, as for any bad skin.
  HWND box = nullptr;
  // Polls every 50 ms for up to 60 seconds for a window of class "#32770", the system dialog class
  // that message boxes use; the failure message says whether the child is still running or has
  // exited.
  for (const ULONGLONG end = GetTickCount64() + 60000; !box && GetTickCount64() < end;) {
    box = child.FindWindowOfClass(L"#32770");
    if (!box) Sleep(50);
  }
  ASSERT_TRUE(box) << "no error box; the program is " << (child.Alive() ? "running" : "gone");
  std::string texts;
  // For example, "Image too large: \"<folder>Skins\\Hostile.png\"": the error prefix, a space,
  // then the quoted full path.
  const std::string expected =
      std::string(GetParam().error) + " \"" + folder.Dir() + "Skins\\Hostile.png\"";
  // The box may exist before its text is set, so the texts are reread every 50 ms for up to 10
  // seconds.
  for (const ULONGLONG end = GetTickCount64() + 10000;
       texts.find(expected) == std::string::npos && GetTickCount64() < end; Sleep(50)) {
    texts = TextsOf(box);
  }
  EXPECT_NE(texts.find(expected), std::string::npos) << texts;

  PROCESS_MEMORY_COUNTERS memory{};
  ASSERT_TRUE(GetProcessMemoryInfo(child.Process(), &memory, sizeof(memory)));
  // 100 << 20 is 104,857,600 bytes (100 MiB). It caps both the peak working set and the peak
  // pagefile use.
  constexpr SIZE_T kLimit = 100 << 20;
  EXPECT_LT(memory.PeakWorkingSetSize, kLimit);
  EXPECT_LT(memory.PeakPagefileUsage, kLimit);

  // Dismissed, the error leaves a program that answers its messages.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  HWND face = nullptr;
  DWORD_PTR answer = 0;
  // Waits up to 30 seconds for the clock face to appear with no dialog left and for the face to
  // answer WM_NULL within 2 seconds. SMTO_ABORTIFHUNG returns at once if the thread is hung.
  for (const ULONGLONG end = GetTickCount64() + 30000; GetTickCount64() < end; Sleep(50)) {
    face = child.FindWindowOfClass(L"TAlphaClock");
    if (face && !child.FindWindowOfClass(L"#32770") &&
        SendMessageTimeoutW(face, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer)) {
      break;
    }
  }
  // The conditions are checked again one by one, so a failure shows which of them did not hold.
  ASSERT_TRUE(face);
  EXPECT_FALSE(child.FindWindowOfClass(L"#32770"));
  EXPECT_TRUE(SendMessageTimeoutW(face, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer));
  EXPECT_TRUE(child.Alive());
}

INSTANTIATE_TEST_SUITE_P(Skins, HostileSkinTest,
                         ::testing::Values(HostileSkin{"huge_gray4.png", "Image too large:"},
                                           HostileSkin{"idat_bomb.png", "Not a valid PNG image:"}),
                         [](const auto& info) {
                           // Names each case by the text before the first underscore:
                           // "huge_gray4.png" gives "huge" and "idat_bomb.png" gives "idat".
                           const std::string f = info.param.fixture;
                           return f.substr(0, f.find('_'));
                         });

TEST(HostileSettingsFile, OneBeyondTheCapIsNeitherReadNorWrittenOver) {
  AppFolder folder;
  const std::string path = folder.Dir() + "Zentick.ini";
  const std::string head = "[MainForm]\r\nLeft=5\r\n";
  // Exactly kMaxReadAllBytes bytes: the head padded with ';' comment characters, so the only
  // setting in it is Left.
  const std::string at_cap = head + std::string(kMaxReadAllBytes - head.size(), ';');
  Win32FileSystem files;
  Win32AnsiCodec ansi;
  SettingsFile ini(files, ansi, path);

  ASSERT_TRUE(files.ReplaceAll(path, at_cap));
  EXPECT_EQ(files.ReadAll(path), at_cap);
  // A file of exactly the cap is still read in full.
  EXPECT_EQ(ini.ReadInteger("MainForm", "Left", 200), 5);

  // One byte past the cap: ReadAll returns nullopt, and ReadInteger falls back to its default of
  // 200.
  const std::string over = at_cap + ";";
  ASSERT_TRUE(files.ReplaceAll(path, over));
  EXPECT_EQ(files.ReadAll(path), std::nullopt);
  EXPECT_EQ(ini.ReadInteger("MainForm", "Left", 200), 200);
  // A write must throw Error and not replace the file it could not read.
  try {
    ini.WriteInteger("MainForm", "Top", 1);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
  }
  // The file is still over.size() bytes long, so the failed write left it as it was.
  OwnedFile f(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(f.get(), &size));
  EXPECT_EQ(size.QuadPart, static_cast<LONGLONG>(over.size()));
}

}  // namespace
}  // namespace zentick::win32
