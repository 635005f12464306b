#include "win32/files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::optional<std::string> Win32FileSystem::ReadAll(const std::string& path) {
  OwnedFile f(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(f.get(), &size) || size.QuadPart > static_cast<LONGLONG>(kMaxReadAllBytes)) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

BoundedRead Win32FileSystem::ReadUpTo(const std::string& path, std::size_t max_bytes) {
  OwnedFile f(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                         error == ERROR_INVALID_DRIVE;
    return {missing ? ReadStatus::kMissing : ReadStatus::kUnreadable, {}};
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(f.get(), &size)) return {ReadStatus::kUnreadable, {}};
  if (static_cast<std::uint64_t>(size.QuadPart) > max_bytes) return {ReadStatus::kTooLarge, {}};
  const std::size_t limit =
      max_bytes == std::numeric_limits<std::size_t>::max() ? max_bytes : max_bytes + 1;
  // One byte more than the size taken, so that the end is seen in one read.
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart) + 1, limit),
                    '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have >= limit) break;
      bytes.resize(std::min(limit, have + std::max<std::size_t>(have, 4096)));
    }
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - have, 1 << 30));
    DWORD got = 0;
    if (!ReadFile(f.get(), bytes.data() + have, ask, &got, nullptr)) {
      return {ReadStatus::kUnreadable, {}};
    }
    if (got == 0) break;
    have += got;
  }
  if (have > max_bytes) return {ReadStatus::kTooLarge, {}};
  bytes.resize(have);
  return {ReadStatus::kRead, std::move(bytes)};
}

bool Win32FileSystem::Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<FileStamp> Win32FileSystem::Stamp(const std::string& path) {
  // Asks for no access to the data, so a file another program holds is stamped too.
  OwnedFile f(CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!f || !GetFileInformationByHandle(f.get(), &info)) return std::nullopt;
  auto join = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
  return FileStamp{join(info.nFileSizeHigh, info.nFileSizeLow),
                   join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime),
                   join(info.nFileIndexHigh, info.nFileIndexLow) ^
                       std::uint64_t{info.dwVolumeSerialNumber} << 32};
}

namespace {

bool WriteWhole(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file);
}

// A name beside the target that no other running copy can be using at the same time.
std::wstring TempBeside(const std::wstring& target) {
  static unsigned counter = 0;
  return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
         std::to_wstring(++counter) + L".tmp";
}

// Errors that say another program holds the file or the folder refuses a
// new name, where writing into the file itself still works.
bool InUse(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
         error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

// As the profile functions write: into the file, shared with whoever has it open.
bool WriteInPlace(const std::wstring& target, std::string_view bytes) {
  OwnedFile f(CreateFileW(target.c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return f && WriteWhole(f.get(), bytes) && SetEndOfFile(f.get());
}

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool Win32FileSystem::ReplaceAll(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  const DWORD attrs = GetFileAttributesW(target.c_str());
  const bool exists = attrs != INVALID_FILE_ATTRIBUTES;
  // A read-only settings file is the user's way of freezing it.
  if (exists && (attrs & FILE_ATTRIBUTE_READONLY)) return false;

  if (exists) {
    // Replacing takes the right to delete the file, which a program holding
    // it open may withhold; the profile functions would still write into it.
    OwnedFile probe(CreateFileW(target.c_str(), DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe) return InUse(GetLastError()) && WriteInPlace(target, bytes);
  }
  const std::wstring temp = TempBeside(target);
  {
    OwnedFile f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f) return exists && InUse(GetLastError()) && WriteInPlace(target, bytes);
    if (!WriteWhole(f.get(), bytes)) {
      f.Reset();
      DeleteFileW(temp.c_str());
      return false;  // a full disk: the file stays whole
    }
  }
  if (!exists) {
    if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temp.c_str());
    return false;
  }
  // ReplaceFileW keeps the file's attributes (a hidden file stays hidden).
  if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                   nullptr)) {
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != (attrs & kKeptAttributes)) {
      SetFileAttributesW(target.c_str(), (now & ~(kKeptAttributes | FILE_ATTRIBUTE_NORMAL)) |
                                             (attrs & kKeptAttributes));
    }
    return true;
  }
  const DWORD error = GetLastError();
  DeleteFileW(temp.c_str());
  // Another program has the file open without letting it be replaced.
  return InUse(error) && WriteInPlace(target, bytes);
}

std::string Win32AnsiCodec::ToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  return Narrow(wide);
}

std::optional<std::string> Win32AnsiCodec::FromUtf8(std::string_view utf8) {
  if (GetACP() == CP_UTF8) return std::string(utf8);
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return std::string();
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, &lossy);
  if (lossy) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace zentick::win32
