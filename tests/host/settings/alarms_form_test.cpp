// The alarms dialog's model over a book of alarms held in memory: the rows it
// lists, the edit area, and every change going through the book at once.
#include "settings/alarms_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/memory_alarm_book.h"
#include "platform/error.h"

namespace zentick {
namespace {

using fakes::MemoryAlarmBook;

// Builds an alarm with every field set; the digits in days stand for weekdays, 1 for 一 through 7
// for 日, as the row cases below show.
Alarm MakeAlarm(int number, int hour, int minute, std::string days, std::string label,
                bool enabled = true) {
  Alarm a;
  a.number = number;
  a.hour = hour;
  a.minute = minute;
  a.days = std::move(days);
  a.label = std::move(label);
  a.enabled = enabled;
  // Every alarm made here has this same last ringing, so the whole-alarm comparisons after
  // ClickChange show that a change keeps it.
  a.last_rung = AlarmMinute{2025, 12, 1, 6, 0};
  return a;
}

// Labels made with this count characters, not bytes: each 长 or 铃 is three bytes in UTF-8, yet the
// cap lets exactly 64 of them through.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(AlarmRow, TimeDaysLabelAndState) {
  const struct {
    Alarm alarm;
    std::string row;
  } cases[] = {
      {MakeAlarm(1, 7, 30, "12345", "起床"), "07:30  一二三四五  起床  开"},
      {MakeAlarm(1, 0, 5, "1234567", "吃药"), "00:05  每天  吃药  开"},
      {MakeAlarm(1, 23, 59, "", "会议", false), "23:59  仅一次  会议  关"},
      {MakeAlarm(1, 12, 0, "67", ""), "12:00  六日  开"},
      {MakeAlarm(1, 9, 7, "135", "a"), "09:07  一三五  a  开"},
      {MakeAlarm(1, 6, 0, "7", Repeat("长", 64), false), "06:00  日  " + Repeat("长", 64) + "  关"},
  };
  // A row is the zero-padded time, the days, the label and 开 or 关, joined by two spaces; all seven
  // days read 每天, none reads 仅一次, and an empty label drops with its separator.
  for (const auto& c : cases) EXPECT_EQ(AlarmRow(c.alarm), c.row);
}

TEST(MissedRow, TimeMonthDayAndLabel) {
  // The year is left out, and an empty label leaves no trailing space.
  EXPECT_EQ(MissedRow({1, {2025, 12, 13, 7, 30}}, "起床"), "错过 07:30 12-13 起床");
  EXPECT_EQ(MissedRow({1, {2026, 3, 4, 23, 5}}, ""), "错过 23:05 03-04");
}

class AlarmsFormTest : public ::testing::Test {
 protected:
  AlarmsFormTest() {
    book.alarms = {MakeAlarm(1, 7, 30, "12345", "起床"), MakeAlarm(3, 22, 0, "", "睡觉", false)};
    // Missed entries name alarms by number: 3 takes its label 睡觉 from the book, while 9 names no
    // alarm, so its row has no label.
    book.missed = {{3, {2025, 12, 13, 22, 0}}, {9, {2025, 12, 14, 6, 15}}};
    form.Show();
  }
  // Runs `input`, expecting the book to raise `message` through it.
  void ExpectError(const std::function<void()>& input, const std::string& message) {
    try {
      input();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  void Fill(const std::string& hour, const std::string& minute, const std::string& label) {
    form.TypeHour(hour);
    form.TypeMinute(minute);
    form.TypeLabel(label);
  }

  MemoryAlarmBook book;
  // The book is declared first, so it is already built when the form is constructed from it.
  TFormAlarms form{book};
};

TEST_F(AlarmsFormTest, ListsTheAlarmsThenTheMissedOnesWhichCannotBeSelected) {
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.Caption, "闹钟");
  EXPECT_EQ(form.Rows.Items,
            (std::vector<std::string>{"07:30  一二三四五  起床  开", "22:00  仅一次  睡觉  关",
                                      "错过 22:00 12-13 睡觉", "错过 06:15 12-14"}));
  // Show leaves nothing selected, so Change and Delete start disabled.
  EXPECT_EQ(form.Rows.ItemIndex, -1);
  EXPECT_FALSE(form.ChangeEnabled());
  EXPECT_FALSE(form.DeleteEnabled());

  form.SelectRow(1);
  EXPECT_EQ(form.Selected()->number, 3);
  EXPECT_EQ(form.HourText, "22");
  EXPECT_EQ(form.MinuteText, "00");
  // Days "" loads as seven unchecked boxes.
  EXPECT_EQ(form.Days, (std::array<bool, 7>{}));
  EXPECT_EQ(form.Label, "睡觉");
  EXPECT_FALSE(form.Enabled);
  EXPECT_TRUE(form.ChangeEnabled());

  form.SelectRow(0);
  EXPECT_EQ(form.Days, (std::array<bool, 7>{true, true, true, true, true, false, false}));
  for (const int missed : {2, 3}) {
    form.SelectRow(missed);
    // Choosing a missed row clears the selection made just before it rather than keeping row 0.
    EXPECT_EQ(form.Rows.ItemIndex, -1);
    EXPECT_EQ(form.Selected(), nullptr);
    EXPECT_FALSE(form.ChangeEnabled() || form.DeleteEnabled());
  }
}

TEST_F(AlarmsFormTest, TheTimeBoxesTakeTwoDigitsAndStepRoundTheClock) {
  form.TypeHour("7a5");
  // Non-digits are dropped as typed; 75 is no hour, so Add stays disabled and the ClickAdd below
  // leaves the book at two alarms.
  EXPECT_EQ(form.HourText, "75");
  EXPECT_FALSE(form.AddEnabled());
  form.ClickAdd();
  EXPECT_EQ(book.alarms.size(), 2u);
  form.TypeHour("");
  EXPECT_FALSE(form.AddEnabled());
  form.TypeHour("23");
  form.TypeMinute("60");
  EXPECT_FALSE(form.TimeValid());
  form.TypeMinute("59");
  EXPECT_TRUE(form.TimeValid());
  form.StepHour(1);
  form.StepMinute(1);
  // The boxes step on their own: 59 plus one minute wraps to 00 without carrying into the hour, so
  // 23:59 becomes 00:00, not 01:00.
  EXPECT_EQ(form.HourText + ":" + form.MinuteText, "00:00");
  form.StepHour(-1);
  form.StepMinute(-1);
  EXPECT_EQ(form.HourText + ":" + form.MinuteText, "23:59");
  form.TypeLabel(Repeat("铃", 70));
  EXPECT_EQ(form.Label, Repeat("铃", 64));
}

TEST_F(AlarmsFormTest, AddWritesTheEditAreaAsANewAlarmAndSelectsIt) {
  form.SelectRow(1);  // an alarm's fields as a start
  Fill("6", "45", "跑步");
  // Box 5 is 六 and box 6 is 日, giving days "67".
  form.ToggleDay(5);
  form.ToggleDay(6);
  // Alarm 3 was off, so one toggle turns the new one on.
  form.ToggleEnabled();
  form.ClickAdd();
  ASSERT_EQ(book.alarms.size(), 3u);
  const Alarm& added = book.alarms[2];
  // Numbers 1 and 3 are in use; the new alarm gets 4, not the free 2.
  EXPECT_EQ(added.number, 4);
  EXPECT_EQ(added.hour, 6);
  EXPECT_EQ(added.minute, 45);
  EXPECT_EQ(added.days, "67");
  EXPECT_EQ(added.label, "跑步");
  EXPECT_TRUE(added.enabled);
  EXPECT_EQ(book.alarms[1], MakeAlarm(3, 22, 0, "", "睡觉", false));
  EXPECT_EQ(form.Rows.Items[2], "06:45  六日  跑步  开");
  EXPECT_EQ(form.Rows.ItemIndex, 2);
  // The new row comes after the alarms and before the two missed rows: 3 + 2 = 5.
  EXPECT_EQ(form.Rows.Items.size(), 5u);
}

TEST_F(AlarmsFormTest, ChangeWritesTheSelectedAlarmAndDeleteRemovesIt) {
  form.SelectRow(0);
  form.TypeMinute("35");
  // Unchecking 一 and checking 日 turns "12345" into "23457".
  form.ToggleDay(0);
  form.ToggleDay(6);
  form.TypeLabel("晚点起");
  form.ToggleEnabled();
  form.ClickChange();
  Alarm want = MakeAlarm(1, 7, 35, "23457", "晚点起", false);
  EXPECT_EQ(book.alarms[0], want);
  EXPECT_EQ(book.alarms[1], MakeAlarm(3, 22, 0, "", "睡觉", false));
  EXPECT_EQ(form.Rows.Items[0], "07:35  二三四五日  晚点起  关");
  EXPECT_EQ(form.Rows.ItemIndex, 0);

  form.SelectRow(1);
  form.ClickDelete();
  EXPECT_EQ(book.alarms, std::vector<Alarm>{want});
  // With alarm 3 gone, its missed entry loses the label 睡觉.
  EXPECT_EQ(form.Rows.Items, (std::vector<std::string>{"07:35  二三四五日  晚点起  关",
                                                       "错过 22:00 12-13", "错过 06:15 12-14"}));
  EXPECT_EQ(form.Rows.ItemIndex, -1);
  EXPECT_FALSE(form.DeleteEnabled());
}

TEST_F(AlarmsFormTest, ATwentyFirstAlarmIsRefusedBeforeTheBookIsAsked) {
  // The book is filled to 19 behind the form's back; Show reads it again before the twentieth add.
  for (int n = 4; book.alarms.size() < 19; ++n) book.alarms.push_back(MakeAlarm(n, 8, 0, "", ""));
  form.Show();
  Fill("9", "00", "第二十个");
  form.ClickAdd();
  ASSERT_EQ(book.alarms.size(), 20u);
  // Had the form asked the book, this message would come back instead of kTooManyAlarms.
  book.refuse = "the book was asked";
  ExpectError([&] { form.ClickAdd(); }, kTooManyAlarms);
  EXPECT_EQ(book.alarms.size(), 20u);
  // 20 alarm rows plus 2 missed rows.
  EXPECT_EQ(form.Rows.Items.size(), 22u);
}

// An error of the book leaves the list as the book holds it, here changed
// behind the dialog's back (an alarm that rang once and turned itself off).
TEST_F(AlarmsFormTest, AnErrorOfTheBookIsRaisedAndTheListReadAgain) {
  const struct {
    const char* what;
    std::function<void(TFormAlarms&)> act;
  } cases[] = {
      {"add", [](TFormAlarms& f) { f.ClickAdd(); }},
      {"change", [](TFormAlarms& f) { f.ClickChange(); }},
      {"delete", [](TFormAlarms& f) { f.ClickDelete(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    book.alarms = {MakeAlarm(1, 7, 30, "12345", "起床"), MakeAlarm(3, 22, 0, "", "睡觉")};
    // The second and third passes call Show with refuse still set from the last case, so reading
    // the book is never refused.
    form.Show();
    form.SelectRow(1);
    // Changed after selecting, so the row still shows 开 until the form reads the book again after
    // the error.
    book.alarms[1].enabled = false;
    book.refuse = "无法写入 Zentick.ini";
    ExpectError([&] { c.act(form); }, "无法写入 Zentick.ini");
    EXPECT_EQ(book.alarms.size(), 2u);
    EXPECT_EQ(form.Rows.Items[1], "22:00  仅一次  睡觉  关");
    EXPECT_EQ(form.Rows.ItemIndex, 1);  // still the one the user chose
  }
}

}  // namespace
}  // namespace zentick
