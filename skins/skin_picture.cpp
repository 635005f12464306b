#include "skins/skin_picture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "skins/resample.h"

namespace zentick {

PremultipliedImage Premultiply(const DecodedImage& image) {
  PremultipliedImage out;
  if (!image.ok()) return out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t p = image.pixels[i];
    const std::uint32_t a = p >> 24;
    // Rounded a*c/255, exact for every byte pair.
    auto mul = [a](std::uint32_t c) {
      const std::uint32_t t = a * c + 128;
      return (t + (t >> 8)) >> 8;
    };
    out.pixels[i] =
        (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
  }
  return out;
}

std::string MasterPath(const std::string& skin_path, const SkinMaster& master) {
  const std::size_t dot = skin_path.rfind('.');
  const std::size_t folder = skin_path.find_last_of("\\/");
  const bool has_extension =
      dot != std::string::npos && (folder == std::string::npos || dot > folder);
  return has_extension ? skin_path.substr(0, dot) + master.suffix + skin_path.substr(dot)
                       : skin_path + master.suffix;
}

bool IsMasterName(const std::string& file_name) {
  std::string lower = file_name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const SkinMaster& m : kSkinMasters) {
    const std::string suffix = std::string(m.suffix) + ".png";
    if (lower.size() > suffix.size() &&
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

SkinScale ScaledSkinSize(int width, int height, int dpi) {
  auto fits = [](int d, int w, int h) {
    const std::int64_t sw = DpiScaled(w, d), sh = DpiScaled(h, d);
    return sw <= kMaxImageSide && sh <= kMaxImageSide && sw * sh <= kMaxImagePixels;
  };
  // Past the cap, the largest DPI whose size fits, never below the PNG's own.
  while (dpi > kDesignDpi && !fits(dpi, width, height)) --dpi;
  return {Size{DpiScaled(width, dpi), DpiScaled(height, dpi)}, dpi};
}

const SkinPicture& SkinPictures::Load(const std::string& path, int dpi) {
  // Stamped before they are read: a file that changes while it is read is
  // read again next time.
  Stamps stamps{files_.Stamp(path)};
  if (dpi != kDesignDpi) {
    for (const SkinMaster& m : kSkinMasters) stamps.push_back(files_.Stamp(MasterPath(path, m)));
  }
  if (stamps[0] && path == path_ && dpi == dpi_ && stamps == stamps_) return picture_;
  // The old picture goes before the new one is made, so that two of the
  // largest never lie in memory together.
  picture_ = SkinPicture{};
  path_ = path;
  dpi_ = dpi;
  stamps_.clear();
  picture_ = Read(path, dpi, stamps);
  // Only what was read whole is kept: a file that failed may be mended.
  if (picture_.ok()) stamps_ = std::move(stamps);
  return picture_;
}

SkinPicture SkinPictures::Read(const std::string& path, int dpi, const Stamps& stamps) {
  auto decode = [this](const std::string& file) {
    DecodedImage decoded = decoder_.DecodePng(file);
    SkinPicture picture;
    picture.error = std::move(decoded.error);
    decoded.error.clear();
    if (picture.ok()) picture.image = Premultiply(decoded);
    return picture;
  };
  SkinPicture base = decode(path);
  base.design = Size{base.image.width, base.image.height};
  if (!base.ok() || dpi == kDesignDpi) return base;
  const SkinScale scale = ScaledSkinSize(base.image.width, base.image.height, dpi);
  const Size target = scale.size;
  // The master made for the DPI it is shown at; else the smallest larger one; else the
  // largest there is, the PNG itself when it has no master.
  const SkinMaster* exact = nullptr;
  const SkinMaster* larger = nullptr;
  const SkinMaster* largest = nullptr;
  for (std::size_t i = 0; i < std::size(kSkinMasters); ++i) {
    const SkinMaster& m = kSkinMasters[i];
    if (!stamps[i + 1]) continue;
    if (m.dpi == scale.dpi) exact = &m;
    if (m.dpi > scale.dpi && !larger) larger = &m;
    largest = &m;
  }
  const SkinMaster* chosen = exact ? exact : larger ? larger : largest;
  const Size design = base.design;
  if (chosen) base = SkinPicture{};  // not held while the master is decoded
  SkinPicture picture = chosen ? decode(MasterPath(path, *chosen)) : std::move(base);
  if (!picture.ok()) return picture;
  picture.design = design;
  picture.dpi = scale.dpi;
  const PremultipliedImage& image = picture.image;
  if (image.width != target.width || image.height != target.height) {
    picture.image = Resample(image, target.width, target.height);
  }
  return picture;
}

}  // namespace zentick
