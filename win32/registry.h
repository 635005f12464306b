// The current user's Run key as the program's start-up entries.
#pragma once

#include <windows.h>

#include <string>

#include "platform/auto_run_entries.h"

namespace zentick::win32 {

inline constexpr const wchar_t* kRunKeyPath = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class Win32RunKey : public AutoRunEntries {
 public:
  // Tests may point it at another key.
  explicit Win32RunKey(HKEY root = HKEY_CURRENT_USER, std::wstring path = kRunKeyPath)
      : root_(root), path_(std::move(path)) {}
  // The key's full name, its root spelled out.
  std::string Place() const override;
  // The key is created when absent; the value is REG_SZ, its zero counted.
  PutResult Put(const std::string& name, const std::string& command) override;
  // Opens the key without creating it; a missing key or value is no error.
  void Remove(const std::string& name) override;

 private:
  HKEY root_;
  std::wstring path_;
};

}  // namespace zentick::win32
