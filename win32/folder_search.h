// Folder listings through FindFirstFileExW, so any file name comes back whole.
#pragma once

#include "platform/directory.h"

namespace zentick::win32 {

class Win32FolderSearch : public DirectorySearch {
 public:
  std::vector<DirectoryEntry> Find(const std::string& pattern) override;
};

}  // namespace zentick::win32
