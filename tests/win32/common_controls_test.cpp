// The exe's manifest: version 6 of the common controls (visual styles) and
// DPI awareness. This test exe carries the same resources as Zentick.exe.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "win32/sound_test_dialog.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

// Wine's comctl32 answers DllGetVersion with 5.81 whichever assembly it was
// loaded from, so the proof is where the loaded module came from: version 6
// is the side-by-side assembly, on Windows as under Wine; without the manifest
// the plain system32 copy loads.
TEST(CommonControlsTest, VersionSixIsTheOneLoaded) {
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&init));
  const HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr);
  wchar_t path[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(comctl, path, MAX_PATH), 0u);
  std::string loaded = Narrow(path);
  std::transform(loaded.begin(), loaded.end(), loaded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_NE(loaded.find("\\winsxs\\"), std::string::npos) << loaded;
  EXPECT_NE(loaded.find("microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos)
      << loaded;
}

TEST(CommonControlsTest, TheProcessIsDpiAware) { EXPECT_TRUE(IsProcessDPIAware()); }

TEST(OpenFileFilterTest, BarsBecomeNulsWithADoubleNulAtTheEnd) {
  const std::wstring f = OpenFileFilter("WAV文件|*wav|MP3文件|*mp3");
  EXPECT_EQ(f, std::wstring(L"WAV文件\0*wav\0MP3文件\0*mp3\0\0", 23));
}

}  // namespace
}  // namespace zentick::win32
