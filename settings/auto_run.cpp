/*
 * Maps the exe's path to its start-up entry: the name is the part after the last \, / or :, and
 * the value is the full path quoted. Each Put failure becomes an Error.
 */
#include "settings/auto_run.h"

#include "platform/error.h"

namespace zentick {

std::string ExeFileName(const std::string& exe_path) {
  // With no separator, the path is taken whole as the name.
  const std::size_t cut = exe_path.find_last_of("\\/:");
  return cut == std::string::npos ? exe_path : exe_path.substr(cut + 1);
}

void SetAutoRun(bool on, const std::string& exe_path, AutoRunEntries& entries) {
  const std::string name = ExeFileName(exe_path);
  if (!on) {
    entries.Remove(name);
    return;
  }
  // Quoted, so a path with blanks is run whole.
  switch (entries.Put(name, "\"" + exe_path + "\"")) {
    case AutoRunEntries::PutResult::kStored:
      return;
    case AutoRunEntries::PutResult::kNotOpened:
      throw Error("Failed to open key '" + entries.Place() + "'");
    case AutoRunEntries::PutResult::kRefused:
      throw Error("Failed to set data for '" + name + "'");
  }
}

}  // namespace zentick
