// The settings dialog TFormSetting as a presentation model: the state of every
// control its handlers read or write, with the controls' own rules, so that a
// window host only mirrors the state onto real controls and forwards input.
//
// The host's contract:
//  - The user's actions come in through the input methods below (SelectNode,
//    MoveTrack, ...), never by calling a handler directly. An input method
//    applies the control's rule and runs the handler the control would fire.
//  - After every call (and after every error) the host re-reads all public
//    fields and mirrors them onto the controls, moves the focus to `Focused`,
//    and hides the window once `Visible` is false. Mirroring must not fire
//    input back, or must be harmless when it does: an input that changes
//    nothing fires nothing.
//  - Errors are zentick::Error, thrown out of the handler at the failing step;
//    the model never catches them. The host shows them in the standard error
//    report and the dialog stays as the model left it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shared.h"
#include "platform/auto_run_entries.h"
#include "platform/directory.h"
#include "platform/sound_test.h"
#include "platform/tray_icon.h"
#include "platform/window_opacity.h"
#include "skins/skin_picture.h"
#include "voice/announcer.h"
#include "voice/voice_pack.h"
#include "windows/face_window.h"
#include "windows/hands_window.h"

namespace zentick {

inline constexpr const char* kSettingsCaption = "设置";
// The sound test's file filter: two entries whose patterns have no dot.
inline constexpr const char* kSoundFilter = "WAV文件|*wav|MP3文件|*mp3";

// Controls that can hold the keyboard focus.
enum class Control {
  kNone,
  kTV,
  kButton1,  // first on page 界面设置, below its visible area
  kTrack,
  kChkJump,
  kRadioGB,
  kRB1,
  kRB2,
  kRB3,
  kSpinEdit,
  kChkAutoRun,
  kChkTray,
  kLB,
  kBitBtn1,
  kBitBtn2,
  // Page 报时选项.
  kChkQuiet,
  kQuietFrom,
  kQuietTo,
  kChkFullScreen,
  kChkChime,
  kVolume,
  kAudition,
  kVoices,
};

enum class CheckBox { kChkJump, kChkAutoRun, kChkTray, kChkQuiet, kChkFullScreen, kChkChime };
// The check box a control is, if it is one.
std::optional<CheckBox> CheckBoxOf(Control control);

struct TreeNode {
  std::string Text;        // the label, with its five trailing blanks
  int ImageIndex = -1;     // icon in ImageList1 (TREEICON0..4); -1 none
  int SelectedIndex = -1;  // icon shown while the node is selected
};

struct TrackBarState {
  static constexpr int kMin = 1;
  static constexpr int kMax = 255;
  static constexpr int kLineSize = 5;  // arrow keys move it by this much
  int Position = 127;
};

// The volume slider of page 报时选项.
struct VolumeState {
  static constexpr int kMin = 0;
  static constexpr int kMax = 100;
  static constexpr int kLineSize = 5;
  int Position = 100;
};

struct RadioButton {
  std::string Caption;
  int Tag = 0;
  bool Checked = false;
};

struct SpinEditState {
  static constexpr int kMin = 1;
  static constexpr int kMax = 60;
  std::string Text = "20";
  // The text as an integer, or kMin when it is not a number; not clamped
  // until the control loses the focus.
  int Value() const;
};

struct ListBoxState {
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: nothing selected
};

class TFormSetting {
 public:
  struct Ports {
    FaceWindow& face;    // UpdateFace
    HandsWindow& hands;  // LoadSkin, and its clock control BIC (SecJump)
    WindowOpacity& hands_opacity;
    TrayIcon& tray;  // the face window's tray icon
    DirectorySearch& folders;
    SkinPictures& pictures;  // the preview picture in Img
    SoundTest& sound;
    AutoRunEntries& autorun;
    voice::Announcer& voice;  // the voice packs, and 试听
    FileSystem& files;        // a pack's clips, checked when it is chosen
  };
  // `exe_path` is the program's own full path; it names the start-up entry.
  TFormSetting(Shared& shared, const Ports& ports, std::string exe_path);

  // ---- Input from the host ----
  // Runs FormShow, then makes the dialog visible. Only while it is hidden:
  // asked again while it is open, the host brings its window forward instead.
  void Show();
  // A node clicked or reached with the keyboard (0..4); TVChange when it changes.
  void SelectNode(int index);
  // The slider moved to `position` (drag, arrow keys, page keys, click).
  void MoveTrack(int position);
  // The voice radio group: 0 male, 1 female. No handler.
  void ChooseVoice(int index);
  // RB1..RB3 clicked or reached by arrow keys: 0, 1 or 2. RB1Click when it
  // becomes the chosen one.
  void ChooseFrequency(int index);
  // A click or the space bar on a check box flips it. No handlers. The host's
  // check boxes must not flip themselves too (BS_CHECKBOX, not the auto kind).
  void ToggleCheckBox(CheckBox box) { Checked(box) = !Checked(box); }
  // The spin edit's text as the user typed it, or as its up-down arrows set it.
  void TypeSpinEdit(const std::string& text);
  // The keyboard focus moved to `control` (Tab, a click, the program). When
  // it leaves the spin edit, the spin edit brings its text into 1..60.
  void Focus(Control control);
  // An item of the skin list selected by mouse or keyboard; LBClick.
  void SelectSkin(int index);
  // Page 报时选项: a time picker set to a time, the volume slider moved, a
  // voice of the list chosen (a pack that cannot be used is refused with an
  // Error naming the wrong file, and the voice before stays chosen).
  void SetQuietFrom(TimeOfDay time) { QuietFrom = time; }
  void SetQuietTo(TimeOfDay time) { QuietTo = time; }
  void MoveVolume(int position);
  void SelectVoice(int index);
  // A button pressed with the mouse or with Space: the focus moves to it first.
  void ClickOK();
  void ClickCancel();
  void ClickButton1();
  void ClickAudition();
  // Enter presses only a focused button; Esc does nothing.
  void KeyEnter();
  void KeyEscape() {}
  // The title bar's close box or Alt+F4: neither OK nor Cancel.
  void CloseBox() { Visible = false; }

  // ---- The handlers, named and ordered as the dialog has them ----
  void FormShow();
  void TVChange(int node);
  void TVGetSelectedIndex(int node);
  void TrackChange();
  void RB1Click(const RadioButton& sender);
  void LBClick();
  void BitBtn1Click();   // OK
  void BitBtn2Click();   // Cancel
  void Button1Click();   // the sound test
  void AuditionClick();  // 试听: the time now, as the page's choices would speak it

  // ---- State the host mirrors ----
  bool Visible = false;
  std::string Caption = kSettingsCaption;
  Control Focused = Control::kNone;

  std::array<TreeNode, 5> TV{{{"系统设置     "},
                              {"界面设置     "},
                              {"背景设置     "},
                              {"报时设置     "},
                              {"报时选项     "}}};
  int TVSelected = -1;  // -1 until the first opening selects a node

  // Notebook1: one page shown at a time, found by caption.
  std::array<std::string, 5> NotebookPages{"界面设置", "报时设置", "系统设置", "背景设置",
                                           "报时选项"};
  int ActivePage = 3;
  std::string Lab_Info = kSettingsCaption;

  // Page 界面设置.
  TrackBarState Track;
  bool Chk_Jump = true;
  // Page 报时设置.
  std::array<std::string, 2> RadioGBItems{"男声报时", "女声报时"};
  int RadioGB = 1;  // 0 male, 1 female
  // RB[0..2] are RB1..RB3.
  std::array<RadioButton, 3> RB{{{"整点报时", 1, true}, {"半点报时", 2}, {"定制", 3}}};
  SpinEditState SpinEdit;
  // Page 系统设置.
  bool Chk_AutoRun = false;
  bool Chk_Tray = true;
  // Page 背景设置: the skin list and the picture of the last skin clicked,
  // drawn at its own size from the top-left corner.
  ListBoxState LB;
  PremultipliedImage Img;
  unsigned ImgSerial = 0;  // counts the pictures Img has held, so a host sees each change

  // Page 报时选项: quiet hours, silence over full-screen programs, the chime,
  // the volume, and the voice: the two built-in ones, then every pack of
  // Voices\ (refreshed at each opening).
  bool Chk_Quiet = false;
  TimeOfDay QuietFrom{22, 0};
  TimeOfDay QuietTo{7, 0};
  bool Chk_FullScreen = true;
  bool Chk_Chime = false;
  VolumeState Volume;
  ListBoxState Voices;
  std::array<std::string, 2> BuiltInVoices{"男声(内置)", "女声(内置)"};
  // The time pickers only mean something while the quiet hours are on.
  bool QuietTimesEnabled() const { return Chk_Quiet; }
  bool& Checked(CheckBox box);

  // The announcement frequency the radio buttons chose, or what the file held.
  int GivetimeChoice = 0;

 private:
  void SetTrackPosition(int position);
  void CheckFrequency(int index);
  // The page's choices as options; `pack` is the chosen pack's name.
  AnnounceOptions PageOptions() const;
  // The list's entry of the built-in voice RadioGB names.
  void SelectBuiltInVoice() { Voices.ItemIndex = RadioGB; }
  // The voices there are now, with `pack` chosen while it is there and loaded.
  void ListVoices(const std::string& pack);

  Shared& shared_;
  Ports p_;
  std::string exe_path_;
  std::optional<voice::VoicePack> chosen_pack_;  // the pack of the list's entry, none for built-in
};

}  // namespace zentick
