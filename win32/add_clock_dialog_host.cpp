/*
 * Hosts the TFormAddClock dialog as a modal window. The child controls come from
 * kAddClockControls. Each notification becomes a call on the form through Forward; Mirror then
 * copies the form's caption, texts, zone and skin lists, selections and OK state back into the
 * controls. mirroring_ keeps notifications raised by Mirror's own changes from reaching the form
 * again. ShowAddClockDialog lets only one dialog exist at a time and returns form.Result once the
 * modal loop ends.
 */
#include "win32/add_clock_dialog_host.h"

#include <algorithm>
#include <utility>

#include "win32/controls.h"
#include "win32/modal.h"
#include "win32/on_demand.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The search box's arrow keys: wParam is +1 for Down, -1 for Up.
constexpr UINT kStepMessage = WM_APP + 21;
constexpr UINT_PTR kArrowSubclass = 2;

HWND open_dialog = nullptr;  // the one open now; a second is never made

// Up and Down in the search box move through the zones it found, so that the
// hands can stay on the keys from typing to Enter.
LRESULT CALLBACK ArrowSubclass(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR root) {
  // The arrow key is sent to the dialog as kStepMessage and swallowed, so the edit control never
  // sees it. root is the dialog handle given when the subclass was set.
  if (msg == WM_KEYDOWN && (wp == VK_DOWN || wp == VK_UP)) {
    SendMessageW(reinterpret_cast<HWND>(root), kStepMessage, wp == VK_DOWN ? 1 : -1, 0);
    return 0;
  }
  return on_demand::DefSubclassProc(h, msg, wp, lp);
}

// Refills the combo box only when the items differ from `shown`, the copy of what it lists now.
// The selection is changed only when it differs, and an index of -1 clears it.
void MirrorComboBox(HWND combo, const std::vector<std::string>& items, int index,
                    std::vector<std::string>& shown) {
  if (shown != items) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    shown = items;
  }
  if (SendMessageW(combo, CB_GETCURSEL, 0, 0) != index) {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

}  // namespace

AddClockDialogHost::AddClockDialogHost(HWND owner, TFormAddClock& form, ErrorReport& report)
    : WindowHost({L"TFormAddClock", Widen(form.Caption), kStyle, kExStyle, Rect{}, IDC_ARROW,
                  GetSysColorBrush(COLOR_BTNFACE)},
                 report),
      owner_(owner),
      form_(form) {}

// Its fonts go with it, so the window goes first.
AddClockDialogHost::~AddClockDialogHost() { DestroyQuietly(); }

HWND AddClockDialogHost::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void AddClockDialogHost::Creating() {
  dpi_ = ScreenDpi();
  SetDesign(CentredOnOwnersMonitor(owner_, ScaleBy(dpi_, kAddClockClient), kStyle, kExStyle));
}

void AddClockDialogHost::Created() {
  HWND root = HandleIfCreated();
  // Each control is created at zero size, and Layout places it later. controls_ maps each id to
  // its window.
  for (const AddClockControlSpec& spec : kAddClockControls) {
    controls_[spec.id] = CreateWindowExW(
        spec.ex_style, spec.cls, spec.caption, WS_CHILD | WS_VISIBLE | spec.style, 0, 0, 0, 0, root,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleW(nullptr), nullptr);
  }
  SendMessageW(Control(kIdAddLabel), EM_LIMITTEXT, kMaxClockLabel, 0);
  on_demand::SetWindowSubclass(Control(kIdAddSearch), ArrowSubclass, kArrowSubclass,
                               reinterpret_cast<DWORD_PTR>(root));
  Layout();
}

void AddClockDialogHost::Layout() {
  // The controls let go of the old fonts before those are deleted.
  const std::map<DialogFont, OwnedFont> old_fonts = std::exchange(fonts_, {});
  // The old fonts stay alive in old_fonts until Layout ends, after WM_SETFONT has given each
  // control its new one.
  for (DialogFont font : {DialogFont::kForm, DialogFont::kSong13}) {
    fonts_[font] = DialogFontAt(font, dpi_);
  }
  FitClientSize(ScaleBy(dpi_, kAddClockClient));
  for (const AddClockControlSpec& spec : kAddClockControls) {
    HWND h = Control(spec.id);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[spec.font].get()), FALSE);
    const Rect at = ScaledPlace(spec.place, dpi_);
    // A control is never narrower than its caption needs at this DPI.
    const int width = std::max(at.Width(), CaptionWidth(h, spec.caption, dpi_));
    SetWindowPos(h, nullptr, at.left, at.top, width, at.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The list measures its widest row again, in the new font.
  listed_zones_.clear();
  Mirror();
}

void AddClockDialogHost::Rescale(int dpi, const RECT& suggested) {
  HWND root = HandleIfCreated();
  // Ignored before the window exists, or for a zero or negative DPI.
  if (!root || dpi <= 0) return;
  dpi_ = dpi;
  SetWindowPos(root, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
  RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

template <typename Input>
void AddClockDialogHost::Forward(Input&& input) {
  // Notifications raised while Mirror changes the controls are dropped here, so the form is not
  // fed its own state back.
  if (mirroring_) return;
  // The destructor runs Mirror after the call even when the call throws, so the controls follow
  // the form either way.
  struct MirrorAfter {
    AddClockDialogHost& host;
    ~MirrorAfter() { host.Mirror(); }
  } mirror_after{*this};
  std::forward<Input>(input)();
}

void AddClockDialogHost::Mirror() {
  HWND root = HandleIfCreated();
  if (!root || mirroring_) return;
  // Held true for the whole copy, since text changes made here come back as EN_CHANGE.
  mirroring_ = true;
  SetTextIfChanged(root, form_.Caption);
  SetTextIfChanged(Control(kIdAddSearch), form_.Search);
  MirrorListBox(Control(kIdAddZones), form_.Zones.Items, form_.Zones.ItemIndex, listed_zones_);
  SetTextIfChanged(Control(kIdAddLabel), form_.Label);
  MirrorComboBox(Control(kIdAddSkin), form_.Skins.Items, form_.Skins.ItemIndex, listed_skins_);
  EnableWindow(Control(kIdAddOk), form_.OkEnabled());
  mirroring_ = false;
  // The window is hidden once the form reports itself not visible. This happens after the guard is
  // cleared.
  if (!form_.Visible && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void AddClockDialogHost::ShowModal(const std::optional<ZoneClockChoice>& initial) {
  HWND root = Handle();
  if (!root) return;
  Forward([this, &initial] { form_.Show(initial); });
  // The form may stay hidden; then no window appears and no modal loop runs.
  if (!form_.Visible) return;
  ShowWindow(root, SW_SHOW);
  SetFocus(Control(kIdAddSearch));  // typing searches at once
  if (on_shown) on_shown(root);
  if (form_.Visible) RunModal(root, owner_);  // it may have been closed already
  // Hidden on the way out, unless the window is already gone or hidden.
  if (IsWindow(root) && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void AddClockDialogHost::OnCommand(int id, int code, HWND control) {
  // The text is read when the notification arrives and is captured by value.
  const auto text = [control] { return Narrow(TextOf(control)); };
  switch (id) {
    case kIdAddSearch:
      if (code == EN_CHANGE) Forward([this, t = text()] { form_.TypeSearch(t); });
      return;
    case kIdAddLabel:
      if (code == EN_CHANGE) Forward([this, t = text()] { form_.TypeLabel(t); });
      return;
    case kIdAddZones: {
      const int row = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
      if (code == LBN_SELCHANGE) Forward([this, row] { form_.SelectZone(row); });
      if (code == LBN_DBLCLK) Forward([this] { form_.ClickOK(); });
      return;
    }
    case kIdAddSkin: {
      const int row = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
      if (code == CBN_SELCHANGE) Forward([this, row] { form_.SelectSkin(row); });
      return;
    }
    // A click, Space on the button, or Enter and Esc anywhere (the modal loop's dialog keys).
    case kIdAddOk:
      return Forward([this] { form_.ClickOK(); });
    case kIdAddCancel:
      return Forward([this] { form_.ClickCancel(); });
    default:
      return;
  }
}

bool AddClockDialogHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return true;
    // The high word DC_HASDEFID marks the low word as the default button's id.
    case DM_GETDEFID:
      // Enter presses Cancel while it has the focus, else OK.
      result = MAKELRESULT(GetFocus() == Control(kIdAddCancel) ? IDCANCEL : IDOK, DC_HASDEFID);
      return true;
    case kStepMessage: {
      // Steps from the form's current index: with row 3 selected Down asks for 4, and with none
      // (-1) Down asks for 0.
      const int row = form_.Zones.ItemIndex + static_cast<int>(wp);
      Forward([this, row] { form_.SelectZone(row); });
      return true;
    }
    case WM_DPICHANGED:
      Rescale(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return true;
    case WM_CLOSE:
      // The close box also goes through the form instead of destroying the window.
      Forward([this] { form_.CloseBox(); });
      return true;
    default:
      return false;
  }
}

std::optional<ZoneClockChoice> ShowAddClockDialog(HWND owner, TFormAddClock& form,
                                                  ErrorReport& report,
                                                  const std::optional<ZoneClockChoice>& initial,
                                                  const std::function<void(HWND)>& on_shown) {
  // A second request raises the open dialog and returns no choice.
  if (open_dialog) {
    BringForward(open_dialog);
    return std::nullopt;
  }
  AddClockDialogHost host(owner, form, report);
  host.on_shown = on_shown;
  open_dialog = host.Handle();
  if (!open_dialog) return std::nullopt;  // no window: no choice, nor an earlier one
  // Clears open_dialog on every way out of the call, including an exception from the modal loop.
  struct Closed {
    ~Closed() { open_dialog = nullptr; }
  } closed;
  host.ShowModal(initial);
  // Read after the modal loop ends; the host and its window are destroyed as the function returns.
  return form.Result;
}

}  // namespace zentick::win32
