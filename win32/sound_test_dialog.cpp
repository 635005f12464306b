/*
 * Turns a bar-separated filter into the open dialog's form, shows that dialog for one file, and
 * plays a file without waiting for it to end.
 */
#include "win32/sound_test_dialog.h"

#include <mmsystem.h>

#include <vector>

#include "win32/on_demand.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::wstring OpenFileFilter(const std::string& filter) {
  std::wstring out = Widen(filter);
  for (wchar_t& c : out) {
    if (c == L'|') c = L'\0';
  }
  // Two NULs end the list, so "Wave|*.wav" becomes "Wave\0*.wav\0\0".
  out.append(2, L'\0');
  return out;
}

std::optional<std::string> Win32SoundTest::PickFile(const std::string& filter) {
  const std::wstring filters = OpenFileFilter(filter);
  // Long paths too: the W dialog is not bound to MAX_PATH when asked for more.
  std::vector<wchar_t> file(32768, L'\0');
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner_ ? owner_() : nullptr;
  ofn.lpstrFilter = filters.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // A cancel or a failure gives nullopt; on success the buffer holds the chosen path, ended by a
  // NUL.
  if (!on_demand::GetOpenFileNameW(&ofn)) return std::nullopt;
  return Narrow(file.data());
}

void Win32SoundTest::PlayFile(const std::string& path) {
  // Returns at once, and whether playing started is not checked.
  sndPlaySoundW(Widen(path).c_str(), SND_ASYNC);
}

}  // namespace zentick::win32
