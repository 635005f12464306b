// SetAutoRun on the real registry: the value under the current user's Run key,
// read back through the API and through reg.exe in another process.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "settings/auto_run.h"
#include "win32/handles.h"
#include "win32/registry.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

// The Run key in the text form reg.exe takes on its command line, with the root written as HKCU;
// the API calls pass the root as a handle instead.
const std::string kRunKeyText = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A value name no other test or run uses.
std::string UniqueExeName(const std::string& stem) {
  // The process id keeps parallel test processes apart and the tick count keeps runs apart; e.g.
  // stem Zentick in process 4242 at tick 98765 gives Zentick-4242-98765.exe.
  return stem + "-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount64()) + ".exe";
}

// One registry value: its type, its size in bytes as the registry reports it (terminator
// included), and its text without the trailing zero.
struct RegValue {
  DWORD type = 0;
  DWORD bytes = 0;
  std::wstring data;
};

// Reads a Run value in two passes, the size first and then the data into a buffer of that size;
// nullopt when the key will not open or the value is absent, which the tests take as "not there".
std::optional<RegValue> QueryRunValue(const std::string& name) {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_READ, &raw) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const OwnedKey key(raw);
  RegValue v;
  const std::wstring wname = Widen(name);
  if (RegQueryValueExW(key.get(), wname.c_str(), nullptr, &v.type, nullptr, &v.bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The size counts the terminating zero, so a 10-character string reports 22 bytes and gets 11
  // wchar_t slots.
  v.data.resize(v.bytes / sizeof(wchar_t));
  RegQueryValueExW(key.get(), wname.c_str(), nullptr, &v.type,
                   reinterpret_cast<BYTE*>(v.data.data()), &v.bytes);
  // Dropping the stored zero lets data compare equal to a plain wstring, while bytes still counts
  // it.
  if (!v.data.empty() && v.data.back() == L'\0') v.data.pop_back();
  return v;
}

// Number of values under the Run key, 0 if the key will not open; comparing counts shows that a
// repeated write adds nothing and a removal takes exactly one.
DWORD RunValueCount() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_READ, &raw) != ERROR_SUCCESS) return 0;
  const OwnedKey key(raw);
  DWORD values = 0;
  RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                   nullptr, nullptr, nullptr, nullptr);
  return values;
}

// reg.exe query ... /v name in a process of its own: its exit code (0 found,
// 1 absent) and what it printed.
struct RegQuery {
  // 259 is STILL_ACTIVE, what GetExitCodeProcess reports for a process that has not ended; it also
  // stays when reg.exe never starts.
  DWORD exit_code = 259;
  std::string output;
};

// Redirects reg.exe's output and errors to a temp file, waits for it, then reads the file back, so
// the value is checked as another process sees it.
RegQuery RunRegQuery(const std::string& name) {
  wchar_t system_dir[MAX_PATH];
  GetSystemDirectoryW(system_dir, MAX_PATH);
  wchar_t temp_dir[MAX_PATH];
  GetTempPathW(MAX_PATH, temp_dir);
  // The counter gives each call in this process its own output file; the process id separates
  // concurrent test processes.
  static int calls = 0;
  const std::wstring out_path = std::wstring(temp_dir) + L"reg-query-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++calls) + L".txt";

  // The first block's scope closes the output handle before the second block opens the same file
  // for reading.
  RegQuery result;
  {
    // Inheritable, because CreateProcessW is called with bInheritHandles TRUE and the child writes
    // through this handle.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const OwnedFile out(CreateFileW(out_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_NE(out.get(), INVALID_HANDLE_VALUE);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out.get();
    si.hStdError = out.get();
    si.hStdInput = nullptr;
    const std::wstring exe = std::wstring(system_dir) + L"\\reg.exe";
    std::wstring command =
        L"\"" + exe + L"\" query \"" + Widen(kRunKeyText) + L"\" /v \"" + Widen(name) + L"\"";
    // Detached: given a console of its own, Wine's reg.exe writes to that console
    // instead of the handles passed here.
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                        nullptr, nullptr, &si, &pi)) {
      ADD_FAILURE() << "reg.exe did not start: " << GetLastError();
      // exit_code is still 259 here, so a caller's check for 0 or 1 fails as well.
      return result;
    }
    const OwnedFile process(pi.hProcess);
    const OwnedFile thread(pi.hThread);
    // A hung reg.exe fails the test after 60 seconds instead of blocking it; after a timeout the
    // exit code read next is 259.
    EXPECT_EQ(WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0) << "reg.exe hangs";
    GetExitCodeProcess(process.get(), &result.exit_code);
  }
  {
    const OwnedFile in(CreateFileW(out_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char buffer[4096];
    DWORD read = 0;
    // Reads 4 KB at a time until ReadFile fails or returns zero bytes at end of file; if the file
    // did not open, the first read fails and output stays empty.
    while (ReadFile(in.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
      result.output.append(buffer, read);
    }
  }
  // Removed so repeated runs leave nothing in the temp folder.
  DeleteFileW(out_path.c_str());
  return result;
}

// Every exe path is recorded as it is made, so TearDown clears its value even when a test stops
// early on a failed ASSERT.
class AutoRunRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Turning off a value that is already gone is silent, so paths a test removed itself are
    // cleaned again without harm.
    for (const std::string& exe : written) SetAutoRun(false, exe, run);
  }
  std::string Exe(const std::string& folder, const std::string& stem) {
    written.push_back(folder + UniqueExeName(stem));
    return written.back();
  }
  Win32RunKey run;
  std::vector<std::string> written;
};

TEST_F(AutoRunRegistryTest, OnWritesTheQuotedPathAndOffRemovesIt) {
  const std::string exe = Exe("C:\\Zentick\\", "Zentick");
  const std::string name = ExeFileName(exe);
  // reg.exe exits 1 for a missing value, so the name is known to be new before anything is
  // written.
  ASSERT_EQ(RunRegQuery(name).exit_code, 1u);

  SetAutoRun(true, exe, run);
  const auto value = QueryRunValue(name);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
  const std::wstring quoted = Widen("\"" + exe + "\"");
  EXPECT_EQ(value->data, quoted);
  EXPECT_EQ(value->bytes, (quoted.size() + 1) * sizeof(wchar_t));  // the zero counted
  const RegQuery found = RunRegQuery(name);
  EXPECT_EQ(found.exit_code, 0u);
  EXPECT_NE(found.output.find("\"" + exe + "\""), std::string::npos) << found.output;

  // Twice: still one value, with the same data.
  const DWORD count = RunValueCount();
  SetAutoRun(true, exe, run);
  EXPECT_EQ(RunValueCount(), count);
  EXPECT_EQ(QueryRunValue(name)->data, quoted);

  SetAutoRun(false, exe, run);
  EXPECT_FALSE(QueryRunValue(name));
  EXPECT_EQ(RunRegQuery(name).exit_code, 1u);
  // count was taken while the value existed, so removal must take exactly that one and leave the
  // other Run entries.
  EXPECT_EQ(RunValueCount(), count - 1);

  // Off again, with no value there: silent, and nothing else changes.
  EXPECT_NO_THROW(SetAutoRun(false, exe, run));
  EXPECT_EQ(RunValueCount(), count - 1);
}

TEST_F(AutoRunRegistryTest, APathWithBlanksAndChineseIsStoredWhole) {
  // Blanks and non-ASCII text in both folder and file name must come back quoted and whole through
  // Widen and Narrow.
  const std::string exe = Exe("C:\\Program Files\\青枫 时钟\\", "迷你 时钟");
  SetAutoRun(true, exe, run);
  const auto value = QueryRunValue(ExeFileName(exe));
  ASSERT_TRUE(value);
  EXPECT_EQ(Narrow(value->data), "\"" + exe + "\"");
  EXPECT_EQ(RunRegQuery(ExeFileName(exe)).exit_code, 0u);
}

// Values are keyed by the exe's file name, so turning off the renamed exe removes only its own
// name; TearDown clears both.
TEST_F(AutoRunRegistryTest, ARenamedExeLeavesTheFormerValue) {
  const std::string first = Exe("C:\\Zentick\\", "Zentick");
  const std::string renamed = Exe("C:\\Zentick\\", "Clock");
  SetAutoRun(true, first, run);
  SetAutoRun(false, renamed, run);
  EXPECT_TRUE(QueryRunValue(ExeFileName(first)));
  SetAutoRun(true, renamed, run);
  EXPECT_TRUE(QueryRunValue(ExeFileName(first)));
  EXPECT_TRUE(QueryRunValue(ExeFileName(renamed)));
}

// The registry refuses a value name longer than 16383 characters: the key
// opens, and the write then fails.
TEST_F(AutoRunRegistryTest, ARefusedWriteRaisesTheValueName) {
  // 20000 characters plus .exe is past the 16383 limit, while the folder before it is short.
  const std::string name = std::string(20000, 'z') + ".exe";
  try {
    SetAutoRun(true, "C:\\Zentick\\" + name, run);
    // Reached only if SetAutoRun returns normally.
    FAIL() << "no error";
  } catch (const Error& e) {
    // The message carries the whole 20004-character value name.
    EXPECT_EQ(std::string(e.what()), "Failed to set data for '" + name + "'");
  }
}

// A path under a test folder, with the process id in it, so removal meets a key that does not
// exist.
TEST(RunKeyTest, RemovingUnderAMissingKeyIsSilentAndCreatesNothing) {
  const std::wstring path =
      L"Software\\ZentickTest\\Missing-" + std::to_wstring(GetCurrentProcessId()) + L"\\Run";
  Win32RunKey missing(HKEY_CURRENT_USER, path);
  missing.Remove("Zentick.exe");
  HKEY raw = nullptr;
  // ERROR_FILE_NOT_FOUND shows that Remove created neither the Run key nor its parents.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &raw),
            ERROR_FILE_NOT_FOUND);
  const OwnedKey opened(raw);
}

}  // namespace
}  // namespace zentick::win32
