/*
 * Runs one extra clock for another time zone, built from three windows: the face, the hands over
 * it and an optional name label below. Open draws it at the DPI of its stored place, moves it onto
 * a monitor and shows all three; PlaceFollowers keeps the hands and label with the face after
 * every move or redraw. The menu toggles the modes, keeping s_ and this clock's numbered keys in
 * the file in step, and hands changing or closing the clock to on_change and on_close.
 */
#include "windows/zone_clock.h"

#include <utility>

#include "windows/face_window.h"
#include "windows/monitor_rules.h"

namespace zentick {

MenuModel BuildZonePopup(bool on_top, bool click_through, bool embedded, bool show_label) {
  return MenuModel{{
      {"ZoneTop", "总在最前(&T)", kCmdZoneTop, on_top},
      {"ZoneMouse", "鼠标穿透(&M)", kCmdZoneMouse, click_through},
      {"ZoneEmbed", "嵌入桌面(&D)", kCmdZoneEmbed, embedded},
      {"ZoneSep1", "-"},
      {"ZoneLabel", "显示名称(&L)", kCmdZoneLabel, show_label},
      {"ZoneChange", "更改时区…", kCmdZoneChange},
      {"ZoneSep2", "-"},
      {"ZoneClose", "关闭此时钟", kCmdZoneClose},
  }};
}

ZoneClock::ZoneClock(const std::string& app_dir, SettingsFile& settings, ZoneClockSettings stored,
                     const Ports& ports)
    : app_dir_(app_dir), settings_(settings), s_(std::move(stored)), keys_(s_.number), p_(ports) {}

void ZoneClock::Open() {
  // Drawn at the DPI of the monitor its stored place is on, before the skin is read.
  const Rect design{s_.left, s_.top, s_.left + kFaceDesignBounds.Width(),
                    s_.top + kFaceDesignBounds.Height()};
  // kFaceDesignBounds gives only a size here, put at the stored corner, since the skin has not yet
  // given the face its real size.
  dpi_ = DpiOf(p_.monitors.List(), design);
  ShowSkin();
  // The move comes after ShowSkin, so the monitor check below sees the face at its skin's size.
  p_.face.MoveTo(Point{s_.left, s_.top});
  // Its monitor is gone: the nearest takes it, and the file keeps the stored
  // place until the user moves the clock.
  const Point place = PlaceOnAMonitor(p_.monitors.List(), p_.face.Bounds());
  // Only the window moves; s_.left and s_.top keep the stored corner, as only StorePlace changes
  // them.
  p_.face.MoveTo(place);
  p_.clock.SetSecJump(s_.second_jump);
  ShowLabel();
  // The followers are placed before any window is shown, so none appears at an old place.
  PlaceFollowers();
  p_.face.Show();
  p_.hands.Show();
  p_.label.Show();
  ApplyModes();
}

void ZoneClock::ShowSkin() {
  // ReadSkin runs first: should it throw, the face, hands and clock are left as they were, which
  // lets DpiChanged and Change just put back their old value.
  const LoadedSkin skin =
      ReadSkin(p_.pictures, p_.files, p_.ansi, SkinsFolder(app_dir_), s_.skin, dpi_);
  // The face window takes this picture's own size, while the hands and the clock take the skin's
  // width and height.
  const PremultipliedImage& face = p_.pictures.Load(SkinsFolder(app_dir_) + s_.skin, dpi_).image;
  p_.face.SetSize(face.width, face.height);
  // A stored opacity outside 1..255 shows fully opaque, as on the main face.
  p_.face_surface.UpdateLayered(face, ConstantAlphaFor(ShownOpacity(s_.alpha_blend_value)));
  p_.hands.SetSize(skin.width, skin.height);
  p_.clock.SetClockSize(skin.width, skin.height);
  p_.clock.SetDpi(dpi_);
  p_.clock.ApplyLayout(skin.layout);
}

void ZoneClock::ShowLabel() {
  // With the label off, a default-constructed picture takes the painted one's place and the label
  // window takes its size.
  const PremultipliedImage picture =
      s_.show_label ? p_.painter.Paint(s_.label, dpi_) : PremultipliedImage{};
  p_.label.SetSize(picture.width, picture.height);
  // The label is always drawn fully opaque, whatever the clock's opacity.
  p_.label_surface.UpdateLayered(picture, 255);
}

void ZoneClock::PlaceFollowers() {
  const Rect face = p_.face.Bounds();
  // The hands share the face's top-left corner.
  p_.hands.MoveTo(Point{face.left, face.top});
  // Centred under the face, a little apart from it.
  const Rect label = p_.label.Bounds();
  // Example: a 128-wide face at x = 100 with a 60-wide label puts the label at 100 + 34 = 134; a
  // label wider than the face reaches past both sides. It sits DpiScaled(2, dpi_) below the face's
  // bottom edge.
  p_.label.MoveTo(
      Point{face.left + (face.Width() - label.Width()) / 2, face.bottom + DpiScaled(2, dpi_)});
}

void ZoneClock::ApplyModes() {
  const WindowId face = p_.face.Id(), hands = p_.hands.Id(), label = p_.label.Id();
  // Embedded, the face and label go under FindProgMan's window and the hands under its first
  // grandchild, as on the main clock; topmost is left untouched on this path.
  if (s_.embedded_desktop) {
    const WindowId progman = p_.desktop.FindProgMan();
    p_.desktop.SetParent(face, progman);
    p_.desktop.SetParent(hands, p_.desktop.FirstChild(p_.desktop.FirstChild(progman)));
    p_.desktop.SetParent(label, progman);
    return;
  }
  // Otherwise every window leaves its parent and takes the stay-on-top flag, which also clears
  // topmost when it is off.
  for (const WindowId w : {face, hands, label}) {
    p_.desktop.SetParent(w, 0);
    p_.desktop.SetTopmost(w, s_.stay_on_top);
  }
}

void ZoneClock::MouseDown(Button button, Point cursor) {
  // Click-through lets the mouse pass for moving only: its menu stays, since
  // this clock has no tray icon to turn the mode off from.
  if (button != Button::kLeft || !s_.enable_mouse) return;
  dragging_ = true;
  const Rect r = p_.face.Bounds();
  drag_offset_ = Point{cursor.x - r.left, cursor.y - r.top};
  // The corner at the press lets MouseUp skip storing a click that moved nothing.
  drag_start_ = Point{r.left, r.top};
}

void ZoneClock::MouseMove(Point cursor) {
  if (!dragging_) return;
  // Only the face moves here; FaceMoved then places the hands and label.
  p_.face.MoveTo(Point{cursor.x - drag_offset_.x, cursor.y - drag_offset_.y});
}

void ZoneClock::MouseUp(Button button) {
  if (button != Button::kLeft || !dragging_) return;
  dragging_ = false;
  const Rect r = p_.face.Bounds();
  // Stored only at the release, and only when the corner changed.
  if (Point{r.left, r.top} != drag_start_) StorePlace();
}

void ZoneClock::StorePlace() {
  const Rect r = p_.face.Bounds();
  s_.left = r.left;
  s_.top = r.top;
  settings_.Write(keys_.Left(), r.left);
  settings_.Write(keys_.Top(), r.top);
}

// The menu opens whatever enable_mouse says, so click-through can be turned back off from it.
void ZoneClock::ContextMenu() { RunCommand(p_.menus.Track(Popup())); }

void ZoneClock::FaceMoved() { PlaceFollowers(); }

void ZoneClock::DpiChanged(int dpi) {
  // A zero, negative or unchanged DPI does nothing.
  if (dpi <= 0 || dpi == dpi_) return;
  // Taken before the redraw, since ShowSkin resizes the face.
  const Rect old = p_.face.Bounds();
  const int old_dpi = std::exchange(dpi_, dpi);
  try {
    ShowSkin();
  } catch (...) {
    dpi_ = old_dpi;  // the skin is gone: it stays as it is drawn
    throw;
  }
  ShowLabel();
  // Example: an old face spanning 100..228 (centre 164) redrawn 192 wide gets left = 164 - 96 =
  // 68, so its centre stays put.
  const Rect r = KeepCentre(old, Size{p_.face.Bounds().Width(), p_.face.Bounds().Height()});
  p_.face.MoveTo(Point{r.left, r.top});
  PlaceFollowers();
  if (dragging_) {
    // Keeps the cursor on the same spot of the face: an offset of 40 at 96 DPI becomes 40 * 144 /
    // 96 = 60 at 144.
    drag_offset_ = Point{drag_offset_.x * dpi / old_dpi, drag_offset_.y * dpi / old_dpi};
  }
}

void ZoneClock::RunCommand(int command) {
  switch (command) {
    case kCmdZoneTop:
      // Stay-on-top and embedded exclude each other: turning one on clears the other, and both are
      // written so the file matches s_.
      s_.stay_on_top = !s_.stay_on_top;
      if (s_.stay_on_top) s_.embedded_desktop = false;
      ApplyModes();
      settings_.Write(keys_.StayOnTop(), s_.stay_on_top);
      settings_.Write(keys_.EmbeddedDesktop(), s_.embedded_desktop);
      break;
    case kCmdZoneEmbed:
      s_.embedded_desktop = !s_.embedded_desktop;
      if (s_.embedded_desktop) s_.stay_on_top = false;
      ApplyModes();
      settings_.Write(keys_.StayOnTop(), s_.stay_on_top);
      settings_.Write(keys_.EmbeddedDesktop(), s_.embedded_desktop);
      break;
    case kCmdZoneMouse:
      // Only the flag changes; MouseDown reads it at the next press.
      s_.enable_mouse = !s_.enable_mouse;
      settings_.Write(keys_.EnableMouse(), s_.enable_mouse);
      break;
    case kCmdZoneLabel:
      s_.show_label = !s_.show_label;
      // The label is repainted or emptied and placed again, since its size changes.
      ShowLabel();
      PlaceFollowers();
      settings_.Write(keys_.ShowLabel(), s_.show_label);
      break;
    case kCmdZoneChange:
      // Picking the new zone is left to on_change; nothing happens when it is unset.
      if (on_change) on_change(*this);
      break;
    case kCmdZoneClose:
      // Closing is left to on_close, and nothing in this method runs after it.
      if (on_close) on_close(*this);
      break;
    default:
      break;  // the menu was dismissed
  }
}

void ZoneClock::Change(const ZoneChoice& choice) {
  const bool new_skin = choice.skin != s_.skin;
  const std::string old_skin = s_.skin;
  // The new skin is shown before anything is stored, so a failure leaves the file and s_ with the
  // old skin name.
  if (new_skin) {
    s_.skin = choice.skin;
    try {
      ShowSkin();
    } catch (...) {
      s_.skin = old_skin;  // nothing is stored for a skin that cannot be shown
      throw;
    }
  }
  // The label is checked before anything of the choice is stored.
  WriteZoneClockLabel(settings_, s_.number, choice.label);
  // Should the label write throw, neither s_ nor the file takes the new zone, label or skin name.
  s_.label = choice.label;
  s_.zone = choice.zone;
  // The time source follows the new zone before it is stored.
  p_.time.SetZone(s_.zone);
  settings_.Write(keys_.Zone(), s_.zone);
  // The skin name is written only when it changed and ShowSkin succeeded.
  if (new_skin) settings_.Write(keys_.Skin(), s_.skin);
  // The label is painted last with the new text, then placed under the face.
  ShowLabel();
  PlaceFollowers();
}

}  // namespace zentick
