// Prints the GDI object count of a running process found by its exe name, read
// from the handle table its PEB publishes (Wine only stubs GetGuiResources).
//   gdi_objects.exe Zentick.exe
#include <windows.h>
// After windows.h, whose types they use.
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "platform/win32/handles.h"

namespace {

// One entry of the table, laid out as on 64-bit Windows (and in Wine).
struct GdiHandleEntry {
  std::uint64_t kernel_object;
  std::uint16_t process_id;
  std::uint16_t count;
  std::uint16_t unique;
  std::uint16_t type;  // the low 7 bits are 0 in a free entry
  std::uint64_t user_pointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);

constexpr std::size_t kMaxEntries = 0x10000;
constexpr std::size_t kGdiTableOffset = 0xF8;  // PEB.GdiSharedHandleTable on x64
constexpr std::size_t kEntriesPerRead = 4096;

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
  using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(process.get(), ProcessBasicInformation, &info, sizeof(info), nullptr) < 0) {
    return 1;
  }
  std::uint64_t table = 0;
  SIZE_T got = 0;
  if (!ReadProcessMemory(
          process.get(),
          reinterpret_cast<const std::uint8_t*>(info.PebBaseAddress) + kGdiTableOffset, &table,
          sizeof(table), &got) ||
      table == 0) {
    return 1;
  }
  // Windows shares one table between a session's processes; Wine gives each
  // process its own and leaves the owner 0.
  const auto owner = static_cast<std::uint16_t>(pid);
  std::vector<GdiHandleEntry> block(kEntriesPerRead);
  std::size_t count = 0;
  for (std::size_t first = 0; first < kMaxEntries; first += kEntriesPerRead) {
    const auto* at = reinterpret_cast<const GdiHandleEntry*>(table) + first;
    if (!ReadProcessMemory(process.get(), at, block.data(), block.size() * sizeof(GdiHandleEntry),
                           &got)) {
      break;  // the table's mapping ends
    }
    for (const GdiHandleEntry& e : block) {
      if ((e.type & 0x7F) != 0 && (e.process_id == owner || e.process_id == 0)) ++count;
    }
  }
  std::printf("%zu\n", count);
  return 0;
}
