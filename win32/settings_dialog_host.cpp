/*
 * Builds the settings dialog and its controls from the kSettingsControls table and keeps them in
 * step with the TFormSetting model in both directions. User input arrives as command, notify,
 * scroll, focus and close messages. Each becomes one model call made through Forward, which then
 * runs Mirror. Mirror copies the model's state back onto the controls: captions, checks, lists,
 * tree selection, visible page, focus and visibility. The mirroring_ flag stops the notifications
 * Mirror's own changes raise from reaching the model. ShowModal asks the model to show, displays
 * the window and runs a modal loop; a second call only brings the window forward.
 */
#include "win32/settings_dialog_host.h"

#include <algorithm>
#include <utility>

#include "win32/controls.h"
#include "win32/modal.h"
#include "win32/utf16.h"

namespace zentick::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// Only the size is scaled by DPI in DesignBounds; this corner is used as given.
constexpr Point kDesignPlace{230, 265};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStripColour = RGB(32, 146, 200);
// A control took the keyboard focus (wParam: its id).
constexpr UINT kFocusMessage = WM_APP + 20;
// The subclass is identified by this id together with FocusSubclass.
constexpr UINT_PTR kFocusSubclass = 1;

// Every control of the model tells the dialog when it takes the focus, by a
// click as by Tab, so the model knows where the focus is.
LRESULT CALLBACK FocusSubclass(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR root) {
  // The dialog handle travels as the subclass's reference data, so controls inside panels report
  // straight to the dialog. SendMessageW returns only after the model has been told, and then the
  // control handles its own focus.
  if (msg == WM_SETFOCUS) {
    SendMessageW(reinterpret_cast<HWND>(root), kFocusMessage, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 0);
  }
  return on_demand::DefSubclassProc(h, msg, wp, lp);
}

Rect DesignBounds(int dpi) {
  // The client size is scaled first, then the frame is added, so the caption and border sizes come
  // from AdjustWindowRectEx rather than from scaling.
  RECT r{0, 0, ScaleBy(dpi, kSettingsClient.width), ScaleBy(dpi, kSettingsClient.height)};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return At(kDesignPlace.x, kDesignPlace.y, r.right - r.left, r.bottom - r.top);
}

}  // namespace

SettingsDialogHost::SettingsDialogHost(WindowHost& owner, TFormSetting& form, ErrorReport& report)
    // The model may not be constructed yet: nothing of it is read here.
    : WindowHost({L"TFormSetting", Widen(kSettingsCaption), kStyle, kExStyle, Rect{}, IDC_ARROW,
                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
                 report),
      owner_(owner),
      form_(form) {}

// Its panels and fonts go with it, so the window goes first.
SettingsDialogHost::~SettingsDialogHost() { DestroyQuietly(); }

void SettingsDialogHost::Creating() {
  // dpi_ is read once here. Make, WidthFor and the custom-drawn slider ticks use it afterwards.
  dpi_ = ScreenDpi();
  SetDesign(DesignBounds(dpi_));
}

HWND SettingsDialogHost::Control(int id) const {
  const auto it = controls_.find(id);
  // Null both for ids never made and for controls whose creation failed, since Make stores null
  // handles too.
  return it == controls_.end() ? nullptr : it->second;
}

void SettingsDialogHost::Created() {
  INITCOMMONCONTROLSEX init{sizeof(init),
                            ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
  // Called before BuildControls: the trackbar, date picker, up-down and tree view classes that the
  // table uses are registered by this call.
  on_demand::InitCommonControlsEx(&init);
  FitClientSize(Size{Scale(kSettingsClient.width), Scale(kSettingsClient.height)});
  MakeFonts();
  white_.Reset(CreateSolidBrush(kWhite));
  strip_.Reset(CreateSolidBrush(kStripColour));
  button_face_.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  BuildControls();
  // Mirrored at once, so the controls hold the model's state before the dialog is first shown.
  Mirror();
}

void SettingsDialogHost::BuildControls() {
  // Built in table order. A spec with a parent looks that parent up in controls_, so every parent
  // must come before its children in kSettingsControls.
  for (const ControlSpec& spec : kSettingsControls) Make(spec);
  HWND track = Control(kIdTrack);
  SendMessageW(track, TBM_SETRANGEMIN, FALSE, TrackBarState::kMin);
  SendMessageW(track, TBM_SETRANGEMAX, FALSE, TrackBarState::kMax);
  SendMessageW(track, TBM_SETLINESIZE, 0, TrackBarState::kLineSize);
  // The range goes in before the position; otherwise the trackbar would clamp the position into
  // its default range.
  SendMessageW(track, TBM_SETPOS, TRUE, form_.Track.Position);
  HWND volume = Control(kIdVolume);
  SendMessageW(volume, TBM_SETRANGEMIN, FALSE, VolumeState::kMin);
  SendMessageW(volume, TBM_SETRANGEMAX, FALSE, VolumeState::kMax);
  SendMessageW(volume, TBM_SETLINESIZE, 0, VolumeState::kLineSize);
  for (int picker : {kIdQuietFrom, kIdQuietTo}) {
    // Shows a 24-hour time as two-digit hour and minute, for example 07:05.
    SendMessageW(Control(picker), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm"));
  }
  // wParam carries the lower limit and lParam the upper.
  SendMessageW(Control(kIdSpinButtons), UDM_SETRANGE32, SpinEditState::kMin, SpinEditState::kMax);
  ScaleParts();
  // The tree is filled only after every control exists, so kIdTV can be found.
  FillTree(Control(kIdTV));
}

HWND SettingsDialogHost::Make(const ControlSpec& spec) {
  HWND parent = spec.parent ? Control(spec.parent) : HandleIfCreated();
  const Rect at = ScaledPlace(spec.place, dpi_);
  HWND h = nullptr;
  // Panels get their own host objects, held in panels_ so they live as long as this dialog. Every
  // other class is created directly, with the spec id as its control id.
  if (std::wstring_view(spec.cls) == kPanelClass) {
    // Only the scroll box takes the strip colour; every other panel is white.
    const COLORREF background = spec.id == kIdScrollBox1 ? kStripColour : kWhite;
    auto panel = std::make_unique<PanelHost>(parent, spec.id, at, background, PainterOf(spec.id),
                                             (spec.style & WS_CLIPCHILDREN) != 0, report_);
    h = panel->Handle();
    panels_.push_back(std::move(panel));
  } else {
    h = CreateWindowExW(spec.ex_style, spec.cls, L"", WS_CHILD | WS_VISIBLE | spec.style, at.left,
                        at.top, at.Width(), at.Height(), parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                        GetModuleHandleW(nullptr), nullptr);
  }
  // The handle is stored even when null, so a failed creation shows up as a null handle rather
  // than a missing id.
  controls_[spec.id] = h;
  if (!h) return h;
  if (spec.font != DialogFont::kNone) {
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[spec.font].get()), FALSE);
  }
  SetWindowTextW(h, CaptionOf(spec).c_str());
  Place(spec, h);
  // Only controls tied to a model control are subclassed, so only they report taking the focus.
  if (spec.model != Control::kNone) {
    on_demand::SetWindowSubclass(h, FocusSubclass, kFocusSubclass,
                                 reinterpret_cast<DWORD_PTR>(HandleIfCreated()));
  }
  return h;
}

std::wstring SettingsDialogHost::CaptionOf(const ControlSpec& spec) const {
  // A caption fixed in the table takes precedence; otherwise the caption is read from the model by
  // id.
  if (spec.caption) return spec.caption;
  switch (spec.id) {
    case kIdLabInfo:
      return Widen(form_.Lab_Info);
    case kIdSpinEdit:
      return Widen(form_.SpinEdit.Text);
    case kIdQuietFrom:
      return Widen(FormatTimeOfDay(form_.QuietFrom));
    case kIdQuietTo:
      return Widen(FormatTimeOfDay(form_.QuietTo));
    case kIdVoiceMale:
    case kIdVoiceFemale:
      // The index is the id's distance from the first: male gives 0 and female gives 1. This
      // requires the two ids to be consecutive.
      return Widen(form_.RadioGBItems[static_cast<std::size_t>(spec.id - kIdVoiceMale)]);
    case kIdRB1:
    case kIdRB2:
    case kIdRB3:
      return Widen(form_.RB[static_cast<std::size_t>(spec.id - kIdRB1)].Caption);
    default:  // a page of the notebook
      // Any other id is located in kPageIds, and its position there indexes NotebookPages.
      return Widen(form_.NotebookPages[static_cast<std::size_t>(
          std::find(std::begin(kPageIds), std::end(kPageIds), spec.id) - std::begin(kPageIds))]);
  }
}

// What its caption needs; the header, what the longest node label needs.
int SettingsDialogHost::WidthFor(const ControlSpec& spec, HWND control) const {
  // Every control except the header is sized to its own caption alone.
  if (spec.id != kIdLabInfo) return CaptionWidth(control, CaptionOf(spec), dpi_);
  int widest = CaptionWidth(control, CaptionOf(spec), dpi_);
  for (const TreeNode& node : form_.TV) {
    // The header takes the widest of its caption and all node labels. For example, a caption
    // needing 80 pixels and labels needing 60 and 120 give 120.
    widest = std::max(widest, CaptionWidth(control, Widen(node.Text), dpi_));
  }
  return widest;
}

PanelHost::Painter SettingsDialogHost::PainterOf(int id) {
  switch (id) {
    case kIdPanel1:  // Bevel2, left of the notebook
      return [this](HDC dc, const RECT& r) {
        // A two-pixel-wide etched line down the left edge, starting 23 scaled pixels from the top.
        RECT bevel{0, Scale(23), Scale(2), r.bottom};
        DrawEdge(dc, &bevel, EDGE_ETCHED, BF_LEFT);
      };
    case kIdScrollBox1:
      return [](HDC dc, const RECT& r) {
        RECT edge = r;
        DrawEdge(dc, &edge, BDR_SUNKENINNER, BF_RECT | BF_SOFT);
      };
    case kIdImg:
      // The preview rebuilds its bitmap only when ImgSerial has moved on since it last drew.
      return [this](HDC dc, const RECT&) { preview_.Draw(dc, form_.Img, form_.ImgSerial); };
    case kIdPanel2:  // Bevel1, along the top of the button bar
      return [this](HDC dc, const RECT& r) {
        RECT bevel{0, 0, r.right, Scale(2)};
        DrawEdge(dc, &bevel, EDGE_ETCHED, BF_TOP);
      };
    default:
      return nullptr;
  }
}

void SettingsDialogHost::FillTree(HWND tv) {
  SendMessageW(tv, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kWhite));
  for (std::size_t i = 0; i < form_.TV.size(); ++i) {
    // Each node's lParam holds its index into form_.TV, which OnNotify hands back to the model.
    // nodes_ keeps the handles in the same order for Mirror.
    nodes_[i] = AddTreeNode(tv, Widen(form_.TV[i].Text), static_cast<LPARAM>(i));
  }
}

template <typename Input>
void SettingsDialogHost::Forward(Input&& input) {
  // While Mirror updates the controls, the notifications they raise arrive here and are dropped,
  // so the model never receives its own values back as input.
  if (mirroring_) return;
  // Mirrored after an error too: what the handler did before it stays done.
  struct MirrorAfter {
    SettingsDialogHost& host;
    // The destructor also runs when the input throws, so the controls show whatever the model
    // changed before the throw.
    ~MirrorAfter() { host.Mirror(); }
  } mirror_after{*this};
  std::forward<Input>(input)();
}

void SettingsDialogHost::Mirror() {
  HWND root = HandleIfCreated();
  // Does nothing before the window exists, and does not run again while it is already running.
  if (!root || mirroring_) return;
  mirroring_ = true;
  SetTextIfChanged(root, form_.Caption);

  HWND tv = Control(kIdTV);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    TVITEMW item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = nodes_[i];
    // A negative index in the model means the node shows no image.
    item.iImage = form_.TV[i].ImageIndex < 0 ? I_IMAGENONE : form_.TV[i].ImageIndex;
    item.iSelectedImage = form_.TV[i].SelectedIndex < 0 ? I_IMAGENONE : form_.TV[i].SelectedIndex;
    SendMessageW(tv, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  if (form_.TVSelected >= 0) {
    HTREEITEM want = nodes_[static_cast<std::size_t>(form_.TVSelected)];
    // A node is selected only when the caret differs, so an unchanged model raises no selection
    // change.
    if (reinterpret_cast<HTREEITEM>(SendMessageW(tv, TVM_GETNEXTITEM, TVGN_CARET, 0)) != want) {
      SendMessageW(tv, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(want));
    }
  }
  for (std::size_t i = 0; i < std::size(kPageIds); ++i) {
    HWND page = Control(kPageIds[i]);
    const bool shown = static_cast<int>(i) == form_.ActivePage;
    // The page whose index equals ActivePage is shown and every other page hidden. Only pages
    // whose visibility differs are touched.
    if ((IsWindowVisible(page) != FALSE) != shown) ShowWindow(page, shown ? SW_SHOW : SW_HIDE);
  }
  SetTextIfChanged(Control(kIdLabInfo), form_.Lab_Info);

  SetPosition(Control(kIdTrack), form_.Track.Position);
  for (const ControlSpec& spec : kSettingsControls) {
    // Every spec whose model control is a check box takes its check state from the model.
    if (const auto box = CheckBoxOf(spec.model)) SetCheck(Control(spec.id), form_.Checked(*box));
  }
  SetCheck(Control(kIdVoiceMale), form_.RadioGB == 0);
  SetCheck(Control(kIdVoiceFemale), form_.RadioGB == 1);
  for (int i = 0; i < 3; ++i) SetCheck(Control(kIdRB1 + i), form_.RB[i].Checked);
  SetTextIfChanged(Control(kIdSpinEdit), form_.SpinEdit.Text);
  MirrorListBox(Control(kIdLB), form_.LB.Items, form_.LB.ItemIndex, listed_skins_);
  if (preview_.Stale(form_.ImgSerial)) InvalidateRect(Control(kIdImg), nullptr, FALSE);
  SetPickedTime(Control(kIdQuietFrom), form_.QuietFrom);
  SetPickedTime(Control(kIdQuietTo), form_.QuietTo);
  for (int picker : {kIdQuietFrom, kIdQuietTo, kIdLabelFrom, kIdLabelTo}) {
    // The two time pickers and their labels are enabled or disabled together.
    EnableWindow(Control(picker), form_.QuietTimesEnabled());
  }
  SetPosition(Control(kIdVolume), form_.Volume.Position);
  MirrorListBox(Control(kIdVoices), form_.Voices.Items, form_.Voices.ItemIndex, listed_voices_);

  // Focus moves only while the dialog is visible, which is why ShowModal mirrors again after
  // showing it.
  if (IsWindowVisible(root)) {
    HWND want = Control(ControlId(form_.Focused, form_.RadioGB));
    if (want && GetFocus() != want) SetFocus(want);
  }
  mirroring_ = false;
  // mirroring_ is cleared before hiding, so any messages the hide raises reach the model.
  if (!form_.Visible && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void SettingsDialogHost::ShowModal() {
  HWND root = Handle();
  if (!root) return;
  // While the modal loop already runs, another call only brings the window forward.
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
  // The model may decline to show; the window then stays hidden.
  if (!form_.Visible) return;
  ShowWindow(root, SW_SHOW);
  Mirror();  // now that it is on the screen, the focus can go where the model has it
  if (on_shown) on_shown(root);
  if (form_.Visible) RunModal(root, owner_.Handle());  // it may have been closed already
  // IsWindow guards against the window being gone once the loop returns; a visible dialog is
  // hidden for its next use.
  if (IsWindow(root) && IsWindowVisible(root)) ShowWindow(root, SW_HIDE);
}

void SettingsDialogHost::OnCommand(int id, int code, HWND control) {
  if (!control) {
    // Enter, with no default button, presses only a focused button; Esc does nothing.
    if (id == IDOK) Forward([this] { form_.KeyEnter(); });
    if (id == IDCANCEL) Forward([this] { form_.KeyEscape(); });
    return;
  }
  const zentick::Control model = ModelControl(id);
  if (model == Control::kSpinEdit) {
    if (code == EN_CHANGE) {
      // Every edit sends the whole current text to the model.
      const std::string text = Narrow(TextOf(control));
      Forward([this, &text] { form_.TypeSpinEdit(text); });
    } else if (code == EN_KILLFOCUS) {
      // Leaving it clamps it, wherever the focus goes (even out of the dialog).
      const zentick::Control to = ModelControl(GetDlgCtrlID(GetFocus()));
      Forward([this, to] { form_.Focus(to); });
    }
    return;
  }
  if (model == Control::kLB || model == Control::kVoices) {
    if (code != LBN_SELCHANGE) return;
    // LB_GETCURSEL gives -1 when nothing is selected, and that value is passed on unchanged.
    const int index = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
    if (model == Control::kLB) return Forward([this, index] { form_.SelectSkin(index); });
    return Forward([this, index] { form_.SelectVoice(index); });
  }
  if (code != BN_CLICKED) return;
  if (const auto box = CheckBoxOf(model)) {
    return Forward([this, box] { form_.ToggleCheckBox(*box); });
  }
  switch (model) {
    case Control::kRadioGB:
      // The voice index is the offset from the male button: 0 or 1.
      return Forward([this, id] { form_.ChooseVoice(id - kIdVoiceMale); });
    case Control::kRB1:
    case Control::kRB2:
    case Control::kRB3:
      // RB1, RB2 and RB3 give frequency indices 0, 1 and 2.
      return Forward([this, id] { form_.ChooseFrequency(id - kIdRB1); });
    case Control::kBitBtn1:
      return Forward([this] { form_.ClickOK(); });
    case Control::kBitBtn2:
      return Forward([this] { form_.ClickCancel(); });
    case Control::kButton1:
      return Forward([this] { form_.ClickButton1(); });
    case Control::kAudition:
      return Forward([this] { form_.ClickAudition(); });
    default:
      return;
  }
}

LRESULT SettingsDialogHost::OnNotify(const NMHDR& header) {
  const auto id = static_cast<int>(header.idFrom);
  if ((id == kIdTrack || id == kIdVolume) && header.code == NM_CUSTOMDRAW) {
    // Both sliders draw their own end ticks. The value returned becomes the answer to the
    // custom-draw stage.
    return DrawEndTicks(reinterpret_cast<const NMCUSTOMDRAW&>(header), dpi_);
  }
  if ((id == kIdQuietFrom || id == kIdQuietTo) && header.code == DTN_DATETIMECHANGE) {
    const TimeOfDay time = PickedTime(header.hwndFrom);
    if (id == kIdQuietFrom) Forward([this, time] { form_.SetQuietFrom(time); });
    if (id == kIdQuietTo) Forward([this, time] { form_.SetQuietTo(time); });
    return 0;
  }
  // Every other notification is answered with 0.
  if (header.idFrom != kIdTV || header.code != TVN_SELCHANGEDW) return 0;
  const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
  // lParam is the index that FillTree stored for this node.
  const int node = static_cast<int>(change.itemNew.lParam);
  Forward([this, node] { form_.SelectNode(node); });
  return 0;
}

bool SettingsDialogHost::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // LOWORD of wParam is the id, HIWORD the notification code, and lParam the control, which is
      // null for keys such as Enter and Esc.
      OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return true;
    case WM_NOTIFY:
      result = OnNotify(*reinterpret_cast<const NMHDR*>(lp));
      return true;
    case WM_HSCROLL: {
      const auto slider = reinterpret_cast<HWND>(lp);
      // The position is read back from the slider itself rather than decoded from the scroll code.
      const int position = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
      if (slider == Control(kIdTrack)) Forward([this, position] { form_.MoveTrack(position); });
      // Horizontal scrolls from any other control are claimed but do nothing.
      if (slider == Control(kIdVolume)) Forward([this, position] { form_.MoveVolume(position); });
      return true;
    }
    case kFocusMessage:
      Forward([this, wp] { form_.Focus(ModelControl(static_cast<int>(wp))); });
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      // Static and button controls draw transparently on white with black text. The header is the
      // exception: white text on the strip brush.
      const bool header = reinterpret_cast<HWND>(lp) == Control(kIdLabInfo);
      SetTextColor(dc, header ? kWhite : RGB(0, 0, 0));
      result = reinterpret_cast<LRESULT>(header ? strip_.get() : white_.get());
      return true;
    }
    case WM_CTLCOLOREDIT:
      // Any other edit control falls through to default handling.
      if (reinterpret_cast<HWND>(lp) != Control(kIdSpinEdit)) return false;
      SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
      result = reinterpret_cast<LRESULT>(button_face_.get());
      return true;
    case WM_DPICHANGED:
      // LOWORD of wParam is the new DPI, and lParam points to the window rect suggested for it.
      Rescale(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return true;
    case WM_CLOSE:  // the close box: neither OK nor Cancel
      // The model decides what the close box does, and the message counts as handled here.
      Forward([this] { form_.CloseBox(); });
      return true;
    default:
      return false;
  }
}

}  // namespace zentick::win32
