// What each UpdateFace costs before the system gets the pixels: reading the
// skin's PNG and premultiplying it, for the default and the largest skin.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/spng_decoder.h"
#include "skins/resample.h"
#include "skins/skin.h"
#include "skins/skin_picture.h"

namespace {

// ZENTICK_SOURCE_DIR must be defined at compile time; the skins are read from its Skins folder,
// not from a copy beside the bench.
const std::string kSkins = std::string(ZENTICK_SOURCE_DIR) + "/Skins/";

// On a failed decode the benchmark is marked skipped with the decoder's message, so its timed loop
// never runs; the failed image is still returned.
zentick::DecodedImage DecodeOrSkip(benchmark::State& state, const std::string& path) {
  zentick::DecodedImage img = zentick::host::SpngImageDecoder().DecodePng(path);
  if (!img.ok()) state.SkipWithError(img.error.c_str());
  return img;
}

// Items are counted per source pixel, so the rate reads as pixels per second, and the label gives
// the size, e.g. "2560x1440".
void Pixels(benchmark::State& state, const zentick::DecodedImage& img) {
  state.SetItemsProcessed(state.iterations() * img.width * img.height);
  state.SetLabel(std::to_string(img.width) + "x" + std::to_string(img.height));
}

// The first decode checks that the file reads and supplies the size; each timed pass then decodes
// the file again from its path.
void BM_Decode(benchmark::State& state, const char* skin) {
  const std::string path = kSkins + skin;
  zentick::host::SpngImageDecoder decoder;
  zentick::DecodedImage img = DecodeOrSkip(state, path);
  for (auto _ : state) {
    img = decoder.DecodePng(path);
    benchmark::DoNotOptimize(img.pixels.data());
  }
  Pixels(state, img);
}

// Decoded once outside the loop, so only the premultiplying is timed.
void BM_Premultiply(benchmark::State& state, const char* skin) {
  const zentick::DecodedImage img = DecodeOrSkip(state, kSkins + skin);
  for (auto _ : state) {
    zentick::PremultipliedImage face = zentick::Premultiply(img);
    benchmark::DoNotOptimize(face.pixels.data());
  }
  Pixels(state, img);
}

// The whole path one UpdateFace takes before the pixels go out; `first` only checks the file and
// gives the size for the label.
void BM_DecodeAndPremultiply(benchmark::State& state, const char* skin) {
  const std::string path = kSkins + skin;
  zentick::host::SpngImageDecoder decoder;
  const zentick::DecodedImage first = DecodeOrSkip(state, path);
  for (auto _ : state) {
    zentick::PremultipliedImage face = zentick::Premultiply(decoder.DecodePng(path));
    benchmark::DoNotOptimize(face.pixels.data());
  }
  Pixels(state, first);
}

BENCHMARK_CAPTURE(BM_Decode, Default, "Default.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, Large, "Large.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Premultiply, Default, "Default.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Premultiply, Large, "Large.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeAndPremultiply, Default, "Default.png")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeAndPremultiply, Large, "Large.png")->Unit(benchmark::kMicrosecond);

// A skin drawn at 144 or 192 DPI: scaled once when the DPI or the skin changes.
void BM_Resample(benchmark::State& state, const zentick::PremultipliedImage& from, int width,
                 int height) {
  // Here items count output pixels, so a shrink and a thin-to-wide stretch compare by what they
  // produce.
  for (auto _ : state) {
    zentick::PremultipliedImage face = zentick::Resample(from, width, height);
    benchmark::DoNotOptimize(face.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
  state.SetLabel(std::to_string(from.width) + "x" + std::to_string(from.height) + " to " +
                 std::to_string(width) + "x" + std::to_string(height));
}

// The source is premultiplied once before timing; the target is a square of `side` by `side`.
void BM_ResampleSkin(benchmark::State& state, const char* skin, int side) {
  const zentick::DecodedImage img = DecodeOrSkip(state, kSkins + skin);
  BM_Resample(state, zentick::Premultiply(img), side, side);
}

// The largest skin there may be, with every pixel different.
void BM_ResampleLargest(benchmark::State& state, int from_width, int from_height, int width,
                        int height) {
  // Pixels are pushed row by row, y outer and x inner, giving from_width × from_height entries in
  // row-major order.
  zentick::PremultipliedImage from{from_width, from_height, {}};
  for (int y = 0; y < from_height; ++y) {
    for (int x = 0; x < from_width; ++x) {
      // Each colour channel is scaled by alpha, so none exceeds it and the image is validly
      // premultiplied; at x=1, y=2: a=13, red 0, green 0, blue 6, giving 0x0D000006.
      const std::uint32_t a = (x * 7 + y * 3) & 0xFF;
      from.pixels.push_back(a << 24 | (a * (x & 0xFF) / 255) << 16 | (a * (y & 0xFF) / 255) << 8 |
                            a / 2);
    }
  }
  BM_Resample(state, from, width, height);
}

BENCHMARK_CAPTURE(BM_ResampleSkin, DefaultTo144Dpi, "Default.png", 212)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResampleSkin, DefaultTo192Dpi, "Default.png", 282)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ResampleSkin, LargeTo144Dpi, "Large.png", 452)->Unit(benchmark::kMicrosecond);
// A 2560×1440 shrink to 1920×1080 runs long enough that milliseconds are the unit.
BENCHMARK_CAPTURE(BM_ResampleLargest, Shrink, 2560, 1440, 1920, 1080)
    ->Unit(benchmark::kMillisecond);
// Tall and thin made short and wide: its cost stays with its pixels.
BENCHMARK_CAPTURE(BM_ResampleLargest, ThinToWide, 1, 2560, 2560, 1)->Unit(benchmark::kMicrosecond);

// The largest descriptor or settings file read: 1 MiB of short lines, with the
// skin's keys at the end, read once for a whole skin layout.
class OneFile : public zentick::FileSystem {
 public:
  // Every path gets the same bytes; writes always fail and no file has a stamp, so only reads can
  // be measured.
  explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<std::string> ReadAll(const std::string&) override { return bytes_; }
  zentick::BoundedRead ReadUpTo(const std::string&, std::size_t max_bytes) override {
    // Past `max_bytes` the read comes back kTooLarge with no data, and the snapshot then reads as
    // empty.
    if (bytes_.size() > max_bytes) return {zentick::ReadStatus::kTooLarge, {}};
    return {zentick::ReadStatus::kRead, bytes_};
  }
  bool Exists(const std::string&) override { return true; }
  std::optional<zentick::FileStamp> Stamp(const std::string&) override { return std::nullopt; }
  bool ReplaceAll(const std::string&, std::string_view) override { return false; }

 private:
  std::string bytes_;
};

// Bytes pass through unchanged both ways, so decoding the all-ASCII file costs no conversion.
class Ascii : public zentick::AnsiCodec {
 public:
  std::string ToUtf8(std::string_view ansi) override { return std::string(ansi); }
  std::optional<std::string> FromUtf8(std::string_view utf8) override { return std::string(utf8); }
};

void BM_ReadLayoutFromTheLargestDescriptor(benchmark::State& state) {
  std::string bytes = "[Settings]\r\n";
  const std::string keys = "HourRadius=20\r\nSecondWidth=2\r\n";
  while (bytes.size() + 8 + keys.size() <= zentick::kMaxReadAllBytes) bytes += "x=1234\r\n";
  // The filler loop stops once one more 8-byte line would leave no room for these keys, so the
  // file stays within kMaxReadAllBytes and is read, not dropped as too large; coming last, the
  // keys are found only after every filler line.
  bytes += keys;
  OneFile files(bytes);
  Ascii ansi;
  // OneFile ignores the path; it only names the descriptor.
  const zentick::SettingsFile descriptor(files, ansi, "Skins\\Face.ini");
  for (auto _ : state) {
    // The snapshot is taken inside the loop, so each pass times the file's read and decode as well
    // as the layout.
    const zentick::SkinLayout layout = zentick::ReadSkinLayout(descriptor.Snapshot(), 640, 480);
    benchmark::DoNotOptimize(layout.hour.radius);
  }
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_ReadLayoutFromTheLargestDescriptor)->Unit(benchmark::kMillisecond);

}  // namespace
