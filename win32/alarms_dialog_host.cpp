/*
 * Runs the alarms dialog. AlarmsDialogHost makes its child controls from kAlarmsControls, lays
 * them out at the current DPI and keeps them in step with a TFormAlarms model. Each user input
 * arrives as WM_COMMAND or WM_NOTIFY and goes through Forward to one model method; Mirror then
 * rewrites every control from the model. The mirroring_ flag keeps those writes from coming back
 * as input. ShowAlarmsDialog allows one open dialog at a time, and ShowModal runs its loop until
 * the model stops being visible.
 */
#include "win32/alarms_dialog_host.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "win32/controls.h"
#include "win32/modal.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

HWND open_dialog = nullptr;  // the one open now; a second is never made

}  // namespace

AlarmsDialogHost::AlarmsDialogHost(HWND owner, TFormAlarms& form, ErrorReport& report)
    : WindowHost({L"TFormAlarms", Widen(form.Caption), kStyle, kExStyle, Rect{}, IDC_ARROW,
                  GetSysColorBrush(COLOR_BTNFACE)},
                 report),
      owner_(owner),
      form_(form) {}

// Its fonts go with it, so the window goes first.
AlarmsDialogHost::~AlarmsDialogHost() { DestroyQuietly(); }

HWND AlarmsDialogHost::Control(int id) const {
  const auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void AlarmsDialogHost::Creating() {
  // Runs before the window exists: the window is sized to the design client area scaled to the
  // screen DPI, centred on the owner's monitor.
  dpi_ = ScreenDpi();
  SetDesign(CentredOnOwnersMonitor(owner_, ScaleBy(dpi_, kAlarmsClient), kStyle, kExStyle));
}

void AlarmsDialogHost::Created() {
  HWND root = HandleIfCreated();
  for (const AlarmsControlSpec& spec : kAlarmsControls) {
    controls_[spec.id] = CreateWindowExW(
        spec.ex_style, spec.cls, spec.caption, WS_CHILD | WS_VISIBLE | spec.style, 0, 0, 0, 0, root,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleW(nullptr), nullptr);
  }
  // Each time box takes at most two digits. Its spin's range runs from 0 to the tuple's top value:
  // 23 for hours, 59 for minutes.
  for (const auto& [edit, spin, top] : {std::tuple{kIdAlarmHour, kIdAlarmHourSpin, 23},
                                        std::tuple{kIdAlarmMinute, kIdAlarmMinuteSpin, 59}}) {
    SendMessageW(Control(edit), EM_LIMITTEXT, 2, 0);
    // The buddy brings the arrow keys of its box; its steps come to the model.
    SendMessageW(Control(spin), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Control(edit)), 0);
    SendMessageW(Control(spin), UDM_SETRANGE32, 0, top);
  }
  SendMessageW(Control(kIdAlarmLabel), EM_LIMITTEXT, kMaxAlarmLabel, 0);
  Layout();
}

void AlarmsDialogHost::Layout() {
  // The controls let go of the old fonts before those are deleted.
  const std::map<DialogFont, OwnedFont> old_fonts = std::exchange(fonts_, {});
  for (DialogFont font : {DialogFont::kForm, DialogFont::kSong13}) {
    fonts_[font] = DialogFontAt(font, dpi_);
  }
  // The client area is sized first, so the controls are placed inside a window of their final
  // size.
  FitClientSize(ScaleBy(dpi_, kAlarmsClient));
  for (const AlarmsControlSpec& spec : kAlarmsControls) {
    HWND h = Control(spec.id);
    if (spec.font != DialogFont::kNone) {
      SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[spec.font].get()), FALSE);
    }
    const Rect at = ScaledPlace(spec.place, dpi_);
    // Labels have a width of 0 in the table, so they take their caption's width. For example, 时间:
    // at At(12, 198, 0, 13) becomes as wide as its text at dpi_.
    const int width = std::max(at.Width(), CaptionWidth(h, spec.caption, dpi_));
    SetWindowPos(h, nullptr, at.left, at.top, width, at.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The list measures its widest row again, in the new font.
  listed_rows_.clear();
  Mirror();
}

void AlarmsDialogHost::Rescale(int dpi, const RECT& suggested) {
  HWND root = HandleIfCreated();
  // Does nothing before the window exists, or when given a DPI of 0 or less.
  if (!root || dpi <= 0) return;
  dpi_ = dpi;
  // The window moves into the suggested rectangle before Layout refits its client area at the new
  // DPI.
  SetWindowPos(root, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
  RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The model's error (the book's) leaves through the window's error report,
// after the controls show what the model holds now.
template <typename Input>
void AlarmsDialogHost::Forward(Input&& input) {
  // Mirror's own SetTextIfChanged calls raise EN_CHANGE, which comes back here through OnCommand;
  // dropping it keeps the model from re-reading its own text.
  if (mirroring_) return;
  // The guard's destructor also runs while an exception from the model unwinds. So the controls
  // are mirrored before the error leaves.
  struct MirrorAfter {
    AlarmsDialogHost& host;
    ~MirrorAfter() { host.Mirror(); }
  } mirror_after{*this};
  std::forward<Input>(input)();
}

void AlarmsDialogHost::Mirror() {
  HWND root = HandleIfCreated();
  // A Mirror started while one is already running returns at once.
  if (!root || mirroring_) return;
  mirroring_ = true;
  SetTextIfChanged(root, form_.Caption);
  MirrorListBox(Control(kIdAlarmList), form_.Rows.Items, form_.Rows.ItemIndex, listed_rows_);
  SetTextIfChanged(Control(kIdAlarmHour), form_.HourText);
  SetTextIfChanged(Control(kIdAlarmMinute), form_.MinuteText);
  for (int day = 0; day < 7; ++day) {
    SetCheck(Control(kIdAlarmDay1 + day), form_.Days[static_cast<std::size_t>(day)]);
  }
  SetCheck(Control(kIdAlarmEnabled), form_.Enabled);
  SetTextIfChanged(Control(kIdAlarmLabel), form_.Label);
  EnableWindow(Control(kIdAlarmAdd), form_.AddEnabled());
  EnableWindow(Control(kIdAlarmChange), form_.ChangeEnabled());
  EnableWindow(Control(kIdAlarmDelete), form_.DeleteEnabled());
  mirroring_ = false;
  // A model that has turned invisible, for example after ClickClose or CloseBox, hides the window
  // here.
  if (!form_.Visible && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void AlarmsDialogHost::ShowModal() {
  HWND root = Handle();
  if (!root) return;
  // Showing goes through the model first. If the model stays invisible, the window is never shown.
  Forward([this] { form_.Show(); });
  if (!form_.Visible) return;
  ShowWindow(root, SW_SHOW);
  SetFocus(Control(kIdAlarmList));
  if (on_shown) on_shown(root);
  if (form_.Visible) RunModal(root, owner_);  // it may have been closed already
  // The window may already be gone or hidden by Mirror; it is hidden only if it still exists and
  // is visible.
  if (IsWindow(root) && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void AlarmsDialogHost::OnCommand(int id, int code, HWND control) {
  // The text is read only when a case uses it, and is converted to UTF-8 for the model.
  const auto text = [control] { return Narrow(TextOf(control)); };
  if (id >= kIdAlarmDay1 && id <= kIdAlarmDay7) {
    if (code == BN_CLICKED) Forward([this, id] { form_.ToggleDay(id - kIdAlarmDay1); });
    return;
  }
  switch (id) {
    case kIdAlarmList: {
      // With no selection LB_GETCURSEL gives LB_ERR (-1), and that value is passed to SelectRow
      // unchanged.
      const int row = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
      if (code == LBN_SELCHANGE) Forward([this, row] { form_.SelectRow(row); });
      return;
    }
    case kIdAlarmHour:
      if (code == EN_CHANGE) Forward([this, t = text()] { form_.TypeHour(t); });
      return;
    case kIdAlarmMinute:
      if (code == EN_CHANGE) Forward([this, t = text()] { form_.TypeMinute(t); });
      return;
    case kIdAlarmLabel:
      if (code == EN_CHANGE) Forward([this, t = text()] { form_.TypeLabel(t); });
      return;
    case kIdAlarmEnabled:
      if (code == BN_CLICKED) Forward([this] { form_.ToggleEnabled(); });
      return;
    // A click or Space on a button; Esc anywhere presses 关闭.
    case kIdAlarmAdd:
      return Forward([this] { form_.ClickAdd(); });
    case kIdAlarmChange:
      return Forward([this] { form_.ClickChange(); });
    case kIdAlarmDelete:
      return Forward([this] { form_.ClickDelete(); });
    case kIdAlarmClose:
      return Forward([this] { form_.ClickClose(); });
    default:
      return;
  }
}

bool AlarmsDialogHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return true;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
      if (hdr->code != UDN_DELTAPOS) return false;
      // Only the sign counts: an iDelta of +3 is one step up, and any iDelta of 0 or less is one
      // step down.
      const int delta = reinterpret_cast<const NMUPDOWN*>(lp)->iDelta > 0 ? 1 : -1;
      if (hdr->idFrom == kIdAlarmHourSpin) Forward([this, delta] { form_.StepHour(delta); });
      if (hdr->idFrom == kIdAlarmMinuteSpin) Forward([this, delta] { form_.StepMinute(delta); });
      result = TRUE;  // the model's text is the time; the control keeps no position of its own
      return true;
    }
    case DM_GETDEFID:
      // No default button: Enter in a box adds or changes nothing by surprise.
      result = 0;
      return true;
    case WM_DPICHANGED:
      // LOWORD(wp) is the new DPI; lp points to the window rectangle Windows suggests for it.
      Rescale(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return true;
    case WM_CLOSE:
      Forward([this] { form_.CloseBox(); });
      return true;
    default:
      return false;
  }
}

void ShowAlarmsDialog(HWND owner, TFormAlarms& form, ErrorReport& report,
                      const std::function<void(HWND)>& on_shown) {
  // A second request while a dialog is open only brings that dialog forward.
  if (open_dialog) {
    BringForward(open_dialog);
    return;
  }
  AlarmsDialogHost host(owner, form, report);
  host.on_shown = on_shown;
  open_dialog = host.Handle();
  // If the window could not be made, nothing is shown and open_dialog stays null.
  if (!open_dialog) return;
  // The guard clears open_dialog however this function returns, after ShowModal.
  struct Closed {
    ~Closed() { open_dialog = nullptr; }
  } closed;
  host.ShowModal();
}

}  // namespace zentick::win32
