#include "gdi_count.h"

#include <winternl.h>

#include <cstdint>
#include <vector>

namespace zentick::win32::testing {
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

constexpr std::size_t kMaxEntries = 0x10000;   // a handle's index has 16 bits
constexpr std::size_t kGdiTableOffset = 0xF8;  // PEB.GdiSharedHandleTable on x64
constexpr std::size_t kEntriesPerRead = 4096;

const GdiHandleEntry* HandleTable(HANDLE process) {
  using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<QueryProcess>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION info{};
  if (!query || query(process, ProcessBasicInformation, &info, sizeof(info), nullptr) < 0 ||
      !info.PebBaseAddress) {
    return nullptr;
  }
  const GdiHandleEntry* table = nullptr;
  SIZE_T got = 0;
  const auto* at = reinterpret_cast<const std::uint8_t*>(info.PebBaseAddress) + kGdiTableOffset;
  if (!ReadProcessMemory(process, at, &table, sizeof(table), &got)) return nullptr;
  return table;
}

}  // namespace

std::size_t GdiObjectCountOf(HANDLE process) {
  const GdiHandleEntry* table = HandleTable(process);
  if (!table) return 0;
  // Windows shares one table between the processes of a session; Wine gives
  // each process its own and leaves the owner 0.
  const auto owner = static_cast<std::uint16_t>(GetProcessId(process));
  std::vector<GdiHandleEntry> block(kEntriesPerRead);
  std::size_t count = 0;
  std::size_t first = 0;
  std::size_t step = kEntriesPerRead;
  while (first < kMaxEntries) {
    SIZE_T got = 0;
    if (!ReadProcessMemory(process, table + first, block.data(), step * sizeof(GdiHandleEntry),
                           &got)) {
      if (step == 1) break;  // the table's mapping ends here
      step = 1;              // it ends inside this block: read on entry by entry
      continue;
    }
    for (std::size_t i = 0; i < step; ++i) {
      const GdiHandleEntry& e = block[i];
      if ((e.type & 0x7F) != 0 && (e.process_id == owner || e.process_id == 0)) ++count;
    }
    first += step;
  }
  return count;
}

std::size_t GdiObjectCount() { return GdiObjectCountOf(GetCurrentProcess()); }

}  // namespace zentick::win32::testing
