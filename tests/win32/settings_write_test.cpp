// Settings writes on the real file system: whole or not at all, the file's
// attributes kept, and written in place where another program holds the file
// open the way the profile functions allow.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/error.h"
#include "test_support.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;

class SettingsWriteTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder.Dir() + "Zentick.ini"; }
  std::wstring WidePath() const { return Widen(Path()); }
  // Stands in for another program holding the settings file open with share mode `share`: 0 lets
  // no one else open it, and leaving out FILE_SHARE_DELETE stops the file from being replaced or
  // renamed while this handle stays open.
  OwnedFile OpenBy(DWORD share) const {
    return OwnedFile(CreateFileW(WidePath().c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  // Every file name in the application folder, sub-folders aside.
  std::vector<std::string> FolderFiles() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW fd;
    // The "*" pattern also matches the "." and ".." entries, and the directory check below drops
    // them.
    OwnedFind find(FindFirstFileW(Widen(folder.Dir() + "*").c_str(), &fd));
    // If the search cannot start, the list comes back empty.
    if (!find) return names;
    do {
      if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(fd.cFileName));
    } while (FindNextFileW(find.get(), &fd));
    return names;
  }

  AppFolder folder;
  Win32FileSystem files;
  Win32AnsiCodec ansi;
};

TEST_F(SettingsWriteTest, AHiddenFileStaysHiddenAndNoTemporaryFileIsLeft) {
  folder.WriteIni("[MainForm]\r\nLeft=1\r\n");
  // Only the hidden attribute is set, so the check at the end shows that the writes kept it.
  ASSERT_TRUE(SetFileAttributesW(WidePath().c_str(), FILE_ATTRIBUTE_HIDDEN));
  SettingsFile ini(files, ansi, Path());
  ini.WriteInteger("MainForm", "Left", 7);
  ini.WriteInteger("MainForm", "Top", 8);
  // The second write adds Top to the section that the first write changed, so both writes must
  // reach the file.
  EXPECT_EQ(folder.ReadIni(), "[MainForm]\r\nLeft=7\r\nTop=8\r\n");
  const DWORD attrs = GetFileAttributesW(WidePath().c_str());
  EXPECT_TRUE(attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_HIDDEN)) << attrs;
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Zentick.ini"});
}

TEST_F(SettingsWriteTest, AFileHeldOpenWithoutDeleteSharingIsWrittenInPlace) {
  folder.WriteIni("[MainForm]\r\nLeft=1\r\n");
  // Read and write sharing without delete sharing, so the writer has to change this same file
  // instead of replacing it.
  OwnedFile reader = OpenBy(FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(reader);
  SettingsFile ini(files, ansi, Path());
  ini.WriteInteger("MainForm", "Left", 300);
  // The other program reads the new content through the handle it kept.
  char buffer[64] = {};
  DWORD read = 0;
  // The handle has not been read yet, so reading starts at offset 0; the 22 expected bytes fit in
  // the 63 bytes asked for.
  ASSERT_TRUE(ReadFile(reader.get(), buffer, sizeof buffer - 1, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "[MainForm]\r\nLeft=300\r\n");
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Zentick.ini"});
}

TEST_F(SettingsWriteTest, AFileHeldOpenForNobodyElseIsRefusedAndKept) {
  folder.WriteIni("[MainForm]\r\nLeft=1\r\n");
  {
    OwnedFile locked = OpenBy(0);
    ASSERT_TRUE(locked);
    SettingsFile ini(files, ansi, Path());
    try {
      ini.WriteInteger("MainForm", "Left", 2);
      ADD_FAILURE() << "the write went through a file nobody may write";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path());
    }
  }
  // The refused write left the old content whole, with no temporary file beside it.
  EXPECT_EQ(folder.ReadIni(), "[MainForm]\r\nLeft=1\r\n");
  EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Zentick.ini"});
}

TEST_F(SettingsWriteTest, ALeftoverTemporaryNameOfAnotherCopyIsNoObstacle) {
  folder.WriteIni("[MainForm]\r\nLeft=1\r\n");
  // The name a single shared temporary file would have, held by another copy.
  OwnedFile other(CreateFileW(Widen(Path() + ".tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(other);
  SettingsFile ini(files, ansi, Path());
  ini.WriteInteger("MainForm", "Left", 5);
  EXPECT_EQ(folder.ReadIni(), "[MainForm]\r\nLeft=5\r\n");
}

TEST_F(SettingsWriteTest, TheFirstWriteCreatesTheFile) {
  // No WriteIni beforehand, so the settings file does not exist yet.
  SettingsFile ini(files, ansi, Path());
  ini.WriteString("Options", "VoiceType", "B");
  EXPECT_EQ(folder.ReadIni(), "[Options]\r\nVoiceType=B\r\n");
}

}  // namespace
}  // namespace zentick::win32
