// The add-a-clock dialog on real controls: its layout at the screen's DPI and
// after a move to another, typing in the search box, Enter and Esc.
#include "win32/add_clock_dialog_host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "test_support.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/files.h"
#include "win32/folder_search.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::Errors;
using testing::PlaceInParent;
using testing::Press;
using testing::Rows;
using testing::Steps;
using testing::Type;

// A few of the system's zones, in its order; the dialog never asks for a time.
class ListedZones : public TimeZones {
 public:
  std::vector<TimeZoneName> List() override {
    return {
        {"Dateline Standard Time", "(UTC-12:00) International Date Line West"},
        {"Pacific Standard Time (Mexico)", "(UTC-08:00) Baja California"},
        {"Pacific Standard Time", "(UTC-08:00) Pacific Time (US & Canada)"},
        {"UTC", "(UTC) Coordinated Universal Time"},
        {"W. Europe Standard Time", "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
        {"China Standard Time", "(UTC+08:00) 北京，重庆，香港特别行政区，乌鲁木齐"},
        {"West Pacific Standard Time", "(UTC+10:00) Guam, Port Moresby"}};
  }
  std::optional<DateTime> LocalTime(const std::string&, const DateTime&) override {
    ADD_FAILURE() << "the dialog asked for a zone's time";
    return std::nullopt;
  }
};

class AddClockDialogTest : public ::testing::Test {
 protected:
  AddClockDialogTest() {
    shared.SkinName = "Large.png";
    owner = CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 10, 10,
                            40, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~AddClockDialogTest() override { DestroyWindow(owner); }

  // Opens the dialog and runs `act` on it once it is on the screen; without
  // steps to come, it is then closed with the close box, as Cancel.
  std::optional<ZoneClockChoice> Open(const std::optional<ZoneClockChoice>& initial,
                                      const std::function<void(HWND)>& act,
                                      bool steps_follow = false) {
    return ShowAddClockDialog(owner, form, errors, initial, [&](HWND shown) {
      dialog = shown;
      act(shown);
      if (!steps_follow) CloseLater();
    });
  }
  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  void CloseLater() { PostMessageW(dialog, WM_CLOSE, 0, 0); }

  AppFolder folder;
  Win32FileSystem files;
  Win32AnsiCodec ansi;
  SettingsFile settings{files, ansi, folder.Dir() + "Zentick.ini"};
  Shared shared{folder.Dir(), settings};
  ListedZones zones;
  Win32FolderSearch folders;
  TFormAddClock form{shared, {zones, folders}};
  Errors errors;
  HWND owner = nullptr;
  HWND dialog = nullptr;
};

// At the screen's DPI, and again after moves to a monitor of 1.5 times its
// DPI and back: the client area and every control scaled from the table, each
// control inside the client area and wide enough for its caption.
TEST_F(AddClockDialogTest, EveryControlLiesInsideTheClientAreaAtEveryDpi) {
  const int screen = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(screen, std::atoi(want));
  }
  const auto expect_layout = [&](HWND shown, int dpi) {
    SCOPED_TRACE(dpi);
    RECT client{};
    GetClientRect(shown, &client);
    EXPECT_EQ(client.right, ScaleBy(dpi, kAddClockClient.width));
    EXPECT_EQ(client.bottom, ScaleBy(dpi, kAddClockClient.height));
    for (const AddClockControlSpec& spec : kAddClockControls) {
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
      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof(font), &font);
      EXPECT_EQ(font.lfHeight, -ScaleBy(dpi, SpecOf(spec.font).height));
      EXPECT_STREQ(font.lfFaceName, SpecOf(spec.font).face);
    }
  };
  Open(std::nullopt, [&](HWND shown) {
    EXPECT_EQ(TextOf(shown), L"添加时区时钟");
    EXPECT_EQ(GetWindow(shown, GW_OWNER), owner);
    EXPECT_EQ(GetFocus(), Item(kIdAddSearch));      // typing searches at once
    EXPECT_FALSE(IsWindowEnabled(Item(kIdAddOk)));  // no zone chosen yet
    EXPECT_EQ(Rows(Item(kIdAddZones)).size(), 7u);
    // The shipped skins, their masters left out; the main clock's chosen.
    EXPECT_EQ(SendMessageW(Item(kIdAddSkin), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(TextOf(Item(kIdAddSkin)), L"Large.png");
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
    EXPECT_EQ(Rows(Item(kIdAddZones)).size(), 7u);  // what it shows stays
    EXPECT_EQ(TextOf(Item(kIdAddSkin)), L"Large.png");
  });
  EXPECT_TRUE(errors.shown.empty()) << errors.shown.front();
}

// "pac" typed key by key leaves the three zones it finds, the first chosen;
// Down moves to the next; a label typed over the city and the next skin
// chosen with the keyboard, Enter gives them.
TEST_F(AddClockDialogTest, TypingFiltersAtOnceAndEnterGivesTheChosenZone) {
  std::vector<std::wstring> found;
  std::wstring label_found, label_down;
  LRESULT row_found = -2, row_down = -2;
  BOOL ok_found = FALSE;
  BOOL owner_enabled = TRUE;
  std::string next_skin;
  Steps steps({[&] {
                 owner_enabled = IsWindowEnabled(owner);
                 found = Rows(Item(kIdAddZones));
                 row_found = SendMessageW(Item(kIdAddZones), LB_GETCURSEL, 0, 0);
                 label_found = TextOf(Item(kIdAddLabel));
                 ok_found = IsWindowEnabled(Item(kIdAddOk));
                 Press(Item(kIdAddSearch), VK_DOWN);
               },
               [&] {
                 row_down = SendMessageW(Item(kIdAddZones), LB_GETCURSEL, 0, 0);
                 label_down = TextOf(Item(kIdAddLabel));
                 SendMessageW(Item(kIdAddLabel), EM_SETSEL, 0, -1);
                 Type(Item(kIdAddLabel), L"Home");
                 HWND skins = Item(kIdAddSkin);
                 const auto next = SendMessageW(skins, CB_GETCURSEL, 0, 0) + 1;
                 std::wstring name(
                     static_cast<std::size_t>(SendMessageW(skins, CB_GETLBTEXTLEN, next, 0)),
                     L'\0');
                 SendMessageW(skins, CB_GETLBTEXT, next, reinterpret_cast<LPARAM>(name.data()));
                 next_skin = Narrow(name);
                 Press(skins, VK_DOWN);
                 Press(Item(kIdAddSearch), VK_RETURN);
               },
               [&] { CloseLater(); }});  // only if Enter did not close it
  const auto result = Open(
      std::nullopt, [&](HWND) { Type(Item(kIdAddSearch), L"pac"); }, true);
  EXPECT_FALSE(owner_enabled);  // while it was open
  EXPECT_EQ(found, (std::vector<std::wstring>{L"(UTC-08:00) Baja California",
                                              L"(UTC-08:00) Pacific Time (US & Canada)",
                                              L"(UTC+10:00) Guam, Port Moresby"}));
  EXPECT_EQ(row_found, 0);
  EXPECT_EQ(label_found, L"Baja California");
  EXPECT_TRUE(ok_found);
  EXPECT_EQ(row_down, 1);
  EXPECT_EQ(label_down, L"Pacific Time");
  EXPECT_NE(next_skin, "");
  EXPECT_EQ(result, (ZoneClockChoice{"Pacific Standard Time", "Home", next_skin}));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(errors.shown.empty()) << errors.shown.front();
}

// Opened to change a clock it shows that clock's choice; asked again while
// open it opens no second one; Esc closes it and gives nothing.
TEST_F(AddClockDialogTest, OpenedFilledItShowsTheClockAndEscGivesNothing) {
  std::optional<ZoneClockChoice> again{ZoneClockChoice{}};
  bool second_shown = false, open_after_again = false, open_after_esc = false;
  Steps steps({[&] {
                 again = ShowAddClockDialog(owner, form, errors, std::nullopt, [&](HWND second) {
                   second_shown = true;
                   PostMessageW(second, WM_CLOSE, 0, 0);
                 });
                 open_after_again = IsWindowVisible(dialog);
                 Press(Item(kIdAddLabel), VK_ESCAPE);
               },
               [&] {
                 open_after_esc = IsWindowVisible(dialog);
                 CloseLater();
               }});
  const auto result = Open(
      ZoneClockChoice{"China Standard Time", "Home", "Ring.png"},
      [&](HWND shown) {
        EXPECT_EQ(TextOf(shown), L"更改时区");
        HWND zones_list = Item(kIdAddZones);
        const auto row = SendMessageW(zones_list, LB_GETCURSEL, 0, 0);
        ASSERT_EQ(row, 5);
        EXPECT_EQ(Rows(zones_list)[5], L"(UTC+08:00) 北京，重庆，香港特别行政区，乌鲁木齐");
        EXPECT_EQ(TextOf(Item(kIdAddLabel)), L"Home");
        EXPECT_EQ(TextOf(Item(kIdAddSkin)), L"Ring.png");
        EXPECT_TRUE(IsWindowEnabled(Item(kIdAddOk)));
      },
      true);
  EXPECT_FALSE(second_shown);
  EXPECT_FALSE(again);
  EXPECT_TRUE(open_after_again);
  EXPECT_FALSE(open_after_esc);
  EXPECT_FALSE(result);
  EXPECT_TRUE(errors.shown.empty()) << errors.shown.front();
}

// Enter presses Cancel while it has the focus, and OK from anywhere else; a
// double click on a zone chooses it too.
TEST_F(AddClockDialogTest, EnterPressesTheFocusedCancelElseOkAndADoubleClickChooses) {
  const ZoneClockChoice clock{"W. Europe Standard Time", "Home", "Ring.png"};
  const auto enter_on = [&](int id) {
    return [this, id] {
      SetFocus(Item(id));
      Press(Item(id), VK_RETURN);
    };
  };
  const struct {
    const char* how;
    std::function<void()> act;
    bool chooses;
  } cases[] = {
      {"Enter on Cancel", enter_on(kIdAddCancel), false},
      {"Enter on the label", enter_on(kIdAddLabel), true},
      {"Enter on the list", enter_on(kIdAddZones), true},
      {"a double click on the zone chosen",
       [this] {
         HWND list = Item(kIdAddZones);
         RECT row{};
         SendMessageW(list, LB_GETITEMRECT, SendMessageW(list, LB_GETCURSEL, 0, 0),
                      reinterpret_cast<LPARAM>(&row));
         const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
         for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
           PostMessageW(list, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
         }
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Steps steps({c.act, [&] { CloseLater(); }});  // only if it did not close
    const auto result = Open(
        clock, [](HWND) {}, true);
    EXPECT_EQ(result, c.chooses ? std::optional(clock) : std::nullopt);
  }
}

}  // namespace
}  // namespace zentick::win32
