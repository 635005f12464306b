// The face window TAlphaClock: the main window, showing the skin with its
// per-pixel alpha; it carries the hands window along wherever it moves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/shared.h"
#include "platform/app_shell.h"
#include "platform/desktop.h"
#include "platform/face_surface.h"
#include "platform/monitors.h"
#include "platform/tray_icon.h"
#include "platform/window.h"
#include "skins/skin_picture.h"
#include "voice/announcer.h"
#include "windows/hands_window.h"
#include "windows/menu.h"

namespace zentick {

// The face's blend function, as the layered update takes it.
inline constexpr std::uint8_t kAcSrcOver = 0;   // AC_SRC_OVER: the only blend operation
inline constexpr std::uint8_t kAcSrcAlpha = 1;  // AC_SRC_ALPHA: per-pixel alpha
struct BlendFunction {
  std::uint8_t BlendOp = kAcSrcOver;
  std::uint8_t BlendFlags = 0;
  std::uint8_t SourceConstantAlpha = 255;
  std::uint8_t AlphaFormat = 0;
};

// Where the face window stands before start-up moves it.
inline constexpr Rect kFaceDesignBounds{100, 100, 100 + 128, 100 + 128};

// The constant alpha for an opacity: 0..255 as given, anything else 255.
std::uint8_t ConstantAlphaFor(int opacity);
// A stored opacity as the windows show it. Only a hand-edited file holds a
// value outside 1..255; shown as stored it would leave the clock invisible
// (and so ungrabbable) or faint, so it shows fully opaque.
int ShownOpacity(int stored);

class FaceWindow {
 public:
  struct Ports {
    Window& self;
    Desktop& desktop;
    Monitors& monitors;
    TrayIcon& tray;
    FaceSurface& surface;
    SkinPictures& pictures;
    AppShell& shell;
    MenuPopper& menus;
    voice::Announcer& voice;  // the hands window's SpeakTime
  };
  enum class Button { kLeft, kRight, kMiddle };
  FaceWindow(Shared& shared, const Ports& ports, HandsWindow& hands);

  void FormCreate();
  // The window is being destroyed: the program ends, and the tray icon goes.
  void FormDestroy();
  void FormMove();  // WM_MOVE
  void FormKeyUp() { FollowFace = false; }
  // The skin at `path` as the face, at the clock's DPI.
  void UpdateFace(const std::string& path, int opacity);
  // WM_DPICHANGED: the clock is drawn again at `dpi`, around its centre, so
  // that it stays where the user put it; the stored place is left as it is.
  // An error (the skin gone meanwhile) is raised after the clock has moved.
  void DpiChanged(int dpi);

  // Mouse input, with the cursor in screen coordinates.
  void FormMouseDown(Button button, Point cursor);
  void FormMouseMove(Point cursor);
  void FormMouseUp(Button button);
  // A right-click on the face: the menu opens while one is attached.
  void FormContextMenu();
  // A right-button press on the tray icon: the same menu, always.
  void TrayRightClick();

  void MontopClick();
  void MInDesktopClick();
  void MmouseClick();
  void RunCommand(int command);
  MenuModel Popup() const { return BuildPopup(Montop, Mmouse, MInDesktop); }
  // 添加时区时钟…: the clocks of other time zones take it.
  std::function<void()> OnAddZoneClock;
  // 闹钟…: the alarms take it.
  std::function<void()> OnAlarms;

  // Menu ticks and whether right-clicking the face opens the menu.
  bool Montop = false;
  bool MInDesktop = false;
  bool Mmouse = false;
  bool PopupAttached = true;

  bool FollowFace = false;
  BlendFunction FaceBlend;
  bool DraggingFace = false;
  Point DragOffset;

 private:
  Shared& shared_;
  Ports p_;
  void WriteModes();
  void StorePosition();  // Left, then Top
  void BringOntoAMonitor();

  HandsWindow& hands_;
  bool created_ = false;           // FormCreate has run: start-up has chosen the DPI
  Point drag_start_;               // the face's place at the press
  bool store_at_release_ = false;  // the press stored the place without an error
};

}  // namespace zentick
