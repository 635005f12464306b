// The alarms dialog as a presentation model over the book of alarms: the list
// of alarms and of the ones missed, the edit area of the alarm selected (or of
// a new one), and the buttons that add, change and delete one.
//
// The host's contract is the settings dialog's: input comes in through the
// input methods; after every call, and after every error, the host mirrors
// every public field onto its controls (without firing input back, or
// harmlessly) and hides the window once `Visible` is false. A change goes to
// the book at once; an Error the book raises leaves the method after the list
// has been read again from the book, for the host to show.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "settings/form_setting.h"

namespace zentick {

inline constexpr const char* kAlarmsCaption = "闹钟";
// In characters; the ringing window shows it on one line.
inline constexpr std::size_t kMaxAlarmLabel = 64;
inline constexpr const char* kTooManyAlarms = "最多只能设置 20 个闹钟。";
// Monday first, as the days of an alarm are numbered.
inline constexpr std::array<const char*, 7> kWeekdayNames{"一", "二", "三", "四", "五", "六", "日"};

// A row of the list: "07:30  一二三四五  起床  开".
std::string AlarmRow(const Alarm& alarm);
// A missed one's row: "错过 07:30 12-13 起床", with the label of its alarm
// (empty when that alarm is gone).
std::string MissedRow(const MissedAlarm& missed, const std::string& label);

class TFormAlarms {
 public:
  explicit TFormAlarms(AlarmBook& book);

  // ---- Input from the host ----
  // Reads the book and opens with nothing selected and a new alarm's edit area.
  void Show();
  // A row clicked or reached with the keyboard: an alarm's fills the edit
  // area; a missed one's, or -1, selects nothing and leaves the area as it is.
  void SelectRow(int index);
  // The time's two boxes as the user typed them: digits only, two at most.
  void TypeHour(const std::string& text);
  void TypeMinute(const std::string& text);
  // Their arrows: a step up (+1) or down (-1), round the clock.
  void StepHour(int delta);
  void StepMinute(int delta);
  void ToggleDay(int day);  // 0 for Monday to 6 for Sunday
  void TypeLabel(const std::string& text);
  void ToggleEnabled() { Enabled = !Enabled; }
  // 添加: the edit area as a new alarm, refused with an Error past kMaxAlarms.
  void ClickAdd();
  // 修改: the edit area written into the selected alarm.
  void ClickChange();
  // 删除: the selected alarm removed.
  void ClickDelete();
  void ClickClose() { Visible = false; }
  void KeyEscape() { ClickClose(); }
  void CloseBox() { ClickClose(); }

  // ---- State the host mirrors ----
  bool Visible = false;
  std::string Caption = kAlarmsCaption;
  ListBoxState Rows;  // the alarms in the book's order, then the missed ones
  std::string HourText = "07";
  std::string MinuteText = "00";
  std::array<bool, 7> Days{};  // none: once
  std::string Label;
  bool Enabled = true;

  // Whether the two boxes hold a time of day.
  bool TimeValid() const;
  bool AddEnabled() const { return TimeValid(); }
  bool ChangeEnabled() const { return Selected() != nullptr && TimeValid(); }
  bool DeleteEnabled() const { return Selected() != nullptr; }
  // The alarm of the selected row, if it is one.
  const Alarm* Selected() const;

 private:
  // The book's alarms and missed ones read again, the alarm numbered
  // `select` selected if it is there.
  void Reload(int select);
  // Runs a change of the book; after an error the list is read again.
  template <typename Change>
  void Write(Change&& change);
  void Fill(const Alarm& alarm);
  Alarm Edited() const;

  AlarmBook& book_;
  std::vector<Alarm> alarms_;  // the first rows of Rows
};

}  // namespace zentick
