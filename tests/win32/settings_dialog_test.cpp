// The settings dialog on real common controls: its controls where the design
// puts them, its keyboard, and OK storing into the file and the registry.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "test_support.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/program.h"
#include "win32/program_parts.h"
#include "win32/registry.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

using testing::AppFolder;
using testing::ColourDistance;
using testing::kSettleMs;
using testing::Pixels;
using testing::Pump;
using testing::WaitForScreen;

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

// A control's place within its parent's client area.
RECT PlaceInParent(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The width a control's caption needs: its text in the control's font (trailing
// blanks show nothing), and for a check box or radio button the box before it.
int CaptionNeeds(HWND h) {
  std::wstring text = TextOf(h);
  text.erase(text.find_last_not_of(L' ') + 1);
  HDC dc = GetDC(h);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  int zero = 0;
  GetCharWidthW(dc, L'0', L'0', &zero);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const LONG type = style & BS_TYPEMASK;
  const bool glyph = ClassOf(h) == L"Button" && type != BS_GROUPBOX && type != BS_PUSHBUTTON &&
                     type != BS_DEFPUSHBUTTON && !(style & BS_PUSHLIKE);
  // Where the button starts the text: its box, 13 pixels at 96 DPI (SM_CXMENUCHECK is
  // a pixel less above 96), then half a digit's width and one more pixel.
  return extent.cx + (glyph ? ScaleBy(ScreenDpi(), 13) + zero / 2 + 1 : 0);
}

LOGFONTW FontOf(HWND h) {
  LOGFONTW lf{};
  auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  if (font) GetObjectW(font, sizeof(lf), &lf);
  return lf;
}

std::optional<std::wstring> RunValue(const std::string& name) {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_READ, &raw) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const OwnedKey key(raw);
  wchar_t data[1024] = {};
  DWORD bytes = sizeof(data) - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), Widen(name).c_str(), nullptr, nullptr,
                       reinterpret_cast<BYTE*>(data), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(data);
}

// Runs each step on the dialog's own loop, a beat apart, as a user's input
// arrives: a key posted to a control goes through the modal loop's dialog
// keys before the next step looks.
class Steps {
 public:
  Steps(TimerWindowHost& timers, std::vector<std::function<void()>> steps)
      : steps_(std::move(steps)), timer_(timers) {
    timer_.SetHandler([this] {
      if (next_ < steps_.size()) steps_[next_++]();
      if (next_ == steps_.size()) timer_.SetEnabled(false);
    });
    timer_.SetInterval(300);
  }
  void Start() { timer_.SetEnabled(true); }
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  Win32Timer timer_;
};

void Type(HWND control, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(control, WM_CHAR, c, 1);
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  void Start(const std::string& exe = "") {
    program = std::make_unique<Program>(exe.empty() ? folder.Exe() : exe);
    parts().report.intercept = [this](const std::string& m) { errors.push_back(m); };
    program->Start();
    program->ShowFace();
    Pump(50);
  }
  Program::Parts& parts() { return program->parts(); }
  SettingsDialogHost& host() { return parts().settings_host; }
  HWND Item(int id) { return host().Control(id); }
  // Opens the dialog from the face's menu and runs `act` on it once it is
  // on the screen; a dialog still open after `act` is closed with the close box.
  void WithDialog(const std::function<void(HWND)>& act, bool close_after = true) {
    host().on_shown = [&](HWND dialog) {
      act(dialog);
      if (close_after && IsWindowVisible(dialog)) PostMessageW(dialog, WM_CLOSE, 0, 0);
    };
    parts().face.RunCommand(kCmdSettings);
    host().on_shown = nullptr;
  }
  void Click(int id) { SendMessageW(Item(id), BM_CLICK, 0, 0); }
  // Every control of a page lies inside it (but Button1, which the design
  // hides below it).
  void ExpectEveryControlInsideItsPage() {
    for (int page : kPageIds) {
      RECT bounds{};
      GetClientRect(Item(page), &bounds);
      for (HWND c = GetWindow(Item(page), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == kIdButton1) continue;
        const RECT r = PlaceInParent(c);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= bounds.right &&
                    r.bottom <= bounds.bottom)
            << "control " << GetDlgCtrlID(c) << " at " << r.left << "," << r.top << "-" << r.right
            << "," << r.bottom << " on page " << page << " of " << bounds.right << "x"
            << bounds.bottom;
      }
    }
  }
  // A click of the mouse on the control, as the user makes it.
  void MouseClick(int id) {
    PostMessageW(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(Item(id), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  }
  void ShowPage(int node) {
    HWND tv = Item(kIdTV);
    HTREEITEM item = TreeView_GetRoot(tv);
    for (int i = 0; i < node; ++i) item = TreeView_GetNextSibling(tv, item);
    TreeView_SelectItem(tv, item);
  }

  AppFolder folder;
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};

// Every control where the table puts it, scaled to the screen: its parent,
// class, caption, place and font; wider than its design only where its
// caption needs it.
TEST_F(SettingsDialogTest, ControlsStandWhereTheTableScalesThem) {
  Start();
  const int dpi = ScreenDpi();
  WithDialog([&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), L"设置");
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, ScaleBy(dpi, kSettingsClient.width));
    EXPECT_EQ(client.bottom, ScaleBy(dpi, kSettingsClient.height));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), program->Application());

    for (const ControlSpec& spec : kSettingsControls) {
      SCOPED_TRACE(spec.id);
      HWND h = Item(spec.id);
      ASSERT_TRUE(h);
      EXPECT_EQ(GetDlgCtrlID(h), spec.id);
      EXPECT_EQ(GetParent(h), spec.parent ? Item(spec.parent) : dialog);
      EXPECT_EQ(_wcsicmp(ClassOf(h).c_str(), spec.cls), 0) << Narrow(ClassOf(h));
      if (spec.caption) {
        EXPECT_EQ(TextOf(h), spec.caption);
      }
      if (spec.id != kIdSpinButtons) {  // its edit box places it
        const Rect want = ScaledPlace(spec.place, dpi);
        RECT r = PlaceInParent(h);
        // The up-down arrows take the right end of their edit box's place,
        // as the system lays them out.
        if (spec.id == kIdSpinEdit) r.right = want.right;
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        EXPECT_EQ(r.bottom, want.bottom);
        EXPECT_GE(r.right, want.right);
        if (r.right > want.right) {
          EXPECT_GT(CaptionNeeds(h), want.Width()) << "wider than its caption needs";
        }
      }
      if (spec.font != DialogFont::kNone) {
        const FontSpec font = SpecOf(spec.font);
        const LOGFONTW lf = FontOf(h);
        EXPECT_STREQ(lf.lfFaceName, font.face);
        EXPECT_EQ(lf.lfHeight, -ScaleBy(dpi, font.height));
        EXPECT_EQ(lf.lfWeight, font.weight);
      }
    }
    HWND track = Item(kIdTrack);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 255);
    EXPECT_EQ(SendMessageW(track, TBM_GETLINESIZE, 0, 0), 5);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 255);  // no file: 255 stored by default
    int low = 0, high = 0;
    SendMessageW(Item(kIdSpinButtons), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 60);
    EXPECT_EQ(TextOf(Item(kIdSpinEdit)), L"20");
    EXPECT_EQ(SendMessageW(Item(kIdLB), LB_GETCOUNT, 0, 0), 4);  // the four shipped skins
    EXPECT_EQ(SendMessageW(Item(kIdLB), LB_GETITEMHEIGHT, 0, 0), ScaleBy(dpi, 13));
    // The first opening shows the page of the first node.
    EXPECT_TRUE(IsWindowVisible(Item(kIdPage2)));
    EXPECT_FALSE(IsWindowVisible(Item(kIdPage0)));
  });
}

// Whatever the screen's DPI, the whole layout scales, and every control of a
// page lies inside its page (but Button1, which the design hides below it).
TEST_F(SettingsDialogTest, TheLayoutScalesWithTheScreenAndNothingLeavesItsPage) {
  Start();
  const int dpi = ScreenDpi();
  if (const char* want = std::getenv("ZENTICK_EXPECT_DPI")) {
    ASSERT_EQ(dpi, std::atoi(want));
  }
  WithDialog([&](HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_NEAR(client.right, 493.0 * dpi / 96, 2);
    EXPECT_NEAR(client.bottom, 307.0 * dpi / 96, 2);
    ExpectEveryControlInsideItsPage();
  });
}

// Moved onto a monitor of another DPI, the dialog lays itself out again at
// it: its size, every control's place and font, the list rows and tree icons,
// all within their pages; what the controls show stays.
TEST_F(SettingsDialogTest, OnAMonitorOfAnotherDpiItLaysItselfOutAgain) {
  Start();
  const int dpi = ScreenDpi();
  WithDialog([&](HWND dialog) {
    const std::wstring spin = TextOf(Item(kIdSpinEdit));
    const LRESULT skins = SendMessageW(Item(kIdLB), LB_GETCOUNT, 0, 0);
    for (const int to : {dpi * 3 / 2, dpi}) {
      SCOPED_TRACE(to);
      RECT now{};
      GetWindowRect(dialog, &now);
      RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, to, dpi),
                     now.top + MulDiv(now.bottom - now.top, to, dpi)};
      SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
      RECT client{};
      GetClientRect(dialog, &client);
      EXPECT_EQ(client.right, ScaleBy(to, kSettingsClient.width));
      EXPECT_EQ(client.bottom, ScaleBy(to, kSettingsClient.height));
      for (const ControlSpec& spec : kSettingsControls) {
        SCOPED_TRACE(spec.id);
        if (spec.id != kIdSpinButtons) {
          const Rect want = ScaledPlace(spec.place, to);
          const RECT r = PlaceInParent(Item(spec.id));
          EXPECT_EQ(r.left, want.left);
          EXPECT_EQ(r.top, want.top);
          EXPECT_EQ(r.bottom, want.bottom);
        }
        if (spec.font != DialogFont::kNone) {
          EXPECT_EQ(FontOf(Item(spec.id)).lfHeight, -ScaleBy(to, SpecOf(spec.font).height));
        }
      }
      EXPECT_EQ(SendMessageW(Item(kIdLB), LB_GETITEMHEIGHT, 0, 0), ScaleBy(to, 13));
      int cx = 0, cy = 0;
      ImageList_GetIconSize(TreeView_GetImageList(Item(kIdTV), TVSIL_NORMAL), &cx, &cy);
      EXPECT_EQ(cx, ScaleBy(to, 32));
      ExpectEveryControlInsideItsPage();
      EXPECT_EQ(TextOf(Item(kIdSpinEdit)), spin);
      EXPECT_EQ(SendMessageW(Item(kIdLB), LB_GETCOUNT, 0, 0), skins);
    }
  });
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every caption fits its control at any DPI: labels, buttons and group boxes
// their text, check boxes and radio buttons their glyph and text.
TEST_F(SettingsDialogTest, EveryCaptionFitsItsControlAtEveryDpi) {
  Start();
  WithDialog([&](HWND dialog) {
    std::vector<HWND> all;
    EnumChildWindows(
        dialog,
        [](HWND h, LPARAM list) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    int captions = 0;
    for (HWND h : all) {
      const std::wstring cls = ClassOf(h), text = TextOf(h);
      if ((cls != L"Button" && cls != L"Static") || text.empty()) continue;
      ++captions;
      RECT client{};
      GetClientRect(h, &client);
      EXPECT_LE(CaptionNeeds(h), client.right)
          << "control " << GetDlgCtrlID(h) << " \"" << Narrow(text) << "\" is " << client.right
          << " pixels wide";
    }
    EXPECT_GE(captions, 20);  // every caption of the dialog was looked at
  });
}

// The opacity slider shows a clear tick below each end of its channel, wherever
// its thumb stands: the thumb must leave them room inside the control.
TEST_F(SettingsDialogTest, TheSliderShowsATickBelowEachEndAtEveryDpi) {
  Start();
  WithDialog([&](HWND) {
    HWND tv = Item(kIdTV);
    TreeView_SelectItem(tv, TreeView_GetNextSibling(tv, TreeView_GetRoot(tv)));
    ASSERT_TRUE(IsWindowVisible(Item(kIdPage0)));
    HWND track = Item(kIdTrack);
    auto dark = [](const Pixels& p, int x, int y) {
      return ColourDistance(p.At(x, y), RGB(255, 255, 255)) > 64;
    };
    const int clear = host().Scale(3);
    const int thin = std::max(2, host().Scale(2));
    for (int position : {1, 128, 255}) {
      SCOPED_TRACE(position);
      SendMessageW(track, TBM_SETPOS, TRUE, position);
      UpdateWindow(track);  // Wine lays out channel and thumb anew when it paints
      RECT client{}, channel{}, thumb{}, screen{};
      GetClientRect(track, &client);
      SendMessageW(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
      SendMessageW(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
      GetWindowRect(track, &screen);
      // The thumb's centre at either end, give or take half its width.
      const int thumb_width = thumb.right - thumb.left;
      const int ends[] = {channel.left, channel.right - thumb_width};
      const int below = std::max(channel.bottom, thumb.bottom);
      // The longest thin vertical mark in an end's span below channel and thumb:
      // dark pixels down one column, each in a row that is light but for a few.
      auto tick = [&](const Pixels& p, int from) {
        int longest = 0;
        if (p.width != client.right || p.height != client.bottom) return longest;
        for (int x = from; x < from + thumb_width; ++x) {
          int run = 0;
          for (int y = below; y < client.bottom; ++y) {
            int in_row = 0;
            for (int i = from; i < from + thumb_width; ++i) in_row += dark(p, i, y) ? 1 : 0;
            run = dark(p, x, y) && in_row <= thin ? run + 1 : 0;
            longest = std::max(longest, run);
          }
        }
        return longest;
      };
      const Pixels seen = WaitForScreen(screen, kSettleMs, [&](const Pixels& p) {
        return tick(p, ends[0]) >= clear && tick(p, ends[1]) >= clear;
      });
      ASSERT_EQ(seen.width, client.right);
      std::string picture;  // what lay below the channel at each end
      for (int y = channel.bottom; y < client.bottom; ++y) {
        for (int from : ends) {
          for (int x = from; x < from + thumb_width; ++x) {
            picture += dark(seen, x, y) ? '#' : '.';
          }
          picture += "   ";
        }
        picture += '\n';
      }
      EXPECT_GE(tick(seen, ends[0]), clear) << picture;
      EXPECT_GE(tick(seen, ends[1]), clear) << picture;
    }
  });
}

TEST_F(SettingsDialogTest, TheAboutBoxScalesWithTheScreenToo) {
  Start();
  const int dpi = ScreenDpi();
  RECT client{};
  RECT moved{};  // after a move onto a monitor of twice the DPI
  parts().shell.on_about_shown = [&](HWND about) {
    GetClientRect(about, &client);
    RECT r{};
    GetWindowRect(about, &r);
    RECT suggested{r.left, r.top, r.left + 2 * (r.right - r.left), r.top + 2 * (r.bottom - r.top)};
    SendMessageW(about, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    GetClientRect(about, &moved);
    PostMessageW(about, WM_CLOSE, 0, 0);
  };
  parts().face.RunCommand(kCmdAbout);
  EXPECT_EQ(client.right, ScaleBy(dpi, 372));
  EXPECT_EQ(client.bottom, ScaleBy(dpi, 214));
  EXPECT_EQ(moved.right, ScaleBy(2 * dpi, 372));
  EXPECT_EQ(moved.bottom, ScaleBy(2 * dpi, 214));
}

TEST_F(SettingsDialogTest, TabFromTheTreeReachesTheHiddenButton1) {
  Start();
  HWND focused = nullptr;
  // Looks once the key has gone through the modal loop, then closes.
  Win32Timer look(parts().timers);
  look.SetHandler([&] {
    focused = GetFocus();
    look.SetEnabled(false);
    PostMessageW(host().HandleIfCreated(), WM_CLOSE, 0, 0);
  });
  look.SetInterval(300);
  WithDialog(
      [&](HWND) {
        // Page 界面设置, then Tab from the tree: Button1 comes first on that page.
        HWND tv = Item(kIdTV);
        TreeView_SelectItem(tv, TreeView_GetNextSibling(tv, TreeView_GetRoot(tv)));
        EXPECT_TRUE(IsWindowVisible(Item(kIdPage0)));
        SetFocus(tv);
        PostMessageW(tv, WM_KEYDOWN, VK_TAB, 0);
        look.SetEnabled(true);
      },
      false);
  EXPECT_EQ(focused, Item(kIdButton1));
  EXPECT_EQ(parts().form_setting.Focused, Control::kButton1);
}

// After a click on a radio button the focus is on it, and Tab moves on from
// there: click 定制, Tab, type 45, and the minutes box reads 45.
TEST_F(SettingsDialogTest, AClickedRadioButtonKeepsTheFocusAndTabMovesOnFromIt) {
  Start();
  HWND focus_after_click = nullptr;
  std::wstring minutes;
  Steps steps(parts().timers, {[&] { MouseClick(kIdRB3); },
                               [&] {
                                 focus_after_click = GetFocus();
                                 PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
                               },
                               [&] { Type(GetFocus(), L"45"); },
                               [&] {
                                 minutes = TextOf(Item(kIdSpinEdit));
                                 PostMessageW(host().HandleIfCreated(), WM_CLOSE, 0, 0);
                               }});
  WithDialog(
      [&](HWND) {
        ShowPage(3);  // 报时设置
        ASSERT_TRUE(IsWindowVisible(Item(kIdPage1)));
        steps.Start();
      },
      false);
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(focus_after_click, Item(kIdRB3));
  EXPECT_EQ(minutes, L"45");
  EXPECT_TRUE(parts().form_setting.RB[2].Checked);
  EXPECT_EQ(parts().form_setting.SpinEdit.Text, "45");
}

TEST_F(SettingsDialogTest, MadeWhenFirstShownThenKeptHiddenBetweenOpenings) {
  Start();
  EXPECT_EQ(host().HandleIfCreated(), nullptr);  // its controls cost the idle clock nothing
  HWND first = nullptr, second = nullptr;
  WithDialog([&](HWND dialog) { first = dialog; });
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsWindow(first));
  EXPECT_FALSE(IsWindowVisible(first));
  WithDialog([&](HWND dialog) { second = dialog; });
  EXPECT_EQ(second, first);  // the same controls, with what they held
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SettingsDialogTest, AskedAgainFromTheTrayTheOpenDialogComesForward) {
  Start();
  int shown = 0;
  parts().menus.choose = [](HMENU) { return static_cast<int>(kCmdSettings); };
  WithDialog([&](HWND) {
    ++shown;
    // The tray answers while the dialog is open; its 系统设置 opens no second one.
    SendMessageW(program->Face(), kTrayCallback, 1, WM_RBUTTONUP);
  });
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(IsWindowEnabled(program->Face()));
  EXPECT_TRUE(IsWindowEnabled(program->Hands()));
  EXPECT_FALSE(host().IsOpen());
}

TEST_F(SettingsDialogTest, OkStoresTheStartUpEntryAndRemovesItAgain) {
  Start();
  const std::string name = "Zentick.exe";
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, Widen(name).c_str());
  WithDialog([&](HWND dialog) {
    Click(kIdChkAutoRun);
    Click(kIdBitBtn1);
    EXPECT_FALSE(IsWindowVisible(dialog));
  });
  EXPECT_EQ(RunValue(name), L"\"" + Widen(folder.Exe()) + L"\"");
  EXPECT_NE(folder.ReadIni().find("Autorun=1"), std::string::npos);
  WithDialog([&](HWND) {
    EXPECT_EQ(SendMessageW(Item(kIdChkAutoRun), BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(kIdChkAutoRun);
    Click(kIdBitBtn1);
  });
  EXPECT_FALSE(RunValue(name));
  EXPECT_NE(folder.ReadIni().find("Autorun=0"), std::string::npos);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsDialogTest, ARefusedStartUpEntryIsReportedAndTheDialogStaysOpen) {
  // A value name longer than the registry takes.
  const std::string exe = std::string(16400, 'z') + ".exe";
  Start(folder.Dir() + exe);
  WithDialog([&](HWND dialog) {
    Click(kIdChkAutoRun);
    Click(kIdBitBtn1);
    EXPECT_TRUE(IsWindowVisible(dialog));
  });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Failed to set data for '" + exe + "'");
  EXPECT_EQ(folder.ReadIni().find("Autorun"), std::string::npos);  // nothing after it stored
}

TEST_F(SettingsDialogTest, ASkinClickPreviewsItAndCancelBringsTheStoredOneBack) {
  Start();
  RECT before{};
  GetWindowRect(program->Face(), &before);
  WithDialog([&](HWND) {
    HWND lb = Item(kIdLB);
    const int large = static_cast<int>(SendMessageW(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(L"Large.png")));
    ASSERT_GE(large, 0);
    SendMessageW(lb, LB_SETCURSEL, static_cast<WPARAM>(large), 0);
    SendMessageW(GetParent(lb), WM_COMMAND, MAKEWPARAM(kIdLB, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(lb));
    RECT face{};
    GetWindowRect(program->Face(), &face);
    EXPECT_EQ(face.right - face.left, 301);  // the large skin, previewed on the clock
    EXPECT_EQ(parts().shared.SkinName, "Large.png");
    EXPECT_EQ(parts().form_setting.Img.width, 301);
    Click(kIdBitBtn2);
  });
  RECT after{};
  GetWindowRect(program->Face(), &after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(parts().shared.SkinName, "Default.png");
  EXPECT_TRUE(errors.empty());
}

// A skin name longer than the list is wide can be scrolled to and read whole,
// and names that differ only at their ends can be told apart.
TEST_F(SettingsDialogTest, LongSkinNamesCanBeScrolledToTheirEnd) {
  const std::wstring stem = L"时钟 with a name far longer than the list of skins is wide, ";
  for (const wchar_t* end : {L"one.png", L"two.png"}) {
    ASSERT_TRUE(CopyFileW(Widen(folder.Dir() + "Skins\\Default.png").c_str(),
                          (Widen(folder.Dir() + "Skins\\") + stem + end).c_str(), FALSE));
  }
  Start();
  WithDialog([&](HWND) {
    HWND lb = Item(kIdLB);
    RECT client{};
    GetClientRect(lb, &client);
    const int extent = static_cast<int>(SendMessageW(lb, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_TRUE(GetWindowLongW(lb, GWL_STYLE) & WS_HSCROLL);
    EXPECT_GE(extent, TextWidth(lb, stem + L"one.png"));
    EXPECT_GT(extent, client.right);
    // Scrolled to its right end, the list shows the names' ends.
    SendMessageW(lb, WM_HSCROLL, SB_RIGHT, 0);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    EXPECT_EQ(si.nMax + 1, extent);
    EXPECT_GT(si.nPos, 0);
  });
  EXPECT_TRUE(errors.empty());
}

// With the stored skin gone, Cancel reports it once and closes instead of
// keeping the user in the dialog.
TEST_F(SettingsDialogTest, CancelWithTheStoredSkinGoneReportsItOnceAndCloses) {
  folder.WriteIni("[Options]\r\nBmpFilename=Gone.png\r\n");
  Start();
  ASSERT_EQ(errors.size(), 1u);  // at start-up
  bool closed = false;
  WithDialog([&](HWND dialog) {
    Click(kIdBitBtn2);
    closed = !IsWindowVisible(dialog);
  });
  EXPECT_TRUE(closed);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Cannot open file \"" + folder.Dir() + "Skins\\Gone.png\"");
  EXPECT_EQ(folder.ReadIni(), "[Options]\r\nBmpFilename=Gone.png\r\n");  // Cancel writes nothing
}

// A Run key that cannot be opened (here: a place where the registry refuses
// a lasting key) is reported by name, and OK stores nothing after it.
TEST_F(SettingsDialogTest, ARunKeyThatCannotBeOpenedIsReportedByName) {
  const wchar_t* volatile_key = L"Software\\ZentickTest\\Volatile";
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, volatile_key, 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  OwnedKey key(raw);
  Start();
  parts().run_key = Win32RunKey(HKEY_CURRENT_USER, std::wstring(volatile_key) + L"\\Run");
  bool open_after_ok = false;
  WithDialog([&](HWND dialog) {
    Click(kIdChkAutoRun);
    Click(kIdBitBtn1);
    open_after_ok = IsWindowVisible(dialog);
  });
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(errors,
            std::vector<std::string>{"Failed to open key "
                                     "'HKEY_CURRENT_USER\\Software\\ZentickTest\\Volatile\\Run'"});
  EXPECT_EQ(folder.ReadIni().find("Autorun"), std::string::npos);
  key.Reset();
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\ZentickTest");
}

}  // namespace
}  // namespace zentick::win32
