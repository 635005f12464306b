// Counts a process's GDI objects from the handle table the system publishes
// in its PEB; GetGuiResources cannot be used, since Wine only stubs it.
#pragma once

#include <windows.h>

#include <cstddef>

namespace zentick::win32::testing {

// The in-use entries of the GDI handle table that belong to this process.
std::size_t GdiObjectCount();

// The same for another process, opened with PROCESS_QUERY_INFORMATION and
// PROCESS_VM_READ; 0 when its table cannot be read.
std::size_t GdiObjectCountOf(HANDLE process);

}  // namespace zentick::win32::testing
