// Fuzzes the skin path: a hostile PNG and descriptor through LoadSkin into the
// real clock control, a few of its ticks, and UpdateFace on the picture it
// kept; the face handed to the window must be premultiplied, no colour above
// its alpha.
//   input: [descriptor length, 4 bytes little-endian][descriptor][PNG...]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "clock/bmp_clock.h"
#include "fakes/window_pair.h"
#include "host/spng_decoder.h"
#include "platform/error.h"
#include "windows/bic_skin.h"
#include "windows/face_window.h"
#include "windows/hands_window.h"

namespace zentick {
namespace {

const std::string kExe = "C:\\Zentick\\Zentick.exe";
const std::string kSkins = "C:\\Zentick\\Skins\\";

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "skin path: %s\n", what);
  std::abort();
}

// The host's real PNG reader over files held in memory.
class MemoryPngs : public ImageDecoder {
 public:
  DecodedImage DecodePng(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) {
      DecodedImage missing;
      missing.error = "Cannot open file \"" + path + "\"";
      return missing;
    }
    return host::DecodePngBytes(it->second, path);
  }
  std::map<std::string, std::string> files;
};

// The hands window's surface: checks every picture the control hands it.
class CheckedClockWindow : public ClockWindow {
 public:
  bool Exists() const override { return true; }
  void Resize(int w, int h) override {
    width = w;
    height = h;
  }
  void Blit(const PixelView& picture) override {
    Check(picture.width >= 0 && picture.height >= 0, "a negative picture");
    Check(picture.width <= clock::kMaxRasterSide && picture.height <= clock::kMaxRasterSide,
          "a picture beyond the raster's sides");
    if (picture.width > 0 && picture.height > 0) {
      volatile std::uint32_t last =
          picture.pixels[static_cast<std::size_t>(picture.width) * picture.height - 1];
      (void)last;
    }
    ++blits;
  }
  void SetRegion(WindowShape, int, int, int, int) override {}
  void ShowInfoBox(const std::string&, const std::string&) override {}
  int width = 0, height = 0, blits = 0;
};

// The window pair over in-memory files, with the real reader and clock control.
struct Rig : fakes::WindowPair {
  Rig() : WindowPair(images, target, kExe) {}
  MemoryPngs images;
  fakes::FakeTimer bic_timer;
  CheckedClockWindow clock_window;
  clock::TBmpClock bic{bic_timer, wall_clock, clock_window, clock::Raster()};
  BicSkinTarget target{bic};
};

}  // namespace
}  // namespace zentick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zentick;
  if (size < 4) return 0;
  const std::size_t declared =
      data[0] | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24;
  const std::size_t descriptor_length = std::min(declared, size - 4);
  const auto* bytes = reinterpret_cast<const char*>(data) + 4;

  Rig rig;
  clock::ApplyBicForm(rig.bic);
  rig.images.files[kSkins + "Face.png"] =
      std::string(bytes + descriptor_length, size - 4 - descriptor_length);
  // On disk too, so that the face takes the picture LoadSkin read and kept.
  rig.fs.files[kSkins + "Face.png"] = rig.images.files[kSkins + "Face.png"];
  rig.fs.files[kSkins + "Face.ini"] = std::string(bytes, descriptor_length);

  bool loaded = true;
  try {
    rig.hands.LoadSkin("Face.png");
  } catch (const Error&) {
    loaded = false;
  }
  for (int tick = 0; tick < 3; ++tick) {
    rig.wall_clock.Advance(100);
    rig.bic_timer.Tick();
  }
  if (loaded) {
    Check(rig.bic.Width() <= kMaxImageSide && rig.bic.Height() <= kMaxImageSide,
          "a skin beyond the size cap");
    Check(rig.clock_window.blits > 0, "the clock never painted");
  }

  rig.face.UpdateFace(kSkins + "Face.png", 255);
  const PremultipliedImage& face = rig.surface.last;
  Check(loaded == (face.width > 0), "LoadSkin and UpdateFace disagree about the image");
  Check(face.pixels.size() == static_cast<std::size_t>(face.width) * face.height,
        "the face's pixels do not fill it");
  for (const std::uint32_t p : face.pixels) {
    const std::uint32_t a = p >> 24;
    Check(((p >> 16) & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && (p & 0xFF) <= a,
          "a premultiplied colour above its alpha");
  }
  return 0;
}
