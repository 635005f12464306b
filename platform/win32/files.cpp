/*
 * Win32 adapters for bounded whole-file reads, for atomic whole-file replacement, and for
 * conversion between UTF-8 and the system's ANSI code page. ReadAll refuses an oversized file
 * before allocating anything. ReplaceAll writes and flushes a sibling .tmp file, then moves it
 * over the target, and deletes the temporary if any step fails. Paths are widened from UTF-8
 * before each system call.
 */
#include "platform/win32/files.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace zentick::win32 {

std::optional<std::string> Win32FileSystem::ReadAll(const std::string& path) {
  // Opened with every share mode, so a file that another program holds open for writing or
  // deleting can still be read.
  OwnedFile f(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.get() == INVALID_HANDLE_VALUE) {
    // Release drops the invalid handle so the owner's destructor does not try to close it.
    f.Release();
    return std::nullopt;
  }
  LARGE_INTEGER size;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory; a
  // file of exactly kMaxReadAllBytes is still read.
  if (!GetFileSizeEx(f.get(), &size) || size.QuadPart > static_cast<LONGLONG>(kMaxReadAllBytes)) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // An empty file skips ReadFile and yields an empty string. A short read, as from a file that
  // shrank after the size was taken, is refused.
  if (!bytes.empty() &&
      (!ReadFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

bool Win32FileSystem::Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FileSystem::ReplaceAll(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  // A missing target gives INVALID_FILE_ATTRIBUTES and goes on to be created.
  const DWORD attrs = GetFileAttributesW(target.c_str());
  // A read-only settings file is the user's way of freezing it.
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) return false;

  // The temporary sits in the same folder as the target, for example settings.ini.tmp, so the
  // final move renames within that folder.
  const std::wstring temp = target + L".tmp";
  {
    // CREATE_ALWAYS truncates a .tmp left by an earlier failed attempt, and share mode 0 keeps
    // other programs out while it is written.
    OwnedFile f(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.get() == INVALID_HANDLE_VALUE) {
      f.Release();
      return false;
    }
    DWORD written = 0;
    // The flush runs before the move, so the target is never replaced by data still waiting in the
    // cache.
    const bool ok =
        WriteFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(f.get());
    if (!ok) {
      // The handle is closed before the delete, because a file opened without delete sharing
      // cannot be deleted while it is open.
      f.Reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temp.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

std::string Win32AnsiCodec::ToUtf8(std::string_view ansi) {
  if (ansi.empty()) return {};
  // The first call only measures the UTF-16 length; the second call fills a buffer of that size.
  const int n =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), n);
  return Narrow(wide);
}

std::optional<std::string> Win32AnsiCodec::FromUtf8(std::string_view utf8) {
  // A UTF-8 code page can hold every character, so the text is returned unchanged.
  if (GetACP() == CP_UTF8) return std::string(utf8);
  const std::wstring wide = Widen(utf8);
  if (wide.empty()) return std::string();
  BOOL lossy = FALSE;
  // lossy is set when some character would become the code page's default character; such text is
  // refused rather than written altered.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, &lossy);
  if (lossy) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace zentick::win32
