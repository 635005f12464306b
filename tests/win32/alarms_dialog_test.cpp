// The alarms dialog on real controls over a book in memory: its layout at the
// screen's DPI and after a move to another, an alarm added, changed and
// deleted as a user would, the book's error shown, and Esc.
#include "win32/alarms_dialog_host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "tests/host/fakes/memory_alarm_book.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::Errors;
using testing::PlaceInParent;
using testing::Press;
using testing::Rows;
using testing::Steps;
using testing::Type;

Alarm MakeAlarm(int number, int hour, int minute, std::string days, std::string label) {
  Alarm a;
  a.number = number;
  a.hour = hour;
  a.minute = minute;
  a.days = std::move(days);
  a.label = std::move(label);
  return a;
}

void Click(HWND control) { PostMessageW(control, BM_CLICK, 0, 0); }

// A click on a row of the list, as the mouse gives it.
void ClickRow(HWND list, int row) {
  RECT r{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2);
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
}

// Replaces an edit box's text by typing over it.
void TypeOver(HWND edit, const std::wstring& text) {
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type(edit, text);
}

class AlarmsDialogTest : public ::testing::Test {
 protected:
  AlarmsDialogTest() {
    book.alarms = {MakeAlarm(1, 7, 30, "12345", "起床"), MakeAlarm(2, 22, 0, "", "睡觉")};
    book.missed = {{2, {2025, 12, 13, 22, 0}}};
    owner = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 10, 10,
                            40, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~AlarmsDialogTest() override { DestroyWindow(owner); }

  // Opens the dialog and runs `steps` on it, one a tick; if the last leaves
  // it open, the close box closes it.
  void Open(
      std::vector<std::function<void()>> steps,
      const std::function<void(HWND)>& act = [](HWND) {}) {
    steps.push_back([this] { PostMessageW(dialog, WM_CLOSE, 0, 0); });
    Steps run(std::move(steps));
    ShowAlarmsDialog(owner, form, errors, [&](HWND shown) {
      dialog = shown;
      act(shown);
    });
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }

  fakes::MemoryAlarmBook book;
  TFormAlarms form{book};
  Errors errors;
  HWND owner = nullptr;
  HWND dialog = nullptr;
};

// At the screen's DPI, and again after moves to a monitor of 1.5 times its
// DPI and back: the client area and every control scaled from the table, each
// inside the client area and wide enough for its caption.
TEST_F(AlarmsDialogTest, EveryControlLiesInsideTheClientAreaAtEveryDpi) {
  const int screen = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(screen, std::atoi(want));
  }
  const auto expect_layout = [&](HWND shown, int dpi) {
    SCOPED_TRACE(dpi);
    RECT client{};
    GetClientRect(shown, &client);
    EXPECT_EQ(client.right, ScaleBy(dpi, kAlarmsClient.width));
    EXPECT_EQ(client.bottom, ScaleBy(dpi, kAlarmsClient.height));
    for (const AlarmsControlSpec& spec : kAlarmsControls) {
      SCOPED_TRACE(spec.id);
      HWND h = Item(spec.id);
      ASSERT_TRUE(h);
      const RECT r = PlaceInParent(h);
      const Rect want = ScaledPlace(spec.place, dpi);
      EXPECT_EQ(r.left, want.left);
      EXPECT_EQ(r.top, want.top);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
          << "at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " in "
          << client.right << "x" << client.bottom;
      EXPECT_LE(CaptionWidth(h, spec.caption, dpi), r.right - r.left) << Narrow(spec.caption);
      if (spec.font == DialogFont::kNone) continue;
      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof(font), &font);
      EXPECT_EQ(font.lfHeight, -ScaleBy(dpi, SpecOf(spec.font).height));
      EXPECT_STREQ(font.lfFaceName, SpecOf(spec.font).face);
    }
  };
  Open({}, [&](HWND shown) {
    EXPECT_EQ(TextOf(shown), L"闹钟");
    EXPECT_EQ(GetWindow(shown, GW_OWNER), owner);
    EXPECT_EQ(Rows(Item(kIdAlarmList)),
              (std::vector<std::wstring>{L"07:30  一二三四五  起床  开", L"22:00  仅一次  睡觉  开",
                                         L"错过 22:00 12-13 睡觉"}));
    EXPECT_FALSE(IsWindowEnabled(Item(kIdAlarmChange)));  // nothing selected yet
    expect_layout(shown, screen);
    int now = screen;
    for (const int to : {screen * 3 / 2, screen}) {
      RECT r{};
      GetWindowRect(shown, &r);
      RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, to, now),
                     r.top + MulDiv(r.bottom - r.top, to, now)};
      SendMessageW(shown, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
      expect_layout(shown, to);
      now = to;
    }
    EXPECT_EQ(Rows(Item(kIdAlarmList)).size(), 3u);  // what it shows stays
  });
  EXPECT_TRUE(errors.shown.empty()) << errors.shown.front();
}

// The time typed and stepped with the Up key, a day and a label, 添加: the
// book has the alarm and the list shows it.
TEST_F(AlarmsDialogTest, AnAlarmTypedAndAddedReachesTheBook) {
  std::wstring hour_after_up;
  std::vector<std::wstring> rows;
  Open({[&] {
          TypeOver(Item(kIdAlarmHour), L"5");
          Press(Item(kIdAlarmHour), VK_UP);
        },
        [&] {
          hour_after_up = TextOf(Item(kIdAlarmHour));
          TypeOver(Item(kIdAlarmMinute), L"45");
          Click(Item(kIdAlarmDay1 + 5));
          TypeOver(Item(kIdAlarmLabel), L"跑步");
          Click(Item(kIdAlarmAdd));
        },
        [&] { rows = Rows(Item(kIdAlarmList)); }});
  EXPECT_EQ(hour_after_up, L"06");
  ASSERT_EQ(book.alarms.size(), 3u);
  Alarm want = MakeAlarm(3, 6, 45, "6", "跑步");
  EXPECT_EQ(book.alarms[2], want);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], L"06:45  六  跑步  开");
  EXPECT_TRUE(errors.shown.empty()) << errors.shown.front();
}

// A row clicked fills the edit area; 修改 writes it into that alarm; a second
// 修改 the book refuses is shown, and the list read again; 删除 removes one.
TEST_F(AlarmsDialogTest, OneChangedOneRefusedAndOneDeletedThroughTheBook) {
  std::wstring label_shown, row_after_error;
  Open({[&] { ClickRow(Item(kIdAlarmList), 1); },
        [&] {
          label_shown = TextOf(Item(kIdAlarmLabel));
          TypeOver(Item(kIdAlarmLabel), L"早睡");
          Click(Item(kIdAlarmEnabled));
          Click(Item(kIdAlarmChange));
        },
        [&] {
          book.alarms[1].label = "改过";  // the book's own change, not yet listed
          book.refuse = "无法写入 Zentick.ini";
          Click(Item(kIdAlarmChange));
        },
        [&] {
          row_after_error = Rows(Item(kIdAlarmList))[1];
          ClickRow(Item(kIdAlarmList), 0);
        },
        [&] { Click(Item(kIdAlarmDelete)); }});
  EXPECT_EQ(label_shown, L"睡觉");
  Alarm changed = MakeAlarm(2, 22, 0, "", "改过");
  changed.enabled = false;
  EXPECT_EQ(book.alarms, std::vector<Alarm>{changed});
  EXPECT_EQ(errors.shown, std::vector<std::string>{"无法写入 Zentick.ini"});
  EXPECT_EQ(row_after_error, L"22:00  仅一次  改过  关");
}

TEST_F(AlarmsDialogTest, EscClosesIt) {
  bool open_after_esc = false;
  Open({[&] { Press(Item(kIdAlarmLabel), VK_ESCAPE); },
        [&] { open_after_esc = true; }});  // runs only while it is open
  EXPECT_FALSE(open_after_esc);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace zentick::win32
