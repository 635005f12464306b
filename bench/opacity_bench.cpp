// One step of the settings dialog's opacity slider on the largest skin a user
// may drop in (2560 x 1440): everything the program does between the slider's
// move and the window system's layered update, with the host's real PNG reader.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/settings_fakes.h"
#include "fakes/window_pair.h"
#include "host/spng_decoder.h"
#include "settings/form_setting.h"

namespace zentick {
namespace {

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string Chunk(const std::string& kind, const std::string& data) {
  const std::string body = kind + data;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(crc);
}

// A skin as an artist would draw one that large: a soft-edged, shaded disc on
// a transparent ground, compressed as image editors do.
std::string LargestSkinPng(int w, int h) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * static_cast<std::size_t>(w)));
  const double cx = w / 2.0, cy = h / 2.0, r = h / 2.0 - 8;
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const double a = std::clamp(r - d + 0.5, 0.0, 1.0);
      const auto shade = static_cast<char>(180 + 60 * (y / static_cast<double>(h)));
      raw += shade;
      raw += static_cast<char>(200 - (x * 40) / w);
      raw += static_cast<char>(230);
      raw += static_cast<char>(255 * a);
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string idat(size, '\0');
  compress2(reinterpret_cast<Bytef*>(idat.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
  idat.resize(size);
  const std::string ihdr = Be32(static_cast<std::uint32_t>(w)) +
                           Be32(static_cast<std::uint32_t>(h)) + std::string{8, 6, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n") + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) +
         Chunk("IEND", "");
}

// The program's folder in a temporary directory, with the skin in Skins/.
struct Folder {
  Folder() {
    std::filesystem::create_directories(dir + "/Skins");
    std::ofstream(dir + "/Skins/Largest.png", std::ios::binary) << LargestSkinPng(2560, 1440);
  }
  ~Folder() { std::filesystem::remove_all(dir); }
  const std::string dir = std::filesystem::temp_directory_path().string() + "/zentick-opacity-" +
                          std::to_string(::getpid());
};

// The window pair and the settings dialog over fakes, but for the PNG reader.
struct Rig : fakes::WindowPair {
  explicit Rig(const Folder& folder)
      : WindowPair(decoder, clock, folder.dir + "\\Zentick.exe"),
        dialog(
            shared,
            {face, hands, hands_opacity, tray, folders, pictures, sound_test, run_key, voice, fs},
            folder.dir + "\\Zentick.exe") {
    const std::string skins = folder.dir + "\\Skins\\";
    fs.files[folder.dir + "\\Zentick.ini"] =
        "[Options]\r\nBmpFilename=Largest.png\r\nAlphaBlendValue=255\r\n";
    // The skin's file as the file system sees it.
    fs.files[skins + "Largest.png"] = std::string();
    folders.folders[skins] = {{"Largest.png"}};
  }
  host::SpngImageDecoder decoder;
  fakes::FakeClockControl clock{desktop};
  fakes::FakeWindowOpacity hands_opacity{desktop, "hands"};
  fakes::FakeFolders folders;
  fakes::FakeSoundTest sound_test{desktop};
  fakes::FakeRunKey run_key{desktop};
  TFormSetting dialog;
};

void BM_OpacityStepOnTheLargestSkin(benchmark::State& state) {
  const Folder folder;
  Rig rig(folder);
  rig.face.FormCreate();
  rig.dialog.Show();
  if (rig.surface.last.width != 2560) state.SkipWithError("the skin did not load");
  int position = 255;
  for (auto _ : state) {
    position = position > 1 ? position - 1 : 255;  // a drag down, again and again
    rig.dialog.MoveTrack(position);
    benchmark::DoNotOptimize(rig.surface.last.pixels.data());
  }
  state.SetLabel(std::to_string(rig.surface.last.width) + "x" +
                 std::to_string(rig.surface.last.height));
}
BENCHMARK(BM_OpacityStepOnTheLargestSkin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentick
