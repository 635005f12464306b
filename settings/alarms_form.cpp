/*
 * Implements the alarms dialog's model. Rows are built from the book's alarms and then its missed
 * ones; alarms_ holds the alarms in the same order, so row i below alarms_.size() is alarms_[i]
 * and any later row is a missed one. The time boxes hold at most two digits each. Every add,
 * change and delete goes through Write, which reads the book again afterwards, whether the book
 * accepted the change or threw.
 */
#include "settings/alarms_form.h"

#include <algorithm>
#include <cstdio>

#include "app/utf.h"
#include "platform/error.h"

namespace zentick {
namespace {

// Pads to two digits: 7 gives "07", and 12 stays "12".
std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02d", n);
  return text;
}

// Days are digits '1' for Monday to '7' for Sunday, and the names follow the string's order. For
// example "135" gives 一三五. Any character outside 1..7 is skipped.
std::string DaysText(const std::string& days) {
  if (days.empty()) return "仅一次";
  if (days == "1234567") return "每天";
  std::string text;
  for (char d : days) {
    if (d >= '1' && d <= '7') text += kWeekdayNames[static_cast<std::size_t>(d - '1')];
  }
  return text;
}

// Keeps only the first two digits and drops everything else: "1a23" gives "12", and "ab" gives "".
std::string OnlyDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9' && digits.size() < 2) digits += c;
  }
  return digits;
}

// The number two boxes' digits make, or -1 for none.
int ValueOf(const std::string& digits) { return digits.empty() ? -1 : std::stoi(digits); }

// An empty box counts as 0, and a value above the range first wraps. Adding count keeps a step
// down from zero positive. For example "00" with delta -1 and count 24 gives (0 - 1 + 24) % 24 =
// 23, so "23". "75" minutes with delta +1 gives 75 % 60 + 1 = 16.
std::string Stepped(const std::string& text, int delta, int count) {
  const int value = std::max(ValueOf(text), 0) % count;
  return TwoDigits((value + delta % count + count) % count);
}

}  // namespace

// Fields are separated by two blanks. The label and its blanks are left out when the label is
// empty.
std::string AlarmRow(const Alarm& alarm) {
  std::string row =
      TwoDigits(alarm.hour) + ":" + TwoDigits(alarm.minute) + "  " + DaysText(alarm.days) + "  ";
  if (!alarm.label.empty()) row += alarm.label + "  ";
  return row + (alarm.enabled ? "开" : "关");
}

// The time is followed by the due month and day, as month-day.
std::string MissedRow(const MissedAlarm& missed, const std::string& label) {
  const AlarmMinute& due = missed.due;
  std::string row = "错过 " + TwoDigits(due.hour) + ":" + TwoDigits(due.minute) + " " +
                    TwoDigits(due.month) + "-" + TwoDigits(due.day);
  return label.empty() ? row : row + " " + label;
}

TFormAlarms::TFormAlarms(AlarmBook& book) : book_(book) {}

// Missed rows lie past alarms_, so they give nullptr, as does -1.
const Alarm* TFormAlarms::Selected() const {
  const int row = Rows.ItemIndex;
  return row >= 0 && row < static_cast<int>(alarms_.size())
             ? &alarms_[static_cast<std::size_t>(row)]
             : nullptr;
}

// An empty box reads as -1 and so fails the range check.
bool TFormAlarms::TimeValid() const {
  const int hour = ValueOf(HourText), minute = ValueOf(MinuteText);
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// The edit area is filled with a default alarm before the book is read; Reload never touches the
// edit area.
void TFormAlarms::Show() {
  Fill(Alarm{});
  Label.clear();
  Visible = true;
  Reload(0);
}

// ItemIndex is cleared first, so a `select` that matches no alarm number leaves nothing selected.
// A missed row takes its label from the alarm with the same number, or none when that alarm is
// gone.
void TFormAlarms::Reload(int select) {
  Rows.ItemIndex = -1;
  Rows.Items.clear();
  alarms_ = book_.List();
  for (const Alarm& alarm : alarms_) {
    if (alarm.number == select) Rows.ItemIndex = static_cast<int>(Rows.Items.size());
    Rows.Items.push_back(AlarmRow(alarm));
  }
  for (const MissedAlarm& missed : book_.Missed()) {
    const auto alarm = std::find_if(alarms_.begin(), alarms_.end(),
                                    [&](const Alarm& a) { return a.number == missed.number; });
    Rows.Items.push_back(MissedRow(missed, alarm == alarms_.end() ? "" : alarm->label));
  }
}

template <typename Change>
void TFormAlarms::Write(Change&& change) {
  // The default is the current selection's number, or 0 when none is selected. After a throw the
  // list is reloaded with that same alarm selected. On success, change() returns the number to
  // select.
  int select = Selected() ? Selected()->number : 0;
  try {
    select = change();
  } catch (...) {
    // What the book holds now, whatever part of the change it took.
    Reload(select);
    throw;
  }
  Reload(select);
}

// An index past the alarms (a missed row) or a negative one becomes -1. Only an alarm's row fills
// the edit area.
void TFormAlarms::SelectRow(int index) {
  Rows.ItemIndex = index >= 0 && index < static_cast<int>(alarms_.size()) ? index : -1;
  if (const Alarm* alarm = Selected()) Fill(*alarm);
}

void TFormAlarms::Fill(const Alarm& alarm) {
  HourText = TwoDigits(alarm.hour);
  MinuteText = TwoDigits(alarm.minute);
  Days.fill(false);
  for (char d : alarm.days) {
    if (d >= '1' && d <= '7') Days[static_cast<std::size_t>(d - '1')] = true;
  }
  Label = alarm.label;
  Enabled = alarm.enabled;
}

// This is the inverse of Fill. The days are collected Monday first, so Monday and Wednesday
// checked give "13". The number and last_rung keep their defaults.
Alarm TFormAlarms::Edited() const {
  Alarm alarm;
  alarm.hour = ValueOf(HourText);
  alarm.minute = ValueOf(MinuteText);
  for (std::size_t d = 0; d < Days.size(); ++d) {
    if (Days[d]) alarm.days += static_cast<char>('1' + d);
  }
  alarm.label = Label;
  alarm.enabled = Enabled;
  return alarm;
}

void TFormAlarms::TypeHour(const std::string& text) { HourText = OnlyDigits(text); }
void TFormAlarms::TypeMinute(const std::string& text) { MinuteText = OnlyDigits(text); }
void TFormAlarms::StepHour(int delta) { HourText = Stepped(HourText, delta, 24); }
void TFormAlarms::StepMinute(int delta) { MinuteText = Stepped(MinuteText, delta, 60); }

void TFormAlarms::ToggleDay(int day) {
  if (day >= 0 && day < static_cast<int>(Days.size())) {
    Days[static_cast<std::size_t>(day)] = !Days[static_cast<std::size_t>(day)];
  }
}

void TFormAlarms::TypeLabel(const std::string& text) {
  // The label is cut to the prefix that Utf8PrefixBytes measures for kMaxAlarmLabel characters.
  Label = text.substr(0, Utf8PrefixBytes(text, kMaxAlarmLabel));
}

void TFormAlarms::ClickAdd() {
  if (!AddEnabled()) return;
  // The count checked is of alarms_ as last read, and it is checked before the book is called.
  if (alarms_.size() >= static_cast<std::size_t>(kMaxAlarms)) throw Error(kTooManyAlarms);
  Write([this] { return book_.Add(Edited()); });
}

void TFormAlarms::ClickChange() {
  if (!ChangeEnabled()) return;
  Alarm changed = Edited();
  // The number tells the book which alarm this is. Copying last_rung keeps its record of the last
  // ring through the edit.
  changed.number = Selected()->number;
  changed.last_rung = Selected()->last_rung;
  Write([this, &changed] {
    book_.Change(changed);
    return changed.number;
  });
}

void TFormAlarms::ClickDelete() {
  if (!DeleteEnabled()) return;
  // The number is read before the book changes. Returning 0 leaves no alarm selected unless some
  // alarm is numbered 0.
  const int number = Selected()->number;
  Write([this, number] {
    book_.Remove(number);
    return 0;
  });
}

}  // namespace zentick
