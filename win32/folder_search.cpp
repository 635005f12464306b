#include "win32/folder_search.h"

#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::vector<DirectoryEntry> Win32FolderSearch::Find(const std::string& pattern) {
  std::vector<DirectoryEntry> found;
  WIN32_FIND_DATAW fd{};
  // FindExInfoBasic: the short 8.3 name is not wanted. Every attribute is
  // listed; the caller decides what to skip.
  const OwnedFind find(FindFirstFileExW(Widen(pattern).c_str(), FindExInfoBasic, &fd,
                                        FindExSearchNameMatch, nullptr, 0));
  if (!find) return found;
  do {
    found.push_back({Narrow(fd.cFileName), (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(find.get(), &fd));
  return found;
}

}  // namespace zentick::win32
