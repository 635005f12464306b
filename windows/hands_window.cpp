/*
 * Sets up the hands window when it is shown: the voice pack, the stored skin, the two global hot
 * keys and, when stored so, its place in the desktop. Afterwards it answers the hot keys and
 * releases them once at the end, while LoadSkin also serves the face window's DPI change for
 * redrawing the clock.
 */
#include "windows/hands_window.h"

#include <utility>

#include "app/settings_keys.h"
#include "platform/error_report.h"

namespace zentick {

void HandsWindow::Show() {
  p_.self.Show();
  Guarded(p_.report, [this] { FormShow(); });
}

void HandsWindow::FormShow() {
  // A stored pack that has become broken gives way to the built-in voice.
  if (std::string error = p_.voice.UsePack(shared_.Settings.Read(keys::kVoicePack));
      !error.empty()) {
    // Only reported; start-up goes on with the skin and the keys.
    p_.report.Show(error);
  }
  // The name is kept in Shared, from which a later DPI change reloads the skin.
  shared_.SkinName = shared_.Settings.Read(keys::kBmpFilename);
  LoadSkin(shared_.SkinName);

  // The atoms are the ids WMHotKey compares against; atom_held_ is set before registering, so
  // ReleaseHotKey frees both atoms even when a registration fails.
  shared_.HotkeyAtom = p_.hot_keys.AddAtom("ID123");
  speak_atom_ = p_.hot_keys.AddAtom("ID124");
  atom_held_ = true;
  hot_key_window_ = p_.self.Id();
  p_.hot_keys.Register(hot_key_window_, shared_.HotkeyAtom, kHotKeyModifiers, kHotKeyKey);
  // Held by another program, the speak-now key is missed; the menu still speaks.
  if (!p_.hot_keys.Register(hot_key_window_, speak_atom_, kHotKeyModifiers, kSpeakKey)) {
    p_.report.Show(kSpeakKeyTaken);
  }

  if (shared_.Settings.Read(keys::kEmbeddedDesktop)) {
    const WindowId progman = p_.desktop.FindProgMan();
    // The hands go under the first child of the first child of FindProgMan's window, the same
    // place MInDesktopClick puts them.
    p_.desktop.SetParent(p_.self.Id(), p_.desktop.FirstChild(p_.desktop.FirstChild(progman)));
  }
}

void HandsWindow::FormClose() { ReleaseHotKey(); }

void HandsWindow::ReleaseHotKey() {
  // The flag makes any later call do nothing, so the keys and atoms are released once however many
  // ending paths call this.
  if (!atom_held_) return;
  atom_held_ = false;
  // The id is cleared as it is read, so hot_key_window_ is 0 whenever no keys are held.
  const WindowId window = std::exchange(hot_key_window_, 0);
  p_.hot_keys.Unregister(window, shared_.HotkeyAtom);
  p_.hot_keys.Unregister(window, speak_atom_);
  p_.hot_keys.DeleteAtom(static_cast<std::uint16_t>(shared_.HotkeyAtom));
  p_.hot_keys.DeleteAtom(static_cast<std::uint16_t>(speak_atom_));
}

void HandsWindow::WMHotKey(std::uint32_t id) {
  // The != 0 checks keep an id of 0 from matching before FormShow has set the atoms.
  if (id == speak_atom_ && speak_atom_ != 0) {
    p_.voice.SpeakTime();
    return;
  }
  if (id != shared_.HotkeyAtom || shared_.HotkeyAtom == 0) return;
  // The visibility is read back from the tray and stored, so the next start shows the icon as it
  // is now.
  p_.tray.SetVisible(!p_.tray.Visible());
  shared_.Settings.Write(keys::kTrayIconVisible, p_.tray.Visible());
}

void HandsWindow::LoadSkin(const std::string& name) {
  // Should ReadSkin throw, nothing below runs, and the window, clock and descriptor keep the last
  // skin.
  const LoadedSkin skin =
      ReadSkin(p_.pictures, p_.files, p_.ansi, SkinsFolder(shared_.AppDir), name, shared_.Dpi);
  p_.self.SetSize(skin.width, skin.height);
  p_.clock.SetClockSize(skin.width, skin.height);
  // The descriptor is rebuilt in place, replacing any earlier one; SkinFile points at it from here
  // on.
  skin_file_.emplace(p_.files, p_.ansi, skin.descriptor);
  p_.clock.SetDpi(shared_.Dpi);
  p_.clock.ApplyLayout(skin.layout);
}

}  // namespace zentick
