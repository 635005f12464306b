// The bounded read on the real file system: the cap to the byte, and missing
// told from unreadable and from too large, in folders named in any script.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr std::size_t kCap = 100000;

TEST(BoundedReadTest, ReadsUpToTheCapAndTellsWhyItDidNot) {
  const testing::AppFolder app;
  const std::string dir = app.Dir() + "Voices\\男声 二号\\";
  ASSERT_TRUE(CreateDirectoryW(Widen(app.Dir() + "Voices").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(Widen(dir).c_str(), nullptr));
  Win32FileSystem fs;
  std::string at_cap(kCap, 'a');
  at_cap[kCap - 1] = 'z';
  ASSERT_TRUE(fs.ReplaceAll(dir + "时间.wav", at_cap));
  ASSERT_TRUE(fs.ReplaceAll(dir + "over.wav", at_cap + "!"));
  ASSERT_TRUE(fs.ReplaceAll(dir + "empty.wav", ""));
  ASSERT_TRUE(CreateDirectoryW(Widen(dir + "folder.wav").c_str(), nullptr));

  BoundedRead read = fs.ReadUpTo(dir + "时间.wav", kCap);
  EXPECT_EQ(read.status, ReadStatus::kRead);
  EXPECT_EQ(read.bytes, at_cap);
  read = fs.ReadUpTo(dir + "empty.wav", kCap);
  EXPECT_EQ(read.status, ReadStatus::kRead);
  EXPECT_EQ(read.bytes, "");

  EXPECT_EQ(fs.ReadUpTo(dir + "over.wav", kCap).status, ReadStatus::kTooLarge);
  EXPECT_EQ(fs.ReadUpTo(dir + "时间.wav", kCap - 1).status, ReadStatus::kTooLarge);
  EXPECT_EQ(fs.ReadUpTo(dir + "over.wav", kCap + 1).bytes, at_cap + "!");

  EXPECT_EQ(fs.ReadUpTo(dir + "none.wav", kCap).status, ReadStatus::kMissing);
  EXPECT_EQ(fs.ReadUpTo(app.Dir() + "Voices\\无此包\\T0.wav", kCap).status, ReadStatus::kMissing);
  EXPECT_EQ(fs.ReadUpTo(dir + "folder.wav", kCap).status, ReadStatus::kUnreadable);

  // Held by a program that lets nobody else read it.
  OwnedFile held(CreateFileW(Widen(dir + "时间.wav").c_str(), GENERIC_READ, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held);
  EXPECT_EQ(fs.ReadUpTo(dir + "时间.wav", kCap).status, ReadStatus::kUnreadable);
}

}  // namespace
}  // namespace zentick::win32
