// The folder listing on the real file system: hidden files, folders named like
// files, and names in any script.
#include "win32/folder_search.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"
#include "win32/files.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

// Sets up two plain pictures, a hidden one, one with spaces and a non-Latin name, a text file and
// a folder named x.png; all four .png names must come back, and only the folder is flagged as one.
TEST(FolderSearchTest, ListsEveryMatchWithItsKind) {
  const testing::AppFolder app;
  const std::string dir = app.Dir() + "Listing\\";
  ASSERT_TRUE(CreateDirectoryW(Widen(dir).c_str(), nullptr));
  Win32FileSystem fs;
  for (const char* name : {"Plain.png", "Hidden.png", "皮肤 一号.png", "notes.txt"}) {
    ASSERT_TRUE(fs.ReplaceAll(dir + name, "x")) << name;
  }
  // The expected list still holds this file, so the search must not skip hidden entries.
  ASSERT_TRUE(SetFileAttributesW(Widen(dir + "Hidden.png").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(CreateDirectoryW(Widen(dir + "x.png").c_str(), nullptr));

  auto found = Win32FolderSearch().Find(dir + "*.png");
  // Sorting by name makes the check independent of the order the search returns; UTF-8 bytes put
  // the non-Latin name last.
  std::sort(found.begin(), found.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  EXPECT_EQ(
      found,
      (std::vector<DirectoryEntry>{
          {"Hidden.png", false}, {"Plain.png", false}, {"x.png", true}, {"皮肤 一号.png", false}}));
}

// Both a folder that does not exist and an existing folder with no match must give an empty list.
TEST(FolderSearchTest, AMissingFolderOrNoMatchGivesNothing) {
  const testing::AppFolder app;
  EXPECT_TRUE(Win32FolderSearch().Find(app.Dir() + "NoSuchFolder\\*.png").empty());
  EXPECT_TRUE(Win32FolderSearch().Find(app.Dir() + "*.nothing").empty());
}

}  // namespace
}  // namespace zentick::win32
