// The window pair wired to the in-memory desktop and the other fakes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/desktop_fakes.h"
#include "fakes/fakes.h"
#include "fakes/window_pair.h"
#include "windows/face_window.h"
#include "windows/hands_window.h"

namespace zentick {

inline const std::string kExe = "C:\\Zentick\\Zentick.exe";
inline const std::string kIni = "C:\\Zentick\\Zentick.ini";
inline const std::string kSkins = "C:\\Zentick\\Skins\\";

// Test fixture holding the window pair, with fake images and clock control added.
class ClockFixture : public ::testing::Test, protected fakes::WindowPair {
 protected:
  ClockFixture() : WindowPair(images, clock, kExe) {
    // The default skin must exist in the fake images before FormCreate runs.
    images.Add(kSkins + "Default.png", 140, 120);
    // Moving the face window calls FormMove, so the hands window can follow it.
    face_window.on_move = [this] { face.FormMove(); };
    hands_window.owner = &face_window;
  }

  void Start(const std::string& ini = "") {
    // An empty string writes no INI, so the clock starts without a stored file.
    if (!ini.empty()) fs.files[kIni] = ini;
    face.FormCreate();
  }

  bool Logged(const std::string& entry) const {
    return std::find(desktop.log.begin(), desktop.log.end(), entry) != desktop.log.end();
  }
  // Gives the log's size when the entry is absent, so the order of two entries can be compared.
  std::ptrdiff_t IndexOf(const std::string& entry) const {
    return std::find(desktop.log.begin(), desktop.log.end(), entry) - desktop.log.begin();
  }

  fakes::FakeImages images;
  fakes::FakeClockControl clock{desktop};
};

}  // namespace zentick
