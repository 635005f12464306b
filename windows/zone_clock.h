// One clock for another time zone: a face, a hands window over it and a label
// under it, placed and moved together. It keeps its own section of the
// settings file and never touches the main clock's keys; it does not speak and
// has no tray icon or hot keys.
#pragma once

#include <functional>
#include <string>

#include "app/settings_file.h"
#include "platform/desktop.h"
#include "platform/face_surface.h"
#include "platform/label_painter.h"
#include "platform/menu_popper.h"
#include "platform/monitors.h"
#include "platform/window.h"
#include "platform/zone_dialog.h"
#include "skins/skin.h"
#include "skins/skin_picture.h"
#include "zones/clock_sections.h"
#include "zones/zone_clock.h"

namespace zentick {

enum ZoneClockCommand : int {
  kCmdZoneTop = 1,
  kCmdZoneMouse,
  kCmdZoneEmbed,
  kCmdZoneLabel,
  kCmdZoneChange,
  kCmdZoneClose,
};

MenuModel BuildZonePopup(bool on_top, bool click_through, bool embedded, bool show_label);

class ZoneClock {
 public:
  struct Ports {
    Window& face;
    FaceSurface& face_surface;
    Window& hands;
    SkinTarget& clock;
    Window& label;
    FaceSurface& label_surface;
    LabelPainter& painter;
    zones::ZoneClockSource& time;
    Desktop& desktop;
    Monitors& monitors;
    SkinPictures& pictures;  // its own: the cache holds one skin
    FileSystem& files;
    AnsiCodec& ansi;
    MenuPopper& menus;
  };
  enum class Button { kLeft, kRight, kMiddle };

  ZoneClock(const std::string& app_dir, SettingsFile& settings, ZoneClockSettings stored,
            const Ports& ports);

  // Reads the skin at the DPI of the stored place and shows the three
  // windows there, in their stored modes. A skin that cannot be read raises
  // an Error and shows nothing.
  void Open();
  const ZoneClockSettings& Stored() const { return s_; }
  Rect FaceBounds() { return p_.face.Bounds(); }

  // Mouse input on the face, the cursor in screen coordinates.
  void MouseDown(Button button, Point cursor);
  void MouseMove(Point cursor);
  void MouseUp(Button button);
  bool Dragging() const { return dragging_; }
  void ContextMenu();
  // The face has moved: the hands and the label follow.
  void FaceMoved();
  // Moved onto a monitor of another DPI: drawn again at it around its centre.
  void DpiChanged(int dpi);

  void RunCommand(int command);
  // What the dialog chose for it: stored at once, then shown.
  void Change(const ZoneChoice& choice);
  MenuModel Popup() const {
    return BuildZonePopup(s_.stay_on_top, !s_.enable_mouse, s_.embedded_desktop, s_.show_label);
  }

  // Asked from its menu; the owner opens the dialog or closes the clock.
  std::function<void(ZoneClock&)> on_change;
  std::function<void(ZoneClock&)> on_close;

 private:
  void ShowSkin();
  void ShowLabel();
  void PlaceFollowers();
  void StorePlace();
  void ApplyModes();

  const std::string app_dir_;
  SettingsFile& settings_;
  ZoneClockSettings s_;
  ZoneClockKeys keys_;
  Ports p_;
  int dpi_ = kDesignDpi;
  bool dragging_ = false;
  Point drag_offset_;
  Point drag_start_;
};

}  // namespace zentick
