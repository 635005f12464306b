// The settings dialog's model: opening, previewing, OK, Cancel, the close box
// and the controls' own rules, against the live window pair.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings_fixture.h"
#include "voice/phrase.h"
#include "voice/wave_files.h"

namespace zentick {
namespace {

using FormSettingTest = SettingsFixture;

TEST_F(FormSettingTest, FirstOpeningWithNoSettingsFile) {
  Start();
  const std::size_t mark = desktop.log.size();
  dialog.Show();

  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(dialog.Focused, Control::kTV);
  EXPECT_EQ(dialog.TVSelected, 0);
  EXPECT_EQ(dialog.NotebookPages[dialog.ActivePage], "系统设置");
  EXPECT_EQ(dialog.Lab_Info, "系统设置     ");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialog.TV[i].ImageIndex, i);
    EXPECT_EQ(dialog.TV[i].SelectedIndex, i);
  }
  // The slider moves from its design 127 to the default 255: both windows.
  EXPECT_EQ(dialog.Track.Position, 255);
  EXPECT_EQ(std::vector<std::string>(desktop.log.begin() + mark, desktop.log.end()),
            (std::vector<std::string>{"hands.Opacity=255", "face.Size=140x120",
                                      "UpdateLayered 140x120 alpha 255"}));
  EXPECT_EQ(dialog.RadioGB, 1);
  EXPECT_TRUE(dialog.RB[0].Checked);
  EXPECT_EQ(dialog.GivetimeChoice, 1);
  EXPECT_EQ(dialog.SpinEdit.Text, "20");
  EXPECT_TRUE(dialog.Chk_Jump);
  EXPECT_TRUE(dialog.Chk_Tray);
  EXPECT_FALSE(dialog.Chk_AutoRun);
  EXPECT_EQ(dialog.LB.Items, (std::vector<std::string>{"Default.png", "Blue.png", "Small.png"}));
  EXPECT_EQ(dialog.LB.ItemIndex, -1);
  EXPECT_EQ(dialog.Img.width, 0);
  EXPECT_EQ(shared.SavedSkinName, "Default.png");
  EXPECT_EQ(folders.searched,
            (std::vector<std::string>{kSkins + "*.png", "C:\\Zentick\\Voices\\*"}));
  EXPECT_FALSE(fs.files.count(kIni));  // opening only reads
}

TEST_F(FormSettingTest, StoredOpacityAtTheSlidersLastPositionRunsNoTrackChange) {
  StartAndShow("[Options]\r\nAlphaBlendValue=127\r\n");
  EXPECT_FALSE(Logged("hands.Opacity=127"));
  EXPECT_EQ(hands_opacity.alpha, 255);  // as start-up left it

  dialog.MoveTrack(200);
  dialog.ClickOK();
  hands_opacity.alpha = 77;  // whatever the windows show now stays
  surface.last_alpha = 77;
  const int face_updates = surface.updates;
  dialog.Show();
  EXPECT_EQ(hands_opacity.alpha, 77);
  EXPECT_EQ(surface.updates, face_updates);
}

TEST_F(FormSettingTest, CloseBoxDuringAPreviewThenANewOpening) {
  StartAndShow("[Options]\r\nAlphaBlendValue=200\r\n");
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  dialog.MoveTrack(90);
  const std::string before = Ini();
  dialog.CloseBox();

  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(shared.SkinName, "Blue.png");  // the preview stays on screen
  EXPECT_EQ(hands_opacity.alpha, 90);
  EXPECT_EQ(surface.last_alpha, 90);
  EXPECT_EQ(Ini(), before);

  dialog.Show();
  EXPECT_EQ(shared.SavedSkinName, "Blue.png");
  EXPECT_EQ(dialog.Track.Position, 200);
  EXPECT_EQ(hands_opacity.alpha, 200);
  EXPECT_EQ(surface.last_alpha, 200);
  EXPECT_EQ(surface.last.width, 200);  // still the previewed skin
  EXPECT_EQ(dialog.Img.width, 200);    // the preview picture is kept too
}

// The stored skin has gone: Cancel restores the opacity, says once that the
// skin cannot come back, and closes; the clock keeps the skin it shows.
TEST_F(FormSettingTest, CancelWithTheStoredSkinGoneReportsItOnceAndCloses) {
  Start("[Options]\r\nBmpFilename=Gone.png\r\nAlphaBlendValue=200\r\n");
  const std::string gone = "Cannot open file \"" + kSkins + "Gone.png\".";
  ASSERT_EQ(report.messages, std::vector<std::string>{gone});  // at start-up

  dialog.Show();  // nothing previewed: the face stays empty
  dialog.MoveTrack(100);
  EXPECT_EQ(ErrorOf([this] { dialog.ClickCancel(); }), gone);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(shared.SkinName, "Gone.png");
  EXPECT_EQ(hands_opacity.alpha, 200);
  EXPECT_EQ(surface.last.width, 0);

  dialog.Show();
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  dialog.MoveTrack(100);
  EXPECT_EQ(ErrorOf([this] { dialog.ClickCancel(); }), gone);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(shared.SkinName, "Blue.png");  // what the clock shows
  EXPECT_EQ(hands_opacity.alpha, 200);
  EXPECT_EQ(surface.last.width, 200);
  EXPECT_EQ(surface.last_alpha, 200);
  EXPECT_EQ(hands_window.bounds.Width(), 200);

  dialog.Show();  // that skin is there: Cancel as ever
  EXPECT_EQ(ErrorOf([this] { dialog.ClickCancel(); }), "");
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(fs.replacements, 0);
}

TEST_F(FormSettingTest, SkinClickThenCancelThenOK) {
  StartAndShow("[Options]\r\nAlphaBlendValue=180\r\n");
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  EXPECT_EQ(shared.SkinName, "Blue.png");
  EXPECT_EQ(dialog.Img.width, 200);
  EXPECT_EQ(hands_window.bounds.Width(), 200);
  EXPECT_EQ(clock.size, (Size{200, 180}));
  EXPECT_EQ(surface.last.width, 200);
  EXPECT_EQ(surface.last_alpha, 180);  // at the slider's position
  dialog.MoveTrack(60);

  dialog.ClickCancel();
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(shared.SkinName, "Default.png");
  EXPECT_EQ(hands_opacity.alpha, 180);
  EXPECT_EQ(hands_window.bounds.Width(), 140);
  EXPECT_EQ(clock.size, (Size{140, 120}));
  EXPECT_EQ(face_window.bounds.Width(), 140);
  EXPECT_EQ(surface.last_alpha, 180);
  EXPECT_EQ(fs.replacements, 0);  // Cancel writes nothing

  dialog.Show();
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  dialog.ClickOK();
  EXPECT_NE(Ini().find("BmpFilename=Blue.png\r\n"), std::string::npos);
  EXPECT_EQ(shared.SkinName, "Blue.png");
  EXPECT_EQ(face_window.bounds.Width(), 200);
}

TEST_F(FormSettingTest, GivetimeSevenChangesNoRadioButtonAndIsWrittenBack) {
  StartAndShow("[Options]\r\nGivetime=3\r\nTailorMinutes=10\r\n");
  EXPECT_TRUE(dialog.RB[2].Checked);
  dialog.CloseBox();

  fs.files[kIni] = "[Options]\r\nGivetime=7\r\n";
  shared.AnnounceEvery = 10;
  dialog.Show();
  EXPECT_EQ(dialog.GivetimeChoice, 7);
  EXPECT_TRUE(dialog.RB[2].Checked);  // as it was left
  dialog.ChooseFrequency(2);          // already chosen: no RB1Click
  EXPECT_EQ(dialog.GivetimeChoice, 7);
  dialog.ClickOK();
  EXPECT_NE(Ini().find("Givetime=7\r\n"), std::string::npos);
  EXPECT_EQ(shared.AnnounceEvery, 10);

  dialog.Show();
  dialog.ChooseFrequency(1);
  EXPECT_EQ(dialog.GivetimeChoice, 2);
  dialog.ClickOK();
  EXPECT_NE(Ini().find("Givetime=2\r\n"), std::string::npos);
  EXPECT_EQ(shared.AnnounceEvery, 30);
}

// A stored opacity outside 1..255 shows fully opaque on both windows when the
// dialog opens and when it is cancelled, as at start-up.
class OutOfRangeOpacityTest : public SettingsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(OutOfRangeOpacityTest, ShowsOpaqueOnBothWindows) {
  StartAndShow("[Options]\r\nAlphaBlendValue=" + std::to_string(GetParam()) + "\r\n");
  EXPECT_EQ(dialog.Track.Position, 255);
  EXPECT_EQ(hands_opacity.alpha, 255);
  EXPECT_EQ(surface.last_alpha, 255);

  dialog.MoveTrack(40);
  dialog.ClickCancel();
  EXPECT_EQ(hands_opacity.alpha, 255);
  EXPECT_EQ(surface.last_alpha, 255);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, OutOfRangeOpacityTest, ::testing::Values(300, 0, -5, 511));

TEST_F(FormSettingTest, VoiceComesFromTheRunningProgram) {
  StartAndShow("[Options]\r\nVoiceType=b\r\n");
  EXPECT_EQ(dialog.RadioGB, 1);  // "b" is not the male voice
  dialog.ClickOK();
  EXPECT_EQ(shared.VoicePrefix, "G");
  EXPECT_NE(Ini().find("VoiceType=G\r\n"), std::string::npos);

  shared.VoicePrefix = "B";  // not what the file holds
  dialog.Show();
  EXPECT_EQ(dialog.RadioGB, 0);
}

TEST_F(FormSettingTest, SkinListTakesFilesInTheirOrderAndSkipsFolders) {
  folders.folders[kSkins] = {{".", true},    {"..", true},  {"Zebra.png"}, {"Folder.png", true},
                             {"Hidden.png"}, {"notes.txt"}, {"UPPER.PNG"}, {"皮肤 一.png"}};
  StartAndShow();
  EXPECT_EQ(dialog.LB.Items,
            (std::vector<std::string>{"Zebra.png", "Hidden.png", "UPPER.PNG", "皮肤 一.png"}));

  images.Add(kSkins + "Zebra.png", 64, 64);
  dialog.SelectSkin(0);
  dialog.CloseBox();
  folders.folders.erase(kSkins);  // the folder is gone
  dialog.Show();
  EXPECT_TRUE(dialog.LB.Items.empty());
  EXPECT_EQ(dialog.LB.ItemIndex, -1);
  EXPECT_EQ(dialog.Img.width, 64);  // still the last picture shown
  EXPECT_TRUE(report.messages.empty());
}

TEST_F(FormSettingTest, TreeNodesShowTheirPagesAndTheSelectionOutlastsTheDialog) {
  StartAndShow();
  const struct {
    int node;
    const char* page;
    const char* header;
  } cases[] = {{1, "界面设置", "界面设置     "},
               {2, "背景设置", "背景设置     "},
               {3, "报时设置", "报时设置     "},
               {0, "系统设置", "系统设置     "}};
  for (const auto& c : cases) {
    dialog.SelectNode(c.node);
    EXPECT_EQ(dialog.NotebookPages[dialog.ActivePage], c.page);
    EXPECT_EQ(dialog.Lab_Info, c.header);
  }
  dialog.SelectNode(3);
  dialog.ClickCancel();
  dialog.Show();
  EXPECT_EQ(dialog.TVSelected, 3);
  EXPECT_EQ(dialog.NotebookPages[dialog.ActivePage], "报时设置");

  // A label that names no page leaves the page, and still sets the header.
  dialog.TV[1].Text = "其他     ";
  dialog.SelectNode(1);
  EXPECT_EQ(dialog.NotebookPages[dialog.ActivePage], "报时设置");
  EXPECT_EQ(dialog.Lab_Info, "其他     ");
}

TEST_F(FormSettingTest, ASkinIsReadOnceForPreviewHandsAndFaceAndNotAgainForOpacity) {
  for (const char* name : {"Default.png", "Blue.png"}) fs.files[kSkins + name] = name;  // on disk
  StartAndShow();
  EXPECT_EQ(images.decodes[kSkins + "Default.png"], 1);  // start-up and the slider's first move
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  EXPECT_EQ(images.decodes[kSkins + "Blue.png"], 1);
  EXPECT_EQ(dialog.Img.width, 200);
  EXPECT_EQ(hands_window.bounds.Width(), 200);
  EXPECT_EQ(face_window.bounds.Width(), 200);

  const int updates = surface.updates;
  for (int position = 254; position >= 1; --position) dialog.MoveTrack(position);
  EXPECT_EQ(images.decodes[kSkins + "Blue.png"], 1);
  EXPECT_EQ(surface.updates, updates + 254);
  EXPECT_EQ(surface.last.width, 200);
  EXPECT_EQ(surface.last_alpha, 1);

  dialog.ClickCancel();  // the stored skin comes back, read once more
  EXPECT_EQ(images.decodes[kSkins + "Default.png"], 2);
  EXPECT_EQ(face_window.bounds.Width(), 140);
}

TEST_F(FormSettingTest, SliderClampsAndFiresOnlyOnAChange) {
  StartAndShow();
  const int face_updates = surface.updates;
  dialog.MoveTrack(300);  // already at 255
  EXPECT_EQ(surface.updates, face_updates);
  dialog.MoveTrack(-4);
  EXPECT_EQ(dialog.Track.Position, 1);
  EXPECT_EQ(hands_opacity.alpha, 1);
  EXPECT_EQ(surface.last_alpha, 1);
  dialog.MoveTrack(6);
  EXPECT_EQ(surface.updates, face_updates + 2);
  EXPECT_EQ(hands_opacity.alpha, 6);
}

TEST_F(FormSettingTest, SpinEditClampsWhenItLosesTheFocus) {
  const struct {
    const char* typed;
    const char* shown;
    int stored;
  } cases[] = {{"45", "45", 45}, {"99", "60", 60}, {"0", "1", 1},
               {"-3", "1", 1},   {"abc", "1", 1},  {"", "1", 1}};
  Start();
  for (const auto& c : cases) {
    dialog.Show();
    dialog.Focus(Control::kSpinEdit);
    dialog.TypeSpinEdit(c.typed);
    EXPECT_EQ(dialog.SpinEdit.Text, c.typed);  // not while it has the focus
    dialog.ClickOK();
    EXPECT_EQ(dialog.SpinEdit.Text, c.shown) << c.typed;
    EXPECT_NE(Ini().find("TailorMinutes=" + std::to_string(c.stored) + "\r\n"), std::string::npos)
        << c.typed;
  }
  // A stored period outside 1..60 comes into the range when shown.
  fs.files[kIni] = "[Options]\r\nTailorMinutes=500\r\n";
  dialog.Show();
  EXPECT_EQ(dialog.SpinEdit.Text, "60");
}

TEST_F(FormSettingTest, OKDoesItsStepsAndWritesInOrder) {
  StartAndShow();
  dialog.ChooseVoice(0);
  dialog.ToggleCheckBox(CheckBox::kChkAutoRun);
  dialog.MoveTrack(200);
  dialog.ToggleCheckBox(CheckBox::kChkJump);
  dialog.ChooseFrequency(2);
  dialog.TypeSpinEdit("45");
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  dialog.ToggleCheckBox(CheckBox::kChkTray);
  dialog.ToggleCheckBox(CheckBox::kChkQuiet);
  dialog.SetQuietFrom({23, 30});
  dialog.ToggleCheckBox(CheckBox::kChkChime);
  dialog.MoveVolume(40);
  dialog.ClickOK();

  EXPECT_FALSE(dialog.Visible);
  // The design's writes, then those of the page 报时选项.
  EXPECT_EQ(Ini(),
            "[Options]\r\nVoiceType=B\r\nAutorun=1\r\nAlphaBlendValue=200\r\nSecondJump=0\r\n"
            "Givetime=3\r\nTailorMinutes=45\r\nBmpFilename=Blue.png\r\nTrayIconVisible=0\r\n"
            "QuietHours=1\r\nQuietFrom=23:30\r\nQuietTo=07:00\r\nMuteFullScreen=1\r\n"
            "Chime=1\r\nVolume=40\r\nVoicePack=\r\n");
  EXPECT_EQ(shared.Announce.volume, 40);
  EXPECT_TRUE(shared.Announce.chime);
  EXPECT_EQ(shared.VoicePrefix, "B");
  EXPECT_EQ(shared.AnnounceEvery, 45);
  EXPECT_EQ(run_key.values,
            (std::map<std::string, std::string>{{"Zentick.exe", "\"C:\\Zentick\\Zentick.exe\""}}));
  EXPECT_FALSE(clock.sec_jump);
  EXPECT_FALSE(tray.Visible());
  const std::vector<std::string> order = {
      "Run put Zentick.exe", "BIC.SecJump=0", "write 1", "write 7", "write 8", "write 15",
      "Tray hidden"};
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i];
  }
  EXPECT_EQ(writes, 15);
}

// A write refused in the middle of OK: what came before stays done, nothing
// after it happens, and the dialog stays open.
class RefusedWriteInOKTest : public SettingsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedWriteInOKTest, StopsThereAndLeavesTheDialogOpen) {
  const int refused = GetParam();
  StartAndShow("[Options]\r\nGivetime=2\r\n");
  shared.AnnounceEvery = 0;
  dialog.ToggleCheckBox(CheckBox::kChkTray);
  refuse_from_write = refused;
  EXPECT_EQ(ErrorOf([this] { dialog.ClickOK(); }), "Unable to write to " + kIni);

  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(writes, refused);
  EXPECT_EQ(fs.replacements, refused - 1);
  EXPECT_TRUE(tray.Visible());  // the tray icon is shown or hidden only after the last write
  // The period is derived only after the seventh write.
  EXPECT_EQ(shared.AnnounceEvery, refused >= 8 ? 30 : 0);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, RefusedWriteInOKTest, ::testing::Range(1, 16));

TEST_F(FormSettingTest, RefusedStartUpEntryStopsOKBeforeAnyWrite) {
  StartAndShow();
  dialog.ChooseVoice(0);
  dialog.ToggleCheckBox(CheckBox::kChkAutoRun);
  dialog.ToggleCheckBox(CheckBox::kChkJump);
  run_key.refused = {"Zentick.exe"};
  EXPECT_EQ(ErrorOf([this] { dialog.ClickOK(); }), "Failed to set data for 'Zentick.exe'");
  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(shared.VoicePrefix, "B");  // the voice, chosen before, stays chosen
  EXPECT_TRUE(clock.sec_jump);         // the second hand's mode comes after: not applied
  EXPECT_EQ(fs.replacements, 0);

  // A Run key that cannot be opened stops OK the same way, naming the key:
  // stored, Autorun=1 would promise a start with the system that never comes.
  run_key.refused.clear();
  run_key.unopenable = true;
  EXPECT_EQ(ErrorOf([this] { dialog.ClickOK(); }), "Failed to open key 'HKEY_CURRENT_USER\\Run'");
  EXPECT_TRUE(dialog.Visible);
  EXPECT_EQ(fs.replacements, 0);
}

TEST_F(FormSettingTest, AutoRunEntryFollowsTheBoxAtEveryOK) {
  StartAndShow("[Options]\r\nautorun=1\r\n");
  EXPECT_TRUE(dialog.Chk_AutoRun);  // names ignore case
  dialog.ClickOK();
  EXPECT_EQ(run_key.values.count("Zentick.exe"), 1u);
  EXPECT_NE(Ini().find("autorun=1\r\n"), std::string::npos);  // the same entry

  dialog.Show();
  dialog.ToggleCheckBox(CheckBox::kChkAutoRun);
  dialog.ClickOK();
  EXPECT_TRUE(run_key.values.empty());
  EXPECT_TRUE(Logged("Run remove Zentick.exe"));
}

TEST_F(FormSettingTest, UnreadableSkinSetsTheNameAndChangesNothingElse) {
  folders.folders[kSkins].push_back({"Broken.png"});
  StartAndShow();
  dialog.SelectSkin(IndexOfSkin("Blue.png"));
  const int face_updates = surface.updates;
  const std::string error = ErrorOf([this] { dialog.SelectSkin(IndexOfSkin("Broken.png")); });

  EXPECT_EQ(error, "Cannot open file \"" + kSkins + "Broken.png\".");
  EXPECT_EQ(shared.SkinName, "Broken.png");  // set before the picture failed
  EXPECT_EQ(dialog.Img.width, 200);          // the preview, the hands and the face
  EXPECT_EQ(hands_window.bounds.Width(), 200);
  EXPECT_EQ(surface.updates, face_updates);
  EXPECT_TRUE(dialog.Visible);

  // Cancel still brings the saved skin back.
  dialog.ClickCancel();
  EXPECT_EQ(shared.SkinName, "Default.png");
  EXPECT_EQ(face_window.bounds.Width(), 140);
}

TEST_F(FormSettingTest, SoundTestPlaysTheChosenFile) {
  StartAndShow();
  sound_test.choice = "D:\\音乐\\a long name with blanks.wav";
  dialog.ClickButton1();
  EXPECT_EQ(sound_test.filters, (std::vector<std::string>{"WAV文件|*wav|MP3文件|*mp3"}));
  EXPECT_EQ(sound_test.played, (std::vector<std::string>{*sound_test.choice}));

  sound_test.choice.reset();  // the user cancels the file dialog
  dialog.ClickButton1();
  EXPECT_EQ(sound_test.played.size(), 1u);
}

TEST_F(FormSettingTest, EnterPressesOnlyAFocusedButtonAndEscDoesNothing) {
  StartAndShow();
  dialog.KeyEnter();  // the tree has the focus
  dialog.KeyEscape();
  EXPECT_TRUE(dialog.Visible);
  EXPECT_FALSE(Logged("OpenDialog"));

  dialog.Focus(Control::kButton1);  // reached by Tab only
  dialog.KeyEnter();
  EXPECT_TRUE(Logged("OpenDialog"));
  EXPECT_TRUE(dialog.Visible);

  dialog.Focus(Control::kBitBtn2);
  dialog.KeyEnter();
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(fs.replacements, 0);  // that was Cancel
}

// Page 报时选项: the announcement options and the voices, as stored at each
// opening, applied and stored by OK only.
class AnnouncePageTest : public SettingsFixture {
 protected:
  const std::string voices = "C:\\Zentick\\Voices\\";
  // A whole pack of 300 ms clips in Voices\<name>\.
  void PutPack(const std::string& name) {
    for (const voice::ClipWord& w : voice::kWords) {
      fs.files[voices + name + "\\" + std::string(w.word) + ".wav"] =
          voice::wave_files::PcmWav(1, 8000, 8, 2400);
    }
    folders.folders[voices].push_back({name, true});
  }
  int IndexOfVoice(const std::string& name) const {
    const auto& items = dialog.Voices.Items;
    return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
  }
};

TEST_F(AnnouncePageTest, OpeningShowsWhatIsStoredAndEveryVoiceThereIs) {
  PutPack("我的声音");
  PutPack("Tones");
  folders.folders[voices].push_back({"stray.wav", false});
  StartAndShow(
      "[Options]\r\nQuietHours=1\r\nQuietFrom=23:15\r\nQuietTo=6:45\r\nMuteFullScreen=0\r\n"
      "Chime=1\r\nVolume=130\r\nVoicePack=Tones\r\nVoiceType=B\r\n");
  EXPECT_TRUE(dialog.Chk_Quiet);
  EXPECT_EQ(dialog.QuietFrom, (TimeOfDay{23, 15}));
  EXPECT_EQ(dialog.QuietTo, (TimeOfDay{6, 45}));
  EXPECT_FALSE(dialog.Chk_FullScreen);
  EXPECT_TRUE(dialog.Chk_Chime);
  EXPECT_EQ(dialog.Volume.Position, 100);  // brought into 0..100
  EXPECT_EQ(dialog.Voices.Items,
            (std::vector<std::string>{"男声(内置)", "女声(内置)", "我的声音", "Tones"}));
  EXPECT_EQ(dialog.Voices.ItemIndex, 3);  // the stored pack, in use since start-up
  EXPECT_TRUE(voice.Pack());
  EXPECT_EQ(dialog.TV[4].Text, "报时选项     ");
  dialog.SelectNode(4);
  EXPECT_EQ(dialog.NotebookPages[dialog.ActivePage], "报时选项");
}

TEST_F(AnnouncePageTest, AStoredPackThatHasBrokenGivesWayToTheBuiltInVoice) {
  PutPack("Mine");
  fs.files.erase(voices + "Mine\\MIN.wav");
  Start("[Options]\r\nVoicePack=Mine\r\n");
  EXPECT_EQ(report.messages,
            std::vector<std::string>{"Voice pack clip \"" + voices + "Mine\\MIN.wav\" is missing"});
  face.RunCommand(kCmdSpeak);
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(sound.plays[0].name, "GTIMENOW");
  dialog.Show();
  EXPECT_EQ(dialog.Voices.ItemIndex, 1);  // the built-in voice the clock speaks in
}

TEST_F(AnnouncePageTest, APackDroppedInWhileTheDialogIsOpenIsListedWithItsPage) {
  PutPack("Mine");
  StartAndShow();
  dialog.SelectVoice(IndexOfVoice("Mine"));
  PutPack("New");
  dialog.SelectNode(4);
  EXPECT_EQ(dialog.Voices.Items,
            (std::vector<std::string>{"男声(内置)", "女声(内置)", "Mine", "New"}));
  EXPECT_EQ(dialog.Voices.ItemIndex, 2);  // the choice made stays
}

TEST_F(AnnouncePageTest, ABrokenPackCannotBeChosenAndSaysWhichFileIsWrong) {
  PutPack("Broken");
  fs.files.erase(voices + "Broken\\POINT.wav");
  StartAndShow();
  EXPECT_EQ(dialog.Voices.ItemIndex, 1);  // the built-in female voice
  EXPECT_EQ(ErrorOf([this] { dialog.SelectVoice(IndexOfVoice("Broken")); }),
            "Voice pack clip \"" + voices + "Broken\\POINT.wav\" is missing");
  EXPECT_EQ(dialog.Voices.ItemIndex, 1);
  dialog.ClickOK();
  EXPECT_NE(Ini().find("VoicePack=\r\n"), std::string::npos);
  EXPECT_FALSE(voice.Pack());
}

TEST_F(AnnouncePageTest, OKStoresAndAppliesThePageAndCancelLeavesWhatWasStored) {
  PutPack("Mine");
  StartAndShow();
  dialog.SelectVoice(IndexOfVoice("Mine"));
  dialog.MoveVolume(30);
  dialog.ToggleCheckBox(CheckBox::kChkFullScreen);
  dialog.ClickCancel();
  EXPECT_EQ(fs.replacements, 0);
  EXPECT_FALSE(voice.Pack());
  EXPECT_EQ(shared.Announce, AnnounceOptions{});

  dialog.Show();  // what is stored again, not what was left
  EXPECT_EQ(dialog.Volume.Position, 100);
  EXPECT_TRUE(dialog.Chk_FullScreen);
  EXPECT_EQ(dialog.Voices.ItemIndex, 1);
  dialog.SelectVoice(IndexOfVoice("Mine"));
  dialog.MoveVolume(30);
  dialog.ClickOK();
  EXPECT_NE(Ini().find("Volume=30\r\nVoicePack=Mine\r\n"), std::string::npos);
  ASSERT_TRUE(voice.Pack());
  face.RunCommand(kCmdSpeak);  // the clock speaks in the pack now, at 30
  ASSERT_FALSE(sound.plays.empty());
  EXPECT_EQ(sound.plays.back().name, voices + "Mine\\TIMENOW.wav");
  EXPECT_EQ(sound.plays.back().volume, 30);
}

TEST_F(AnnouncePageTest, TheRadioButtonsAndTheBuiltInVoicesOfTheListKeepInStep) {
  PutPack("Mine");
  StartAndShow();
  dialog.ChooseVoice(0);
  EXPECT_EQ(dialog.Voices.ItemIndex, 0);
  dialog.SelectVoice(1);
  EXPECT_EQ(dialog.RadioGB, 1);
  dialog.SelectVoice(IndexOfVoice("Mine"));
  dialog.ChooseVoice(0);  // the pack stays chosen; the radio buttons name the built-in voice
  EXPECT_EQ(dialog.Voices.ItemIndex, IndexOfVoice("Mine"));
}

TEST_F(AnnouncePageTest, AuditionSpeaksAsThePageWouldWithoutStoringIt) {
  PutPack("Mine");
  StartAndShow();
  dialog.SelectVoice(IndexOfVoice("Mine"));
  dialog.ToggleCheckBox(CheckBox::kChkChime);
  dialog.MoveVolume(55);
  dialog.ClickAudition();
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(sound.plays[0].name, "CHIME");
  EXPECT_EQ(sound.plays[0].volume, 55);
  EXPECT_EQ(dialog.Focused, Control::kAudition);
  EXPECT_EQ(fs.replacements, 0);
  EXPECT_FALSE(voice.Pack());
  EXPECT_TRUE(dialog.Visible);
}

}  // namespace
}  // namespace zentick
