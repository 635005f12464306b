// Starting with the system: the program's entry among the user's start-up
// entries, named after the exe's file name and holding its quoted full path.
#pragma once

#include <string>

#include "platform/auto_run.h"

namespace zentick {

// "C:\Program Files\Zentick\Zentick.exe" -> "Zentick.exe".
std::string ExeFileName(const std::string& exe_path);

// on: adds or replaces the entry; off: removes it, silent when it is absent.
// Failing to open the entries is silent; a refused write raises
// "Failed to set data for '<name>'".
void SetAutoRun(bool on, const std::string& exe_path, AutoRunEntries& entries);

}  // namespace zentick
