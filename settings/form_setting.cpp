/*
 * Implements TFormSetting. Each input method applies its control's rule (range checks, and
 * returning when nothing changes) and then runs the handler that control fires. FormShow loads
 * every control from the settings file and from the running program, and remembers the current
 * skin in SavedSkinName. TrackChange and LBClick preview on the clock at once; BitBtn1Click writes
 * the file and applies the choices, while BitBtn2Click restores the stored skin and opacity.
 * chosen_pack_ is set only while Voices' selected entry is a loaded pack, and PageOptions relies
 * on this.
 */
#include "settings/form_setting.h"

#include <algorithm>

#include "app/settings_keys.h"
#include "platform/error.h"
#include "settings/auto_run.h"
#include "skins/skin.h"

namespace zentick {
namespace {

// Any byte at or below ' ' counts as blank, so "报时选项     " gives "报时选项". A string that is all
// blanks gives "".
std::string TrimBlanks(const std::string& s) {
  const auto is_blank = [](unsigned char c) { return c <= ' '; };
  auto first = std::find_if_not(s.begin(), s.end(), is_blank);
  auto last = std::find_if_not(s.rbegin(), s.rend(), is_blank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

// A text that ParseIniInteger cannot read falls back to kMin. "75" stays 75 here, because clamping
// waits for Focus.
int SpinEditState::Value() const { return ParseIniInteger(Text, kMin); }

TFormSetting::TFormSetting(Shared& shared, const Ports& ports, std::string exe_path)
    : shared_(shared), p_(ports), exe_path_(std::move(exe_path)) {}

// ---- Input ----

void TFormSetting::Show() {
  FormShow();
  Visible = true;
}

void TFormSetting::SelectNode(int index) {
  // Selecting the node already selected returns early, so TVChange runs only on a real change.
  if (index < 0 || index >= static_cast<int>(TV.size()) || index == TVSelected) return;
  TVSelected = index;
  TVChange(index);
}

void TFormSetting::MoveTrack(int position) { SetTrackPosition(position); }

void TFormSetting::SetTrackPosition(int position) {
  // For example 300 is clamped to 255; if Track is already at 255, TrackChange does not run.
  position = std::clamp(position, TrackBarState::kMin, TrackBarState::kMax);
  if (position == Track.Position) return;
  Track.Position = position;
  TrackChange();
}

void TFormSetting::ChooseVoice(int index) {
  if (index != 0 && index != 1) return;
  RadioGB = index;
  // The list follows while it shows a built-in voice.
  if (!chosen_pack_) SelectBuiltInVoice();
}

void TFormSetting::MoveVolume(int position) {
  Volume.Position = std::clamp(position, VolumeState::kMin, VolumeState::kMax);
}

void TFormSetting::SelectVoice(int index) {
  if (index < 0 || index >= static_cast<int>(Voices.Items.size())) return;
  // The first two entries are the built-in voices, and their index equals RadioGB's value. Picking
  // one therefore also sets the radio group.
  if (index < static_cast<int>(BuiltInVoices.size())) {
    chosen_pack_.reset();
    RadioGB = index;
    Voices.ItemIndex = index;
    return;
  }
  // The pack is loaded before any state changes, so a failure throws with chosen_pack_ and
  // ItemIndex still holding the previous voice.
  voice::LoadedVoicePack loaded =
      voice::LoadVoicePack(p_.files, voice::VoicesFolder(shared_.AppDir) +
                                         Voices.Items[static_cast<std::size_t>(index)]);
  if (!loaded.ok()) throw Error(loaded.error);  // the voice chosen before stays
  chosen_pack_ = std::move(loaded.pack);
  Voices.ItemIndex = index;
}

void TFormSetting::ChooseFrequency(int index) { CheckFrequency(index); }

void TFormSetting::CheckFrequency(int index) {
  // Clicking the checked button does nothing. Otherwise all are unchecked first, so exactly one
  // ends up checked.
  if (index < 0 || index >= static_cast<int>(RB.size()) || RB[index].Checked) return;
  for (RadioButton& b : RB) b.Checked = false;
  RB[index].Checked = true;
  RB1Click(RB[index]);
}

std::optional<CheckBox> CheckBoxOf(Control control) {
  switch (control) {
    case Control::kChkJump:
      return CheckBox::kChkJump;
    case Control::kChkAutoRun:
      return CheckBox::kChkAutoRun;
    case Control::kChkTray:
      return CheckBox::kChkTray;
    case Control::kChkQuiet:
      return CheckBox::kChkQuiet;
    case Control::kChkFullScreen:
      return CheckBox::kChkFullScreen;
    case Control::kChkChime:
      return CheckBox::kChkChime;
    default:
      return std::nullopt;
  }
}

// kChkChime breaks out to the final return, which also serves any value outside the enumerators.
bool& TFormSetting::Checked(CheckBox box) {
  switch (box) {
    case CheckBox::kChkJump:
      return Chk_Jump;
    case CheckBox::kChkAutoRun:
      return Chk_AutoRun;
    case CheckBox::kChkTray:
      return Chk_Tray;
    case CheckBox::kChkQuiet:
      return Chk_Quiet;
    case CheckBox::kChkFullScreen:
      return Chk_FullScreen;
    case CheckBox::kChkChime:
      break;
  }
  return Chk_Chime;
}

void TFormSetting::TypeSpinEdit(const std::string& text) { SpinEdit.Text = text; }

void TFormSetting::Focus(Control control) {
  // Leaving the spin edit rewrites its text within range: "75" becomes "60", and an unreadable
  // "abc" becomes "1".
  if (Focused == Control::kSpinEdit && control != Control::kSpinEdit) {
    SpinEdit.Text =
        std::to_string(std::clamp(SpinEdit.Value(), SpinEditState::kMin, SpinEditState::kMax));
  }
  Focused = control;
  // A tree with no selection selects its first node when it takes the focus.
  if (control == Control::kTV && TVSelected < 0) SelectNode(0);
}

void TFormSetting::SelectSkin(int index) {
  if (index < 0 || index >= static_cast<int>(LB.Items.size())) return;
  LB.ItemIndex = index;
  LBClick();
}

void TFormSetting::ClickOK() {
  // The focus moves first, so a spin edit text still being typed is clamped before OK stores
  // SpinEdit.Value().
  Focus(Control::kBitBtn1);
  BitBtn1Click();
}

void TFormSetting::ClickCancel() {
  Focus(Control::kBitBtn2);
  BitBtn2Click();
}

void TFormSetting::ClickButton1() {
  Focus(Control::kButton1);
  Button1Click();
}

void TFormSetting::ClickAudition() {
  Focus(Control::kAudition);
  AuditionClick();
}

// Unlike a click, Enter runs the handler without moving the focus.
void TFormSetting::KeyEnter() {
  switch (Focused) {
    case Control::kBitBtn1:
      BitBtn1Click();
      break;
    case Control::kBitBtn2:
      BitBtn2Click();
      break;
    case Control::kButton1:
      Button1Click();
      break;
    case Control::kAudition:
      AuditionClick();
      break;
    default:
      break;  // no default button
  }
}

// ---- Handlers ----

void TFormSetting::FormShow() {
  // The skin shown at opening is kept so Cancel can undo LBClick's previews.
  shared_.SavedSkinName = shared_.SkinName;
  for (int i = 0; i < static_cast<int>(TV.size()); ++i) {
    TV[i].ImageIndex = i;
    TVGetSelectedIndex(i);
  }
  // On the first opening TVSelected is -1, so this selects node 0 and runs TVChange. Later
  // openings keep the node chosen before.
  Focus(Control::kTV);
  // The voice is the one choice taken from the running program, not the file.
  RadioGB = shared_.VoicePrefix == "B" ? 0 : 1;

  const SettingsFile& ini = shared_.Settings;
  Chk_AutoRun = ini.Read(keys::kAutoRunRead);
  // SetTrackPosition runs TrackChange only when the position differs, so the clock takes the
  // stored opacity at once.
  SetTrackPosition(ShownOpacity(ini.Read(keys::kAlphaBlendValue)));
  Chk_Jump = ini.Read(keys::kSecondJump);
  const int givetime = ini.Read(keys::kGivetime);
  // This is set before CheckFrequency, so it holds even when the matching button is already
  // checked and RB1Click does not run. For example 2 checks RB[1] (Tag 2). A value outside 1..3
  // leaves the buttons as they are.
  GivetimeChoice = givetime;
  if (givetime >= 1 && givetime <= 3) CheckFrequency(givetime - 1);
  SpinEdit.Text = std::to_string(
      std::clamp(ini.Read(keys::kTailorMinutes), SpinEditState::kMin, SpinEditState::kMax));
  Chk_Tray = ini.Read(keys::kTrayIconVisible);

  LB.Items = ListSkins(p_.folders, shared_.AppDir);
  // No skin is selected, so Img keeps its picture until a skin is clicked.
  LB.ItemIndex = -1;

  // Page 报时选项: what is stored, and the voices there are now.
  const AnnounceOptions stored = ReadAnnounceOptions(ini);
  Chk_Quiet = stored.quiet_hours;
  QuietFrom = stored.quiet_from;
  QuietTo = stored.quiet_to;
  Chk_FullScreen = stored.mute_full_screen;
  Chk_Chime = stored.chime;
  Volume.Position = stored.volume;
  // The pack the clock speaks in, when it is the stored one; else its built-in voice.
  chosen_pack_ = p_.voice.Pack();
  ListVoices(stored.voice_pack);
}

void TFormSetting::ListVoices(const std::string& pack) {
  Voices.Items.assign(BuiltInVoices.begin(), BuiltInVoices.end());
  for (const DirectoryEntry& entry : p_.folders.Find(voice::VoicesFolder(shared_.AppDir) + "*")) {
    if (entry.is_directory && entry.name != "." && entry.name != "..") {
      Voices.Items.push_back(entry.name);
    }
  }
  // The search starts past the two built-ins, so a folder named like a built-in label is never
  // matched to it. The pack is kept only if it is loaded, named, and still listed; otherwise the
  // list falls back to RadioGB's built-in voice.
  const auto listed = std::find(Voices.Items.begin() + 2, Voices.Items.end(), pack);
  if (chosen_pack_ && !pack.empty() && listed != Voices.Items.end()) {
    Voices.ItemIndex = static_cast<int>(listed - Voices.Items.begin());
  } else {
    chosen_pack_.reset();
    SelectBuiltInVoice();
  }
}

void TFormSetting::TVChange(int node) {
  if (node < 0 || node >= static_cast<int>(TV.size())) return;
  const std::string& label = TV[node].Text;
  // A trimmed label that matches no page caption leaves ActivePage as it is. Lab_Info still shows
  // the untrimmed label.
  const auto page = std::find(NotebookPages.begin(), NotebookPages.end(), TrimBlanks(label));
  if (page != NotebookPages.end()) ActivePage = static_cast<int>(page - NotebookPages.begin());
  Lab_Info = label;
  // A pack dropped into Voices\ while the dialog is open is there when its page is shown.
  if (NotebookPages[static_cast<std::size_t>(ActivePage)] == "报时选项") {
    // PageOptions names the pack chosen now (empty for a built-in voice), so listing again keeps
    // that choice while its folder is still there.
    ListVoices(PageOptions().voice_pack);
  }
}

void TFormSetting::TVGetSelectedIndex(int node) {
  if (node < 0 || node >= static_cast<int>(TV.size())) return;
  TV[node].SelectedIndex = TV[node].ImageIndex;
}

void TFormSetting::TrackChange() {
  // The position stays within 1..255, so it fits the byte.
  p_.hands_opacity.SetOpacity(static_cast<std::uint8_t>(Track.Position));
  p_.face.UpdateFace(SkinsFolder(shared_.AppDir) + shared_.SkinName, Track.Position);
}

void TFormSetting::RB1Click(const RadioButton& sender) { GivetimeChoice = sender.Tag; }

void TFormSetting::LBClick() {
  if (LB.ItemIndex < 0) return;
  const std::string name = LB.Items[LB.ItemIndex];
  shared_.SkinName = name;
  const std::string path = SkinsFolder(shared_.AppDir) + name;
  const SkinPicture& picture = p_.pictures.Load(path, shared_.Dpi);
  if (!picture.ok()) throw Error(picture.error);
  Img = picture.image;
  // The serial changes even when the new picture matches the last one in size, so the host
  // redraws.
  ++ImgSerial;
  p_.hands.LoadSkin(name);
  p_.face.UpdateFace(path, Track.Position);
}

void TFormSetting::BitBtn1Click() {
  shared_.VoicePrefix = RadioGB == 0 ? "B" : "G";
  // The start-up entry is set before anything is written. An Error here leaves the file untouched
  // and the dialog open.
  SetAutoRun(Chk_AutoRun, exe_path_, p_.autorun);
  p_.hands.Clock().SetSecJump(Chk_Jump);

  SettingsFile& ini = shared_.Settings;
  ini.Write(keys::kVoiceType, shared_.VoicePrefix);
  ini.Write(keys::kAutorunWrite, Chk_AutoRun);
  ini.Write(keys::kAlphaBlendValue, Track.Position);
  ini.Write(keys::kSecondJump, Chk_Jump);
  ini.Write(keys::kGivetime, GivetimeChoice);
  ini.Write(keys::kTailorMinutes, SpinEdit.Value());
  ini.Write(keys::kBmpFilename, shared_.SkinName);
  // This runs after kGivetime and kTailorMinutes are written, so it reads the new values.
  ReadAnnounceEvery(ini, shared_.AnnounceEvery);
  ini.Write(keys::kTrayIconVisible, Chk_Tray);
  const AnnounceOptions options = PageOptions();
  WriteAnnounceOptions(ini, options);
  shared_.Announce = options;
  p_.voice.UsePack(chosen_pack_);
  p_.tray.SetVisible(Chk_Tray);
  Visible = false;
}

void TFormSetting::BitBtn2Click() {
  // The opacity comes from the file rather than from Track, undoing the previews.
  const int opacity = ShownOpacity(shared_.Settings.Read(keys::kAlphaBlendValue));
  p_.hands_opacity.SetOpacity(static_cast<std::uint8_t>(opacity));
  const std::string folder = SkinsFolder(shared_.AppDir);
  if (const SkinPicture& stored = p_.pictures.Load(folder + shared_.SavedSkinName, shared_.Dpi);
      !stored.ok()) {
    // The stored skin has gone and cannot come back: the clock keeps the skin
    // it shows, at the stored opacity, and Cancel closes all the same.
    const Error gone(stored.error);
    Visible = false;
    p_.face.UpdateFace(folder + shared_.SkinName, opacity);
    throw gone;
  }
  // The stored skin loads, so the name, the hands and the face all go back to it.
  shared_.SkinName = shared_.SavedSkinName;
  p_.hands.LoadSkin(shared_.SkinName);
  p_.face.UpdateFace(folder + shared_.SkinName, opacity);
  Visible = false;
}

void TFormSetting::AuditionClick() {
  // This speaks with the page's unsaved choices and writes nothing.
  p_.voice.SpeakTimeWith(PageOptions(), RadioGB == 0 ? "B" : "G", chosen_pack_);
}

AnnounceOptions TFormSetting::PageOptions() const {
  AnnounceOptions o;
  o.quiet_hours = Chk_Quiet;
  o.quiet_from = QuietFrom;
  o.quiet_to = QuietTo;
  o.mute_full_screen = Chk_FullScreen;
  o.chime = Chk_Chime;
  o.volume = Volume.Position;
  // chosen_pack_ and Voices.ItemIndex are set together, so the index names that pack's entry. A
  // built-in voice leaves voice_pack at its default.
  if (chosen_pack_) o.voice_pack = Voices.Items[static_cast<std::size_t>(Voices.ItemIndex)];
  return o;
}

void TFormSetting::Button1Click() {
  // Nothing plays when no file is picked.
  if (const auto file = p_.sound.PickFile(kSoundFilter)) p_.sound.PlayFile(*file);
}

}  // namespace zentick
