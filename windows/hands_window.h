// The hands window TFrmZentick: lies over the face, holds the clock control,
// the skin loading and the global hot key.
#pragma once

#include <optional>
#include <string>

#include "app/shared.h"
#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/file_system.h"
#include "platform/hot_keys.h"
#include "platform/tray_icon.h"
#include "platform/window.h"
#include "skins/skin.h"
#include "skins/skin_picture.h"
#include "voice/announcer.h"

namespace zentick {

inline constexpr unsigned kHotKeyModifiers = kModAlt | kModControl | kModShift;  // 7
inline constexpr unsigned kHotKeyKey = 0x49;                                     // I
inline constexpr unsigned kSpeakKey = 0x54;                                      // T
inline constexpr const char* kSpeakKeyTaken =
    "Ctrl+Alt+Shift+T is already in use by another program; the time is spoken from the menu "
    "(语音报时) instead.";

class HandsWindow {
 public:
  struct Ports {
    Window& self;
    Desktop& desktop;
    HotKeys& hot_keys;
    ErrorReport& report;
    FileSystem& files;
    AnsiCodec& ansi;
    SkinPictures& pictures;
    SkinTarget& clock;  // BIC
    TrayIcon& tray;
    voice::Announcer& voice;  // SpeakTime, for the speak-now key
  };
  HandsWindow(Shared& shared, const Ports& ports) : shared_(shared), p_(ports) {}

  Window& Self() { return p_.self; }
  SkinTarget& Clock() { return p_.clock; }

  // The system window comes up (layered with the key colour), then FormShow
  // runs; an error inside it is reported and showing completes.
  void Show();
  void FormShow();
  void FormClose();
  // Releases the hot keys (on the window that registered them) and their
  // atoms, once, whichever way the program ends; never creates a window.
  void ReleaseHotKey();

  // WM_HOTKEY: Ctrl+Alt+Shift+I shows or hides the tray icon, Ctrl+Alt+Shift+T
  // speaks the time; others are ignored.
  void WMHotKey(std::uint32_t id);

  void LoadSkin(const std::string& name);
  // The descriptor of the skin last loaded; none before the first.
  const SettingsFile* SkinFile() const { return skin_file_ ? &*skin_file_ : nullptr; }

 private:
  Shared& shared_;
  Ports p_;
  std::optional<SettingsFile> skin_file_;
  WindowId hot_key_window_ = 0;  // the window holding the hot keys, 0 when none
  bool atom_held_ = false;
  std::uint32_t speak_atom_ = 0;
};

}  // namespace zentick
