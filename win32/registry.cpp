/*
 * Writes and deletes string values under one registry key, used as the program's start-up entries.
 * Place spells out the key's full name, Put creates the key when needed and writes a value, and
 * Remove deletes a value only if the key already exists.
 */
#include "win32/registry.h"

#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {

std::string Win32RunKey::Place() const {
  // Any other root gets no prefix, so only the relative path is returned.
  const char* root = root_ == HKEY_CURRENT_USER    ? "HKEY_CURRENT_USER\\"
                     : root_ == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE\\"
                                                   : "";
  return root + Narrow(path_);
}

AutoRunEntries::PutResult Win32RunKey::Put(const std::string& name, const std::string& command) {
  HKEY raw = nullptr;
  if (RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &raw, nullptr) != ERROR_SUCCESS) {
    return PutResult::kNotOpened;
  }
  const OwnedKey key(raw);
  const std::wstring data = Widen(command);
  // The byte count includes the terminating zero. For example, "abc" widens to 3 wide characters
  // and is stored as (3+1)*2 = 8 bytes.
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const LONG set = RegSetValueExW(key.get(), Widen(name).c_str(), 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(data.c_str()), bytes);
  // A key that opened but refused the value is reported differently from a key that could not be
  // opened or created.
  return set == ERROR_SUCCESS ? PutResult::kStored : PutResult::kRefused;
}

void Win32RunKey::Remove(const std::string& name) {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(root_, path_.c_str(), 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS) return;
  const OwnedKey key(raw);
  // The result is ignored, so a value that is already gone causes no error.
  RegDeleteValueW(key.get(), Widen(name).c_str());
}

}  // namespace zentick::win32
