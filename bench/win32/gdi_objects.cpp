// Prints the GDI object count of a running process found by its exe name
// (Wine only stubs GetGuiResources), for bench/soak.sh.
//   gdi_objects.exe Zentick.exe
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

#include "gdi_count.h"
#include "win32/handles.h"

namespace {

DWORD FindProcess(const wchar_t* exe_name) {
  zentick::win32::OwnedFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (snapshot.get() == INVALID_HANDLE_VALUE) {
    snapshot.Release();
    return 0;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, exe_name) == 0) return entry.th32ProcessID;
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gdi_objects.exe <exe name>\n");
    return 2;
  }
  const DWORD pid = FindProcess(argv[1]);
  if (pid == 0) {
    std::fprintf(stderr, "no running %ls\n", argv[1]);
    return 1;
  }
  zentick::win32::OwnedFile process(
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  if (!process.get()) return 1;
  std::printf("%zu\n", zentick::win32::testing::GdiObjectCountOf(process.get()));
  return 0;
}
