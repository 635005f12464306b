#include "windows/face_window.h"

#include <algorithm>

#include "app/settings_keys.h"
#include "skins/skin.h"

namespace zentick {

std::uint8_t ConstantAlphaFor(int opacity) {
  return (opacity >= 0 && opacity <= 255) ? static_cast<std::uint8_t>(opacity) : 255;
}

int ShownOpacity(int stored) { return (stored >= 1 && stored <= 255) ? stored : 255; }

FaceWindow::FaceWindow(Shared& shared, const Ports& ports, HandsWindow& hands)
    : shared_(shared), p_(ports), hands_(hands) {}

void FaceWindow::FormCreate() {
  FollowFace = true;
  const Rect design = p_.self.Bounds();
  hands_.Self().SetLeft(design.left);
  hands_.Self().SetTop(design.top);
  hands_.Show();

  FaceBlend.AlphaFormat = kAcSrcAlpha;
  FaceBlend.SourceConstantAlpha = 255;
  SettingsFile& ini = shared_.Settings;

  p_.self.SetLeft(ini.Read(keys::kLeft));
  p_.self.SetTop(ini.Read(keys::kTop));
  shared_.VoicePrefix = ini.Read(keys::kVoiceType);
  const std::string skin = ini.Read(keys::kBmpFilename);
  UpdateFace(SkinsFolder(shared_.AppDir) + skin, ShownOpacity(ini.Read(keys::kAlphaBlendValue)));
  BringOntoAMonitor();

  shared_.MouseEnabled = ini.Read(keys::kEnableMouse);
  MInDesktop = ini.Read(keys::kEmbeddedDesktop);
  Montop = ini.Read(keys::kStayOnTop);
  Mmouse = !shared_.MouseEnabled;
  if (Montop) p_.desktop.SetTopmost(p_.self.Id(), true);
  if (MInDesktop) {
    Montop = false;
    p_.desktop.SetParent(p_.self.Id(), p_.desktop.FindProgMan());
  }
  if (Mmouse) PopupAttached = false;
  hands_.Clock().SetSecJump(ini.Read(keys::kSecondJump));
  ReadAnnounceEvery(ini, shared_.AnnounceEvery);
  shared_.Announce = ReadAnnounceOptions(ini);
  p_.tray.SetVisible(ini.Read(keys::kTrayIconVisible));
  p_.desktop.HideApplicationWindow();
}

void FaceWindow::BringOntoAMonitor() {
  Rect r = p_.self.Bounds();
  r.right = std::max(r.right, r.left + 1);  // an empty face still has a place
  r.bottom = std::max(r.bottom, r.top + 1);
  const MonitorPlacement place = p_.desktop.PlacementOf(r);
  if (place.on_a_monitor) return;
  // The monitor it stood on is gone: the nearest one takes it, and the file
  // keeps the stored place until the user moves the clock.
  const Rect& work = place.nearest_work_area;
  const int left = std::max(work.left, std::min(r.left, work.right - r.Width()));
  const int top = std::max(work.top, std::min(r.top, work.bottom - r.Height()));
  p_.self.SetLeft(left);
  p_.self.SetTop(top);
}

void FaceWindow::FormDestroy() { p_.tray.SetVisible(false); }

void FaceWindow::FormMove() {
  if (!FollowFace) return;
  const Rect r = p_.self.Bounds();
  hands_.Self().SetLeft(r.left);
  hands_.Self().SetTop(r.top);
}

void FaceWindow::UpdateFace(const std::string& path, int opacity) {
  // The same skin again (a step of the opacity slider) is not read again.
  const PremultipliedImage& face = p_.pictures.Load(path).image;
  p_.self.SetSize(face.width, face.height);
  FaceBlend.SourceConstantAlpha = ConstantAlphaFor(opacity);
  p_.surface.UpdateLayered(face, FaceBlend.SourceConstantAlpha);
}

void FaceWindow::FormMouseDown(Button button, Point cursor) {
  if (button == Button::kLeft && shared_.MouseEnabled) {
    DraggingFace = true;
    const Rect r = p_.self.Bounds();
    DragOffset = Point{cursor.x - r.left, cursor.y - r.top};
    drag_start_ = Point{r.left, r.top};
    store_at_release_ = false;
    StorePosition();
    store_at_release_ = true;
  }
  FollowFace = true;
}

void FaceWindow::FormMouseMove(Point cursor) {
  if (!DraggingFace) return;
  p_.self.MoveTo(Point{cursor.x - DragOffset.x, cursor.y - DragOffset.y});
}

void FaceWindow::FormMouseUp(Button button) {
  if (button != Button::kLeft || !DraggingFace) return;
  DraggingFace = false;
  // Stored at the release too, so a drag followed by exit keeps the new place.
  // A click that moved nothing has nothing new to store, and a file that
  // refused the press is not asked (and reported) again in the same drag.
  const Rect r = p_.self.Bounds();
  if (store_at_release_ && Point{r.left, r.top} != drag_start_) StorePosition();
}

void FaceWindow::StorePosition() {
  const Rect r = p_.self.Bounds();
  shared_.Settings.Write(keys::kLeft, r.left);
  shared_.Settings.Write(keys::kTop, r.top);
}

void FaceWindow::FormContextMenu() {
  if (PopupAttached) RunCommand(p_.menus.Track(Popup()));
}

void FaceWindow::TrayRightClick() { RunCommand(p_.menus.Track(Popup())); }

void FaceWindow::WriteModes() {
  shared_.Settings.Write(keys::kStayOnTop, Montop);
  shared_.Settings.Write(keys::kEmbeddedDesktop, MInDesktop);
}

void FaceWindow::MontopClick() {
  Montop = !Montop;
  const WindowId face = p_.self.Id();
  const WindowId hands = hands_.Self().Id();
  if (Montop) {
    MInDesktop = false;
    p_.desktop.SetParent(hands, 0);
    p_.desktop.SetParent(face, 0);
    p_.desktop.SetTopmost(face, true);
    p_.desktop.SetTopmost(hands, true);
  } else {
    // The owned hands window leaves the topmost band with its owner.
    p_.desktop.SetTopmost(face, false);
  }
  WriteModes();
}

void FaceWindow::MInDesktopClick() {
  MInDesktop = !MInDesktop;
  const WindowId face = p_.self.Id();
  const WindowId hands = hands_.Self().Id();
  if (MInDesktop) {
    Montop = false;
    const WindowId progman = p_.desktop.FindProgMan();
    p_.desktop.SetParent(hands, p_.desktop.FirstChild(p_.desktop.FirstChild(progman)));
    p_.desktop.SetParent(face, p_.desktop.FindProgMan());
  } else {
    p_.desktop.SetParent(face, 0);
    p_.desktop.SetParent(hands, 0);
  }
  WriteModes();
}

void FaceWindow::MmouseClick() {
  Mmouse = !Mmouse;
  shared_.MouseEnabled = !Mmouse;
  PopupAttached = !Mmouse;
  shared_.Settings.Write(keys::kEnableMouse, !Mmouse);
}

void FaceWindow::RunCommand(int command) {
  switch (command) {
    case kCmdMontop:
      MontopClick();
      break;
    case kCmdMmouse:
      MmouseClick();
      break;
    case kCmdMInDesktop:
      MInDesktopClick();
      break;
    case kCmdSpeak:
      p_.voice.SpeakTime();
      break;
    case kCmdSettings:
      p_.shell.ShowSettingsModal();
      break;
    case kCmdFeedback:
      p_.shell.OpenLink(FeedbackMailLink());
      break;
    case kCmdWebPage:
      p_.shell.OpenLink(kWebPage);
      break;
    case kCmdAbout:
      p_.shell.ShowAboutModal();
      break;
    case kCmdExit:
      p_.shell.CloseMainWindow();
      break;
    default:
      break;  // the menu was dismissed
  }
}

}  // namespace zentick
