// The settings dialog's sound test on the real system: the file-open dialog
// with its two filters, answered as a user would, and the chosen file heard
// through winmm (Wine's ALSA output goes to files, see this test's HOME).
#include <windows.h>
// After windows.h, which it builds on.
#include <commdlg.h>
#include <dlgs.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/sound_test_dialog.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::string CaptureDir() {
  std::string dir = std::string("Z:") + ZENTICK_CAPTURE_DIR + "\\";
  std::replace(dir.begin(), dir.end(), '/', '\\');
  return dir;
}

std::vector<std::string> CaptureFiles() {
  std::vector<std::string> files;
  WIN32_FIND_DATAW fd;
  const OwnedFind find(FindFirstFileW(Widen(CaptureDir() + "*").c_str(), &fd));
  if (find.get() == INVALID_HANDLE_VALUE) return files;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(Narrow(fd.cFileName));
  } while (FindNextFileW(find.get(), &fd));
  return files;
}

// The bytes of a WAVE file's data chunk.
std::string WaveData(const std::string& bytes) {
  const std::size_t at = bytes.find("data");
  if (at == std::string::npos || at + 8 > bytes.size()) return {};
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + 4 + i]); };
  const std::size_t size = b(0) | b(1) << 8 | b(2) << 16 | static_cast<std::size_t>(b(3)) << 24;
  return bytes.substr(at + 8, size);
}

// 8-bit PCM comes back byte for byte, though a busy machine may pad an
// underrun with silence (0x80), so silence is left out of the comparison.
std::string WithoutSilence(std::string samples) {
  samples.erase(std::remove(samples.begin(), samples.end(), '\x80'), samples.end());
  return samples;
}

// The open dialog of this process, once it is up.
HWND FindOpenDialog() {
  struct Search {
    DWORD pid;
    HWND found = nullptr;
  } search{GetCurrentProcessId()};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t cls[16] = {};
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        GetClassNameW(w, cls, 16);
        if (pid == s->pid && std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
          s->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits for the open dialog as a user would look for it; nullptr if it never comes.
HWND WaitForOpenDialog() {
  const auto deadline = SteadyClock::now() + std::chrono::seconds(60);
  HWND dialog = nullptr;
  while (!(dialog = FindOpenDialog()) && SteadyClock::now() < deadline) Sleep(20);
  return dialog;
}

void PressButton(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Opens the dialog through the adapter while `user` answers it from another
// thread, as a person at the screen would.
std::optional<std::string> PickAnswering(Win32SoundTest& sound,
                                         const std::function<void(HWND)>& user) {
  std::atomic<bool> answered{false};
  std::thread person([&] {
    if (const HWND dialog = WaitForOpenDialog()) {
      user(dialog);
      answered = true;
    }
  });
  auto picked = sound.PickFile("WAV文件|*wav|MP3文件|*mp3");
  person.join();
  EXPECT_TRUE(answered) << "the open dialog never showed";
  return picked;
}

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(Narrow(text));
  }
  return items;
}

TEST(SoundTestAdapterTest, OpenDialogOffersTheFiltersAndTheChosenFileIsHeard) {
  const std::string clip = testing::SourcePath("resources/voice/B0.wav");  // 8-bit PCM
  const std::string samples = WithoutSilence(WaveData(Win32FileSystem().ReadAll(clip).value()));
  ASSERT_FALSE(samples.empty());
  for (const std::string& f : CaptureFiles()) DeleteFileW(Widen(CaptureDir() + f).c_str());

  // A user in the dialog: reads the file types, types the path, presses OK.
  std::vector<std::string> types;
  Win32SoundTest sound;
  const auto picked = PickAnswering(sound, [&](HWND dialog) {
    types = ComboItems(GetDlgItem(dialog, cmb1));
    const int name_box = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
    SendMessageW(dialog, CDM_SETCONTROLTEXT, name_box,
                 reinterpret_cast<LPARAM>(Widen(clip).c_str()));
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(types, (std::vector<std::string>{"WAV文件", "MP3文件"}));
  ASSERT_TRUE(picked);
  EXPECT_EQ(*picked, clip);

  // The first sound of a process may open the device late; a new play is
  // asked for every few seconds until the clip is heard or time is up.
  const auto deadline = SteadyClock::now() + std::chrono::seconds(30);
  auto next_play = SteadyClock::now();
  bool heard = false;
  while (!heard && SteadyClock::now() < deadline) {
    if (SteadyClock::now() >= next_play) {
      sound.PlayFile(*picked);
      next_play = SteadyClock::now() + std::chrono::seconds(5);
    }
    Sleep(50);
    for (const std::string& f : CaptureFiles()) {
      const auto bytes = Win32FileSystem().ReadAll(CaptureDir() + f);
      if (bytes && WithoutSilence(WaveData(*bytes)).find(samples) != std::string::npos) {
        heard = true;
      }
    }
  }
  sndPlaySoundW(nullptr, 0);
  EXPECT_TRUE(heard) << "the chosen file was not played";
}

TEST(SoundTestAdapterTest, CancellingTheDialogPicksNothing) {
  Win32SoundTest sound;
  EXPECT_FALSE(PickAnswering(sound, [](HWND dialog) { PressButton(dialog, IDCANCEL); }));
}

}  // namespace
}  // namespace zentick::win32
