// SetAutoRun: the program's start-up entry, named after the exe's file name.
#include "settings/auto_run.h"

#include <gtest/gtest.h>

#include <map>

#include "fakes/settings_fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

using Values = std::map<std::string, std::string>;

class AutoRunTest : public ::testing::Test {
 protected:
  fakes::FakeDesktop desktop;
  // The desktop is declared first, so it exists when the run key is built from it.
  fakes::FakeRunKey run{desktop};
};

TEST_F(AutoRunTest, OnStoresTheQuotedPathOnceHoweverOften) {
  SetAutoRun(true, "C:\\Zentick\\Zentick.exe", run);
  SetAutoRun(true, "C:\\Zentick\\Zentick.exe", run);
  // The value is named after the exe's file name and holds the full path in quotes, so turning it
  // on twice leaves one value.
  EXPECT_EQ(run.values, (Values{{"Zentick.exe", "\"C:\\Zentick\\Zentick.exe\""}}));

  // Moved to another folder: the next on replaces the data.
  SetAutoRun(true, "D:\\Program Files\\时钟 工具\\Zentick.exe", run);
  // A path with spaces and non-ASCII text is quoted whole.
  EXPECT_EQ(run.values, (Values{{"Zentick.exe", "\"D:\\Program Files\\时钟 工具\\Zentick.exe\""}}));
}

TEST_F(AutoRunTest, OffRemovesTheValueAndIsSilentWithoutOne) {
  // Turning it off when there is no value raises no error.
  SetAutoRun(false, "C:\\Zentick\\Zentick.exe", run);
  EXPECT_TRUE(run.values.empty());
  SetAutoRun(true, "C:\\Zentick\\Zentick.exe", run);
  SetAutoRun(false, "C:\\Zentick\\Zentick.exe", run);
  EXPECT_TRUE(run.values.empty());
}

TEST_F(AutoRunTest, ARenamedExeHasAnEntryOfItsOwn) {
  SetAutoRun(true, "C:\\Zentick\\Zentick.exe", run);
  // Only the file name of the given path is removed, so the entry for Zentick.exe stays.
  SetAutoRun(false, "C:\\Zentick\\Clock.exe", run);  // removes only its own name
  EXPECT_EQ(run.values.count("Zentick.exe"), 1u);
  SetAutoRun(true, "C:\\Zentick\\Clock.exe", run);
  EXPECT_EQ(run.values, (Values{{"Zentick.exe", "\"C:\\Zentick\\Zentick.exe\""},
                                {"Clock.exe", "\"C:\\Zentick\\Clock.exe\""}}));
}

TEST_F(AutoRunTest, AKeyThatCannotBeOpenedIsReportedWhenAddingOnly) {
  run.unopenable = true;
  try {
    SetAutoRun(true, "C:\\Zentick\\Zentick.exe", run);
    FAIL() << "no error";
  } catch (const Error& e) {
    // The message names the key, not the value.
    EXPECT_STREQ(e.what(), "Failed to open key 'HKEY_CURRENT_USER\\Run'");
  }
  // Nothing to remove from a key that cannot be opened: the clock does not start with it.
  EXPECT_NO_THROW(SetAutoRun(false, "C:\\Zentick\\Zentick.exe", run));
  EXPECT_TRUE(run.values.empty());
}

TEST_F(AutoRunTest, ARefusedWriteNamesTheValue) {
  run.refused = {"Zen tick.exe"};
  try {
    SetAutoRun(true, "C:\\Zentick\\Zen tick.exe", run);
    FAIL() << "no error";
  } catch (const Error& e) {
    // The message names the value, spaces and all.
    EXPECT_STREQ(e.what(), "Failed to set data for 'Zen tick.exe'");
  }
}

TEST(ExeFileNameTest, IsTheLastPartOfThePath) {
  EXPECT_EQ(ExeFileName("C:\\Zentick\\Zentick.exe"), "Zentick.exe");
  EXPECT_EQ(ExeFileName("\\\\server\\share\\时钟.exe"), "时钟.exe");
  // Text after a drive colon counts as the name even with no backslash, and a bare name comes back
  // as it is.
  EXPECT_EQ(ExeFileName("C:Zentick.exe"), "Zentick.exe");
  EXPECT_EQ(ExeFileName("Zentick.exe"), "Zentick.exe");
}

}  // namespace
}  // namespace zentick
