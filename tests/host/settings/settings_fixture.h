// The settings dialog's model wired to the window pair and the fakes.
#pragma once

#include <string>

#include "fakes/settings_fakes.h"
#include "platform/error.h"
#include "settings/form_setting.h"
#include "windows/clock_fixture.h"

namespace zentick {

class SettingsFixture : public ClockFixture {
 protected:
  SettingsFixture() {
    images.Add(kSkins + "Blue.png", 200, 180, 0xFF2040C0);
    images.Add(kSkins + "Small.png", 96, 96, 0xFFC02020);
    folders.folders[kSkins] = {{"Default.png"}, {"Blue.png"}, {"Small.png"}};
    fs.on_replace = [this](const std::string& path) {
      if (path != kIni) return;
      ++writes;
      if (writes == refuse_from_write) fs.read_only.insert(kIni);
      desktop.Log("write " + std::to_string(writes));
    };
  }

  // Starts the program, then opens the dialog.
  void StartAndShow(const std::string& ini = "") {
    Start(ini);
    dialog.Show();
  }
  int IndexOfSkin(const std::string& name) const {
    for (std::size_t i = 0; i < dialog.LB.Items.size(); ++i) {
      if (dialog.LB.Items[i] == name) return static_cast<int>(i);
    }
    return -1;
  }
  std::string Ini() const {
    auto it = fs.files.find(kIni);
    return it == fs.files.end() ? std::string() : it->second;
  }
  // The message of the Error an input raises; empty when it raises none.
  template <typename Input>
  static std::string ErrorOf(Input&& input) {
    try {
      input();
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }

  fakes::FakeWindowOpacity hands_opacity{desktop, "hands"};
  fakes::FakeFolders folders;
  fakes::FakeSoundTest sound_test{desktop};
  fakes::FakeRunKey run_key{desktop};
  int writes = 0;
  int refuse_from_write = 0;  // 0: no write is refused
  TFormSetting dialog{
      shared,
      {face, hands, hands_opacity, tray, folders, pictures, sound_test, run_key, voice, fs},
      kExe};
};

}  // namespace zentick
