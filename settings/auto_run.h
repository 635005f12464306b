// Starting with the system: the program's entry among the user's start-up
// entries, named after the exe's file name and holding its quoted full path.
#pragma once

#include <string>

#include "platform/auto_run_entries.h"

namespace zentick {

// "C:\Program Files\Zentick\Zentick.exe" -> "Zentick.exe".
std::string ExeFileName(const std::string& exe_path);

// on: adds or replaces the entry; off: removes it, silent when it is absent.
// Entries that cannot be opened to add one raise "Failed to open key
// '<place>'", a refused write "Failed to set data for '<name>'"; either way
// the program would not start with the system. Removing is always silent.
void SetAutoRun(bool on, const std::string& exe_path, AutoRunEntries& entries);

}  // namespace zentick
