// The settings dialog at its monitor's DPI: made at it, and laid out again
// when it is moved to a monitor of another.
#include <algorithm>
#include <map>
#include <utility>

#include "win32/controls.h"
#include "win32/settings_dialog_host.h"

namespace zentick::win32 {

void SettingsDialogHost::MakeFonts() {
  for (DialogFont font :
       {DialogFont::kForm, DialogFont::kSong13, DialogFont::kBold13, DialogFont::kSong16Bold}) {
    fonts_[font] = DialogFontAt(font, dpi_);
  }
}

void SettingsDialogHost::Place(const ControlSpec& spec, HWND control) {
  const Rect at = ScaledPlace(spec.place, dpi_);
  // Wider than its place only where its caption needs it.
  const int width = std::max(at.Width(), WidthFor(spec, control));
  SetWindowPos(control, nullptr, at.left, at.top, width, at.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void SettingsDialogHost::ScaleParts() {
  // The sliders' height less 8 pixels: room for the ticks under their thumbs.
  for (int slider : {kIdTrack, kIdVolume}) {
    SendMessageW(Control(slider), TBM_SETTHUMBLENGTH, static_cast<WPARAM>(Scale(25 - 8)), 0);
  }
  // The arrows take the right end of their edit box, at their own width.
  SendMessageW(Control(kIdSpinButtons), UDM_SETBUDDY,
               reinterpret_cast<WPARAM>(Control(kIdSpinEdit)), 0);
  SendMessageW(Control(kIdLB), LB_SETITEMHEIGHT, 0, Scale(13));
  HWND tv = Control(kIdTV);
  // The icons drawn for this size; the old list goes once the tree lets go of it.
  Owned<HIMAGELIST, ImageListDeleter> icons(
      IconList({L"TREEICON0", L"TREEICON1", L"TREEICON2", L"TREEICON3", L"TREEICON4"}, Scale(32)));
  SendMessageW(tv, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons.get()));
  images_ = std::move(icons);
  SendMessageW(tv, TVM_SETINDENT, static_cast<WPARAM>(Scale(35)), 0);
}

void SettingsDialogHost::Rescale(int dpi, const RECT& suggested) {
  HWND root = HandleIfCreated();
  if (!root || dpi <= 0) return;
  dpi_ = dpi;
  // The controls let go of the old fonts before those are deleted.
  const std::map<DialogFont, OwnedFont> old_fonts = std::exchange(fonts_, {});
  MakeFonts();
  for (const ControlSpec& spec : kSettingsControls) {
    HWND h = Control(spec.id);
    if (!h) continue;
    if (spec.font != DialogFont::kNone) {
      SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[spec.font].get()), FALSE);
    }
    Place(spec, h);
  }
  ScaleParts();
  // The lists measure their widest item again, in the new font.
  listed_skins_.clear();
  listed_voices_.clear();
  Mirror();
  SetWindowPos(root, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitClientSize(Size{Scale(kSettingsClient.width), Scale(kSettingsClient.height)});
  RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace zentick::win32
