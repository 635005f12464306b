// Lists the entries of a folder that match a wildcard pattern.
#pragma once

#include <string>
#include <vector>

namespace zentick {

struct DirectoryEntry {
  std::string name;  // the file name alone, UTF-8
  bool is_directory = false;
  friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

class DirectorySearch {
 public:
  virtual ~DirectorySearch() = default;
  // Every entry matching `pattern` (a folder, a backslash and a wildcard such
  // as "*.png"), hidden and system ones included, in the order the system
  // returns them; empty when the folder is missing or nothing matches.
  virtual std::vector<DirectoryEntry> Find(const std::string& pattern) = 0;
};

}  // namespace zentick
