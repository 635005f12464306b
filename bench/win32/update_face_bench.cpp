// Time per UpdateFace on the real window system, for the default and the
// largest shipped skin (or the skins named): the clock started as the program
// starts it, then the face updated as the settings dialog's opacity slider
// does. The decoding and the premultiplication are also timed alone, as a
// call before the pictures were kept paid for them; then the parts of a call
// with the picture kept: the file stamp, the window's size set again, a DIB
// section made and filled, the layered update on a DIB kept across calls (at
// the slider's alphas and at 255) and with the constant alpha alone.
//   update_face_bench [application folder] [calls] [skin file names...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "win32/handles.h"
#include "win32/program.h"
#include "win32/program_parts.h"

namespace {

using Clock = std::chrono::steady_clock;  // QueryPerformanceCounter underneath

std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

struct Spread {
  double median, p10, p90, max;
};

// Milliseconds a call of `fn(i)`, over `calls` calls after a few unmeasured ones.
template <typename Fn>
Spread Time(int calls, Fn fn) {
  for (int i = 0; i < 10; ++i) fn(i);  // codec loaded, caches filled
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(calls));
  for (int i = 0; i < calls; ++i) {
    const auto start = Clock::now();
    fn(i);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&ms](double p) {
    return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1) + 0.5)];
  };
  return Spread{at(0.5), at(0.1), at(0.9), ms.back()};
}

void Print(const char* skin, const std::string& size, const char* what, const Spread& s) {
  std::printf("%-12s %8s %-12s %8.3f %8.3f %8.3f %8.3f\n", skin, size.c_str(), what, s.median,
              s.p10, s.p90, s.max);
}

// What LayeredFaceSurface::UpdateLayered does before the layered update: a
// memory DC and a DIB section of the picture's size, the pixels copied in.
void MakeAndFillDib(const zentick::PremultipliedImage& image) {
  using namespace zentick::win32;
  WindowDc screen(nullptr);
  OwnedDc memory(CreateCompatibleDC(screen.get()));
  BITMAPINFO bi = TopDownDib32(image.width, image.height);
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bits) std::memcpy(bits, image.pixels.data(), image.pixels.size() * 4);
}

// The layered update alone: the DIB section made and filled once for the
// picture and handed over again at each call.
class KeptDib {
 public:
  explicit KeptDib(const zentick::PremultipliedImage& image)
      : image_(image), memory_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO bi = zentick::win32::TopDownDib32(image.width, image.height);
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bits) std::memcpy(bits, image.pixels.data(), image.pixels.size() * 4);
    old_ = SelectObject(memory_.get(), bitmap_.get());
  }
  KeptDib(const KeptDib&) = delete;
  KeptDib& operator=(const KeptDib&) = delete;
  ~KeptDib() { SelectObject(memory_.get(), old_); }

  void Update(HWND face, BYTE alpha) {
    zentick::win32::WindowDc screen(nullptr);
    RECT r{};
    GetWindowRect(face, &r);
    POINT dest{r.left, r.top};
    SIZE size{image_.width, image_.height};
    POINT src{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    UpdateLayeredWindow(face, screen.get(), &dest, &size, memory_.get(), &src, 0, &blend,
                        ULW_ALPHA);
  }

 private:
  const zentick::PremultipliedImage& image_;
  zentick::win32::OwnedDc memory_;
  zentick::win32::OwnedBitmap bitmap_;
  HGDIOBJ old_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = WithBackslashes(argc > 1 ? argv[1] : ZENTICK_APP_DIR);
  const int calls = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

  zentick::win32::Program program(dir + "Zentick.exe");
  int errors = 0;
  program.parts().report.intercept = [&errors](const std::string& m) {
    std::fprintf(stderr, "error: %s\n", m.c_str());
    ++errors;
  };
  program.Start();
  program.ShowFace();
  if (errors) return 1;

  std::printf("%d calls each, application folder %s\n", calls, dir.c_str());
  std::printf("%-12s %8s %-12s %8s %8s %8s %8s  (ms a call)\n", "skin", "size", "part", "median",
              "p10", "p90", "max");
  zentick::FaceWindow& face = program.parts().face;
  zentick::ImageDecoder& images = program.parts().images;
  std::vector<std::string> skins{"Default.png", "Large.png"};
  if (argc > 3) skins.assign(argv + 3, argv + argc);
  for (const std::string& name : skins) {
    const char* skin = name.c_str();
    const std::string path = dir + "Skins\\" + skin;
    const zentick::DecodedImage image = images.DecodePng(path);
    if (!image.ok()) {
      std::fprintf(stderr, "error: %s\n", image.error.c_str());
      return 1;
    }
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    Print(skin, size, "decode", Time(calls, [&](int) { (void)images.DecodePng(path); }));
    Print(skin, size, "premultiply",
          Time(calls, [&](int) { (void)zentick::Premultiply(image).pixels.size(); }));
    const zentick::PremultipliedImage& picture = program.parts().pictures.Load(path).image;
    Print(skin, size, "stamp",
          Time(calls, [&](int) { (void)program.parts().files.Stamp(path).has_value(); }));
    Print(skin, size, "SetSize", Time(calls, [&](int) {
            program.parts().face_host.SetSize(picture.width, picture.height);
          }));
    Print(skin, size, "DIB+copy", Time(calls, [&](int) { MakeAndFillDib(picture); }));
    const HWND face_window = program.parts().face_host.Handle();
    {
      KeptDib kept(picture);
      Print(skin, size, "ULW kept DIB", Time(calls, [&](int i) {
              kept.Update(face_window, static_cast<BYTE>(255 - (i * 5) % 256));
            }));
      Print(skin, size, "ULW a=255", Time(calls, [&](int) { kept.Update(face_window, 255); }));
    }
    // The constant alpha alone, no source DC, as the system allows when the
    // picture does not change. Wine 8 returns success but keeps the old
    // constant alpha too, so there it is no way to move the opacity.
    Print(
        skin, size, "ULW no pixels", Time(calls, [&](int i) {
          BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(255 - (i * 5) % 256), AC_SRC_ALPHA};
          UpdateLayeredWindow(face_window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend,
                              ULW_ALPHA);
        }));
    Print(skin, size, "UpdateLayered", Time(calls, [&](int i) {
            program.parts().surface.UpdateLayered(picture,
                                                  static_cast<std::uint8_t>(255 - (i * 5) % 256));
          }));
    // A slider dragged down, again and again.
    Print(skin, size, "UpdateFace",
          Time(calls, [&](int i) { face.UpdateFace(path, 255 - (i * 5) % 256); }));
  }
  return 0;
}
