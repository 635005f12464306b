#include "windows/face_window.h"

#include <algorithm>
#include <utility>

#include "app/settings_keys.h"
#include "skins/skin.h"
#include "windows/monitor_rules.h"

namespace zentick {

std::uint8_t ConstantAlphaFor(int opacity) {
  return (opacity >= 0 && opacity <= 255) ? static_cast<std::uint8_t>(opacity) : 255;
}

int ShownOpacity(int stored) { return (stored >= 1 && stored <= 255) ? stored : 255; }

FaceWindow::FaceWindow(Shared& shared, const Ports& ports, HandsWindow& hands)
    : shared_(shared), p_(ports), hands_(hands) {}

void FaceWindow::FormCreate() {
  FollowFace = true;
  SettingsFile& ini = shared_.Settings;
  const Rect design = p_.self.Bounds();
  // The clock is drawn at the DPI of the monitor its stored place is on (the
  // nearest, when that one is gone), before its skin is first read.
  const Point stored{ini.Read(keys::kLeft), ini.Read(keys::kTop)};
  shared_.Dpi = DpiOf(p_.monitors.List(), Rect{stored.x, stored.y, stored.x + design.Width(),
                                               stored.y + design.Height()});
  hands_.Self().SetLeft(design.left);
  hands_.Self().SetTop(design.top);
  hands_.Show();

  FaceBlend.AlphaFormat = kAcSrcAlpha;
  FaceBlend.SourceConstantAlpha = 255;

  p_.self.SetLeft(stored.x);
  p_.self.SetTop(stored.y);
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
  created_ = true;
}

void FaceWindow::BringOntoAMonitor() {
  // The monitor it stood on is gone: the nearest one takes it, and the file
  // keeps the stored place until the user moves the clock.
  const Rect r = p_.self.Bounds();
  const Point place = PlaceOnAMonitor(p_.monitors.List(), r);
  if (place == Point{r.left, r.top}) return;
  p_.self.SetLeft(place.x);
  p_.self.SetTop(place.y);
}

void FaceWindow::DpiChanged(int dpi) {
  // Before start-up has chosen the DPI, moving the face to its stored place
  // may cross monitors; the DPI chosen is the one of where it ends up.
  if (!created_ || dpi <= 0 || dpi == shared_.Dpi) return;
  const int old_dpi = std::exchange(shared_.Dpi, dpi);
  try {
    hands_.LoadSkin(shared_.SkinName);
  } catch (...) {
    // The skin is gone: the clock stays as it is drawn, at the DPI it is drawn at.
    shared_.Dpi = old_dpi;
    throw;
  }
  const Rect old = p_.self.Bounds();
  UpdateFace(SkinsFolder(shared_.AppDir) + shared_.SkinName, FaceBlend.SourceConstantAlpha);
  const Rect r = KeepCentre(old, Size{p_.self.Bounds().Width(), p_.self.Bounds().Height()});
  p_.self.MoveTo(Point{r.left, r.top});
  // The hands go with the face even after a key has let them stay behind.
  hands_.Self().MoveTo(Point{r.left, r.top});
  // A drag that crosses onto the other monitor keeps the cursor on the same
  // spot of the clock.
  if (DraggingFace) DragOffset = Point{DragOffset.x * dpi / old_dpi, DragOffset.y * dpi / old_dpi};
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
  const PremultipliedImage& face = p_.pictures.Load(path, shared_.Dpi).image;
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
    case kCmdAddZoneClock:
      if (OnAddZoneClock) OnAddZoneClock();
      break;
    case kCmdAlarms:
      if (OnAlarms) OnAlarms();
      break;
    default:
      break;  // the menu was dismissed
  }
}

}  // namespace zentick
