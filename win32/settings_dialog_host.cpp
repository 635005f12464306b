#include "win32/settings_dialog_host.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "win32/dpi.h"
#include "win32/modal.h"
#include "win32/utf16.h"
#include "windows/face_window.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr Size kClient{493, 307};
constexpr Point kDesignPlace{230, 265};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStripColour = RGB(32, 146, 200);
constexpr int kPageWidth = 359;
constexpr int kPageHeight = 243;
// A control took the keyboard focus (wParam: its id).
constexpr UINT kFocusMessage = WM_APP + 20;
constexpr UINT_PTR kFocusSubclass = 1;

struct Layout {
  int id;
  const wchar_t* cls;
  const char* text;
  DWORD style;
  Rect design;  // left, top, right, bottom within its parent
};

Rect At(int left, int top, int width, int height) {
  return Rect{left, top, left + width, top + height};
}

// Every focusable control tells the dialog when it takes the focus, so the
// model knows where the focus is (the spin edit clamps when it loses it).
LRESULT CALLBACK FocusSubclass(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR root) {
  if (msg == WM_SETFOCUS) {
    SendMessageW(reinterpret_cast<HWND>(root), kFocusMessage, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 0);
  }
  return on_demand::DefSubclassProc(h, msg, wp, lp);
}

Control ControlOf(int id) {
  switch (id) {
    case kIdTV:
      return Control::kTV;
    case kIdButton1:
      return Control::kButton1;
    case kIdTrack:
      return Control::kTrack;
    case kIdChkJump:
      return Control::kChkJump;
    case kIdVoiceMale:
    case kIdVoiceFemale:
      return Control::kRadioGB;
    case kIdRB1:
      return Control::kRB1;
    case kIdRB2:
      return Control::kRB2;
    case kIdRB3:
      return Control::kRB3;
    case kIdSpinEdit:
    case kIdSpinButtons:
      return Control::kSpinEdit;
    case kIdChkAutoRun:
      return Control::kChkAutoRun;
    case kIdChkTray:
      return Control::kChkTray;
    case kIdLB:
      return Control::kLB;
    case kIdBitBtn1:
      return Control::kBitBtn1;
    case kIdBitBtn2:
      return Control::kBitBtn2;
    default:
      return Control::kNone;
  }
}

int IdOf(Control c, int radio_gb) {
  switch (c) {
    case Control::kTV:
      return kIdTV;
    case Control::kButton1:
      return kIdButton1;
    case Control::kTrack:
      return kIdTrack;
    case Control::kChkJump:
      return kIdChkJump;
    case Control::kRadioGB:
      return radio_gb == 0 ? kIdVoiceMale : kIdVoiceFemale;
    case Control::kRB1:
      return kIdRB1;
    case Control::kRB2:
      return kIdRB2;
    case Control::kRB3:
      return kIdRB3;
    case Control::kSpinEdit:
      return kIdSpinEdit;
    case Control::kChkAutoRun:
      return kIdChkAutoRun;
    case Control::kChkTray:
      return kIdChkTray;
    case Control::kLB:
      return kIdLB;
    case Control::kBitBtn1:
      return kIdBitBtn1;
    case Control::kBitBtn2:
      return kIdBitBtn2;
    case Control::kNone:
      break;
  }
  return 0;
}

std::wstring TextOf(HWND h) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetTextIfChanged(HWND h, const std::string& utf8) {
  const std::wstring text = Widen(utf8);
  if (TextOf(h) != text) SetWindowTextW(h, text.c_str());
}

void SetCheck(HWND h, bool on) {
  const WPARAM want = on ? BST_CHECKED : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(h, BM_GETCHECK, 0, 0)) != want) {
    SendMessageW(h, BM_SETCHECK, want, 0);
  }
}

HFONT MakeFont(int height, int weight, const wchar_t* face, int dpi) {
  return CreateFontW(-MulDiv(height, dpi, 96), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH, face);
}

Rect DesignBounds(int dpi) {
  RECT r{0, 0, MulDiv(kClient.width, dpi, 96), MulDiv(kClient.height, dpi, 96)};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return At(kDesignPlace.x, kDesignPlace.y, r.right - r.left, r.bottom - r.top);
}

}  // namespace

SettingsDialogHost::SettingsDialogHost(WindowHost& owner, TFormSetting& form, ErrorReport& report)
    // The model may not be constructed yet: nothing of it is read here.
    : WindowHost({L"TFormSetting", Widen(kSettingsCaption), kStyle, kExStyle, Rect{}, IDC_ARROW},
                 report),
      owner_(owner),
      form_(form) {}

void SettingsDialogHost::Creating() {
  dpi_ = ScreenDpi();
  SetDesign(DesignBounds(dpi_));
}

// Its panels and fonts go with it, so the window goes first.
SettingsDialogHost::~SettingsDialogHost() { DestroyQuietly(); }

HWND SettingsDialogHost::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

HWND SettingsDialogHost::MakeChild(HWND parent, const wchar_t* cls, const std::wstring& text,
                                   DWORD style, int id, Rect d, HFONT font, DWORD ex_style) {
  HWND h = CreateWindowExW(ex_style, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                           Scale(d.left), Scale(d.top), Scale(d.Width()), Scale(d.Height()), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (h && font) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (h && (style & WS_TABSTOP)) {
    on_demand::SetWindowSubclass(h, FocusSubclass, kFocusSubclass,
                                 reinterpret_cast<DWORD_PTR>(HandleIfCreated()));
  }
  controls_[id] = h;
  return h;
}

HWND SettingsDialogHost::MakePanel(HWND parent, int id, Rect d, COLORREF background,
                                   std::function<void(HDC, const RECT&)> paint,
                                   bool clip_children) {
  auto panel = std::make_unique<PanelHost>(
      parent, id,
      Rect{Scale(d.left), Scale(d.top), Scale(d.left) + Scale(d.Width()),
           Scale(d.top) + Scale(d.Height())},
      background, std::move(paint), clip_children, report_);
  HWND h = panel->Handle();
  panels_.push_back(std::move(panel));
  controls_[id] = h;
  return h;
}

void SettingsDialogHost::Created() {
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  on_demand::InitCommonControlsEx(&init);
  // The client area the design asks for, whatever the frame takes.
  HWND h = HandleIfCreated();
  RECT want{0, 0, Scale(kClient.width), Scale(kClient.height)};
  AdjustWindowRectEx(&want, kStyle, FALSE, kExStyle);
  RECT client{};
  GetClientRect(h, &client);
  if (client.right != Scale(kClient.width) || client.bottom != Scale(kClient.height)) {
    RECT outer{};
    GetWindowRect(h, &outer);
    SetWindowPos(h, nullptr, 0, 0, (outer.right - outer.left) + Scale(kClient.width) - client.right,
                 (outer.bottom - outer.top) + Scale(kClient.height) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  form_font_.Reset(MakeFont(11, FW_NORMAL, L"MS Sans Serif", dpi_));
  song13_.Reset(MakeFont(13, FW_NORMAL, L"宋体", dpi_));
  bold13_.Reset(MakeFont(13, FW_BOLD, L"MS Sans Serif", dpi_));
  song16_bold_.Reset(MakeFont(16, FW_BOLD, L"宋体", dpi_));
  white_.Reset(CreateSolidBrush(kWhite));
  strip_.Reset(CreateSolidBrush(kStripColour));
  button_face_.Reset(GetSysColorBrush(COLOR_BTNFACE) ? CreateSolidBrush(GetSysColor(COLOR_BTNFACE))
                                                     : nullptr);
  BuildControls();
  Mirror();
}

void SettingsDialogHost::BuildControls() {
  HWND root = HandleIfCreated();
  constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;
  constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

  // The tree, docked left above the button bar.
  HWND tv = MakeChild(root, WC_TREEVIEWW, L"",
                      kTab | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP | TVS_NOTOOLTIPS, kIdTV,
                      At(0, 0, 132, 266), song13_.get());
  const int icon = Scale(32);
  images_.Reset(on_demand::ImageList_Create(icon, icon, ILC_COLOR32, 4, 0));
  for (int i = 0; i < 4; ++i) {
    const std::wstring name = L"TREEICON" + std::to_wstring(i);
    OwnedIcon ico(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, icon, icon, 0)));
    on_demand::ImageList_ReplaceIcon(images_.get(), -1, ico.get());
  }
  SendMessageW(tv, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_.get()));
  SendMessageW(tv, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kWhite));
  SendMessageW(tv, TVM_SETINDENT, static_cast<WPARAM>(Scale(35)), 0);
  for (std::size_t i = 0; i < form_.TV.size(); ++i) {
    const std::wstring label = Widen(form_.TV[i].Text);
    TVINSERTSTRUCTW ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    ins.item.pszText = const_cast<wchar_t*>(label.c_str());
    ins.item.iImage = I_IMAGENONE;
    ins.item.iSelectedImage = I_IMAGENONE;
    ins.item.lParam = static_cast<LPARAM>(i);
    nodes_[i] = reinterpret_cast<HTREEITEM>(
        SendMessageW(tv, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
  }

  auto text_width = [this](HFONT font, const std::wstring& text) {
    WindowDc screen(nullptr);
    Selection selected(screen.get(), font);
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    return MulDiv(extent.cx, 96, dpi_) + 1;  // back in design pixels
  };
  // Panel1: the header strip with Lab_Info, Bevel2, and the notebook.
  HWND panel1 =
      MakePanel(root, kIdPanel1, At(132, 0, 361, 266), kWhite, [this](HDC dc, const RECT& r) {
        RECT bevel{0, Scale(23), Scale(2), r.bottom};
        DrawEdge(dc, &bevel, EDGE_ETCHED, BF_LEFT);
      });
  HWND strip =
      MakePanel(panel1, kIdScrollBox1, At(0, 0, 361, 23), kStripColour, [](HDC dc, const RECT& r) {
        RECT edge = r;
        DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT | BF_SOFT);
      });
  // 73 wide, or what the font at hand needs for the longest label.
  int info_width = 73;
  for (const TreeNode& node : form_.TV) {
    const std::string& t = node.Text;
    info_width =
        std::max(info_width, text_width(song16_bold_.get(), Widen(t.substr(0, t.find(' ')))));
  }
  MakeChild(strip, L"STATIC", Widen(form_.Lab_Info), kLabel, kIdLabInfo, At(10, 3, info_width, 20),
            song16_bold_.get());
  HWND notebook = MakePanel(panel1, kIdNotebook1, At(2, 23, kPageWidth, kPageHeight), kWhite);
  std::array<HWND, 4> pages{};
  for (int i = 0; i < 4; ++i) {
    // A group box paints its frame only: the page under it must paint its inside.
    pages[i] = MakePanel(notebook, kIdPage0 + i, At(0, 0, kPageWidth, kPageHeight), kWhite, nullptr,
                         false);
    SetWindowTextW(pages[i], Widen(form_.NotebookPages[i]).c_str());
  }
  // A label sized to its text, as an auto-sized label is.
  auto label = [&](HWND page, int id, const wchar_t* text, Point at, HFONT font) {
    return MakeChild(page, L"STATIC", text, kLabel, id, At(at.x, at.y, text_width(font, text), 13),
                     font);
  };

  // Page 界面设置. Button1 first in its tab order, below the visible area.
  MakeChild(pages[0], L"BUTTON", L"Button1", kTab | BS_PUSHBUTTON, kIdButton1, At(8, 257, 89, 23),
            form_font_.get());
  label(pages[0], kIdLabel1, L"透明度( Win2K/XP/2003 )：", {9, 11}, song13_.get());
  HWND track = MakeChild(pages[0], TRACKBAR_CLASSW, L"", kTab | TBS_HORZ | TBS_BOTTOM, kIdTrack,
                         At(22, 33, 334, 25), nullptr);
  SendMessageW(track, TBM_SETRANGEMIN, FALSE, TrackBarState::kMin);
  SendMessageW(track, TBM_SETRANGEMAX, FALSE, TrackBarState::kMax);
  SendMessageW(track, TBM_SETLINESIZE, 0, TrackBarState::kLineSize);
  SendMessageW(track, TBM_SETPOS, TRUE, form_.Track.Position);
  label(pages[0], kIdLabel2, L"0%", {22, 60}, bold13_.get());
  label(pages[0], kIdLabel4, L"50%", {173, 60}, bold13_.get());
  label(pages[0], kIdLabel3, L"100%", {312, 60}, bold13_.get());
  MakeChild(pages[0], L"BUTTON", L"秒针跳动/平滑移动", kTab | BS_CHECKBOX, kIdChkJump,
            At(29, 97, 212, 17), song13_.get());

  // Page 报时设置: the group boxes lie under their contents, as in any dialog.
  // GroupBox1 keeps its page's right margin instead of running past the page.
  MakeChild(pages[1], L"BUTTON", L"报时", BS_GROUPBOX, kIdGroupBox1, At(8, 8, 343, 226),
            song13_.get());
  MakeChild(pages[1], L"BUTTON", Widen("语音报时"), BS_GROUPBOX, kIdRadioGB,
            At(8 + 9, 8 + 24, 114, 126), song13_.get());
  for (int i = 0; i < 2; ++i) {
    // Spread evenly over the group below its caption.
    MakeChild(pages[1], L"BUTTON", Widen(form_.RadioGBItems[i]),
              (i == 0 ? kTab : 0) | BS_RADIOBUTTON, kIdVoiceMale + i,
              At(8 + 9 + 8, 8 + 24 + 33 + i * 56, 104, 17), song13_.get());
  }
  const Point g2{8 + 126, 8 + 24};
  MakeChild(pages[1], L"BUTTON", L"报时频率", BS_GROUPBOX | WS_GROUP, kIdGroupBox2,
            At(g2.x, g2.y, 208, 126), song13_.get());
  const Rect rb[] = {At(24, 20, 113, 17), At(24, 56, 113, 17), At(24, 92, 51, 17)};
  for (int i = 0; i < 3; ++i) {
    MakeChild(pages[1], L"BUTTON", Widen(form_.RB[i].Caption), (i == 0 ? kTab : 0) | BS_RADIOBUTTON,
              kIdRB1 + i, At(g2.x + rb[i].left, g2.y + rb[i].top, rb[i].Width(), rb[i].Height()),
              song13_.get());
  }
  HWND spin =
      MakeChild(pages[1], L"EDIT", Widen(form_.SpinEdit.Text), kTab | ES_AUTOHSCROLL, kIdSpinEdit,
                At(g2.x + 81, g2.y + 89, 62, 22), song13_.get(), WS_EX_CLIENTEDGE);
  HWND arrows = CreateWindowExW(
      0, UPDOWN_CLASSW, L"",
      WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
      0, 0, 0, pages[1], reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdSpinButtons)),
      GetModuleHandleW(nullptr), nullptr);
  controls_[kIdSpinButtons] = arrows;
  SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spin), 0);
  SendMessageW(arrows, UDM_SETRANGE32, SpinEditState::kMin, SpinEditState::kMax);
  label(pages[1], kIdLabel5, L"分钟", {g2.x + 149, g2.y + 92}, song13_.get());

  // Page 系统设置.
  MakeChild(pages[2], L"BUTTON", L"随Windows系统启动", kTab | BS_CHECKBOX, kIdChkAutoRun,
            At(9, 42, 137, 17), song13_.get());
  MakeChild(pages[2], L"BUTTON", L"显示托盘图标(热键\"Ctrl+Alt+Shift+I\"重新显示)",
            kTab | BS_CHECKBOX, kIdChkTray, At(9, 74, 341, 17), song13_.get());

  // Page 背景设置: the skin list and the preview.
  HWND lb = MakeChild(pages[3], L"LISTBOX", L"",
                      kTab | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, kIdLB,
                      At(0, 0, 129, kPageHeight), form_font_.get());
  SendMessageW(lb, LB_SETITEMHEIGHT, 0, Scale(13));
  MakePanel(pages[3], kIdImg, At(129, 0, kPageWidth - 129, kPageHeight), kWhite,
            [this](HDC dc, const RECT& r) { DrawPicture(dc, r); });

  // Panel2: the button bar with Bevel1 along its top.
  HWND panel2 =
      MakePanel(root, kIdPanel2, At(0, 266, 493, 41), kWhite, [this](HDC dc, const RECT& r) {
        RECT bevel{0, 0, r.right, Scale(2)};
        DrawEdge(dc, &bevel, EDGE_ETCHED, BF_TOP);
      });
  MakeChild(panel2, L"BUTTON", L"确定", kTab | BS_PUSHBUTTON, kIdBitBtn1, At(323, 11, 75, 25),
            form_font_.get());
  MakeChild(panel2, L"BUTTON", L"取消", kTab | BS_PUSHBUTTON, kIdBitBtn2, At(412, 11, 75, 25),
            form_font_.get());
}

void SettingsDialogHost::DrawPicture(HDC dc, const RECT&) {
  const PremultipliedImage& img = form_.Img;
  if (form_.ImgSerial != picture_serial_) {
    picture_serial_ = form_.ImgSerial;
    picture_.Reset();
    picture_size_ = Size{};
    if (img.width > 0 && img.height > 0) {
      BITMAPINFO bi = TopDownDib32(img.width, img.height);
      void* bits = nullptr;
      picture_.Reset(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
      if (bits) {
        std::memcpy(bits, img.pixels.data(), img.pixels.size() * 4);
        picture_size_ = Size{img.width, img.height};
      }
    }
  }
  if (!picture_) return;
  OwnedDc memory(CreateCompatibleDC(dc));
  Selection selected(memory.get(), picture_.get());
  // At the picture's own size from the top-left corner, its alpha over the page.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, 0, 0, picture_size_.width, picture_size_.height, memory.get(), 0, 0,
             picture_size_.width, picture_size_.height, blend);
}

template <typename Input>
void SettingsDialogHost::Forward(Input&& input) {
  if (mirroring_) return;
  // Mirrored after an error too: what the handler did before it stays done.
  struct MirrorAfter {
    SettingsDialogHost& host;
    ~MirrorAfter() { host.Mirror(); }
  } mirror_after{*this};
  std::forward<Input>(input)();
}

void SettingsDialogHost::Mirror() {
  HWND root = HandleIfCreated();
  if (!root || mirroring_) return;
  mirroring_ = true;
  SetTextIfChanged(root, form_.Caption);

  HWND tv = Control(kIdTV);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = nodes_[i];
    item.iImage = form_.TV[i].ImageIndex < 0 ? I_IMAGENONE : form_.TV[i].ImageIndex;
    item.iSelectedImage = form_.TV[i].SelectedIndex < 0 ? I_IMAGENONE : form_.TV[i].SelectedIndex;
    SendMessageW(tv, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  if (form_.TVSelected >= 0) {
    HTREEITEM want = nodes_[static_cast<std::size_t>(form_.TVSelected)];
    if (reinterpret_cast<HTREEITEM>(SendMessageW(tv, TVM_GETNEXTITEM, TVGN_CARET, 0)) != want) {
      SendMessageW(tv, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(want));
    }
  }
  for (int i = 0; i < 4; ++i) {
    HWND page = Control(kIdPage0 + i);
    const bool shown = i == form_.ActivePage;
    if ((IsWindowVisible(page) != FALSE) != shown) ShowWindow(page, shown ? SW_SHOW : SW_HIDE);
  }
  SetTextIfChanged(Control(kIdLabInfo), form_.Lab_Info);

  HWND track = Control(kIdTrack);
  if (SendMessageW(track, TBM_GETPOS, 0, 0) != form_.Track.Position) {
    SendMessageW(track, TBM_SETPOS, TRUE, form_.Track.Position);
  }
  SetCheck(Control(kIdChkJump), form_.Chk_Jump);
  SetCheck(Control(kIdVoiceMale), form_.RadioGB == 0);
  SetCheck(Control(kIdVoiceFemale), form_.RadioGB == 1);
  for (int i = 0; i < 3; ++i) SetCheck(Control(kIdRB1 + i), form_.RB[i].Checked);
  SetTextIfChanged(Control(kIdSpinEdit), form_.SpinEdit.Text);
  SetCheck(Control(kIdChkAutoRun), form_.Chk_AutoRun);
  SetCheck(Control(kIdChkTray), form_.Chk_Tray);

  HWND lb = Control(kIdLB);
  if (listed_ != form_.LB.Items) {
    SendMessageW(lb, WM_SETREDRAW, FALSE, 0);
    SendMessageW(lb, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : form_.LB.Items) {
      SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    SendMessageW(lb, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(lb, nullptr, TRUE);
    listed_ = form_.LB.Items;
  }
  if (SendMessageW(lb, LB_GETCURSEL, 0, 0) != form_.LB.ItemIndex) {
    SendMessageW(lb, LB_SETCURSEL, static_cast<WPARAM>(form_.LB.ItemIndex), 0);
  }
  if (form_.ImgSerial != picture_serial_) InvalidateRect(Control(kIdImg), nullptr, FALSE);

  if (IsWindowVisible(root)) {
    HWND want = Control(IdOf(form_.Focused, form_.RadioGB));
    if (want && GetFocus() != want) SetFocus(want);
  }
  mirroring_ = false;
  if (!form_.Visible && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void SettingsDialogHost::ShowModal() {
  HWND root = Handle();
  if (!root) return;
  if (open_) {
    BringForward(root);
    return;
  }
  open_ = true;
  struct Closed {
    bool& open;
    ~Closed() { open = false; }
  } closed{open_};
  Forward([this] { form_.Show(); });
  if (!form_.Visible) return;
  ShowWindow(root, SW_SHOW);
  Mirror();  // now that it is on the screen, the focus can go where the model has it
  if (on_shown) on_shown(root);
  if (form_.Visible) RunModal(root, owner_.Handle());  // it may have been closed already
  if (IsWindow(root) && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void SettingsDialogHost::OnCommand(int id, int code, HWND control) {
  switch (id) {
    case IDOK:  // Enter, with no default button: only a focused button is pressed
      if (!control) Forward([this] { form_.KeyEnter(); });
      return;
    case IDCANCEL:  // Esc does nothing
      if (!control) Forward([this] { form_.KeyEscape(); });
      return;
    case kIdChkJump:
    case kIdChkAutoRun:
    case kIdChkTray:
      if (code == BN_CLICKED) {
        const CheckBox box = id == kIdChkJump      ? CheckBox::kChkJump
                             : id == kIdChkAutoRun ? CheckBox::kChkAutoRun
                                                   : CheckBox::kChkTray;
        Forward([this, box] { form_.ToggleCheckBox(box); });
      }
      return;
    case kIdVoiceMale:
    case kIdVoiceFemale:
      if (code == BN_CLICKED) Forward([this, id] { form_.ChooseVoice(id - kIdVoiceMale); });
      return;
    case kIdRB1:
    case kIdRB2:
    case kIdRB3:
      if (code == BN_CLICKED) Forward([this, id] { form_.ChooseFrequency(id - kIdRB1); });
      return;
    case kIdSpinEdit:
      if (code == EN_CHANGE) {
        const std::string text = Narrow(TextOf(control));
        Forward([this, &text] { form_.TypeSpinEdit(text); });
      } else if (code == EN_KILLFOCUS) {
        // Leaving it clamps it, wherever the focus goes (even out of the dialog).
        const int to = GetDlgCtrlID(GetFocus());
        Forward([this, to] { form_.Focus(ControlOf(to)); });
      }
      return;
    case kIdLB:
      if (code == LBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
        Forward([this, index] { form_.SelectSkin(index); });
      }
      return;
    case kIdBitBtn1:
      if (code == BN_CLICKED) Forward([this] { form_.ClickOK(); });
      return;
    case kIdBitBtn2:
      if (code == BN_CLICKED) Forward([this] { form_.ClickCancel(); });
      return;
    case kIdButton1:
      if (code == BN_CLICKED) Forward([this] { form_.ClickButton1(); });
      return;
    default:
      return;
  }
}

void SettingsDialogHost::OnNotify(const NMHDR& header) {
  if (header.idFrom != kIdTV) return;
  if (header.code == TVN_SELCHANGEDW) {
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    const int node = static_cast<int>(change.itemNew.lParam);
    Forward([this, node] { form_.SelectNode(node); });
  }
}

bool SettingsDialogHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return true;
    case WM_NOTIFY:
      OnNotify(*reinterpret_cast<const NMHDR*>(lp));
      return true;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lp) == Control(kIdTrack)) {
        const int position = static_cast<int>(SendMessageW(Control(kIdTrack), TBM_GETPOS, 0, 0));
        Forward([this, position] { form_.MoveTrack(position); });
      }
      return true;
    case kFocusMessage:
      Forward([this, wp] { form_.Focus(ControlOf(static_cast<int>(wp))); });
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      if (reinterpret_cast<HWND>(lp) == Control(kIdLabInfo)) {
        SetTextColor(dc, kWhite);
        result = reinterpret_cast<LRESULT>(strip_.get());
      } else {
        SetTextColor(dc, RGB(0, 0, 0));
        result = reinterpret_cast<LRESULT>(white_.get());
      }
      return true;
    }
    case WM_CTLCOLOREDIT:
      if (reinterpret_cast<HWND>(lp) == Control(kIdSpinEdit) && button_face_) {
        SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(button_face_.get());
        return true;
      }
      return false;
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(HandleIfCreated(), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, white_.get());
      result = 1;
      return true;
    }
    case WM_CLOSE:  // the close box: neither OK nor Cancel
      Forward([this] { form_.CloseBox(); });
      return true;
    default:
      return false;
  }
}

}  // namespace zentick::win32
