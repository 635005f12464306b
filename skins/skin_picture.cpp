#include "skins/skin_picture.h"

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

const SkinPicture& SkinPictures::Load(const std::string& path) {
  // Stamped before it is read: a file that changes while it is read is read
  // again next time.
  std::optional<FileStamp> stamp = files_.Stamp(path);
  if (stamp && stamp_ && *stamp == *stamp_ && path == path_) return picture_;
  // The old picture goes before the new one is decoded, so that two of the
  // largest never lie in memory together.
  picture_ = SkinPicture{};
  path_ = path;
  stamp_.reset();
  DecodedImage decoded = decoder_.DecodePng(path);
  picture_.error = std::move(decoded.error);
  if (picture_.ok()) {
    decoded.error.clear();
    picture_.image = Premultiply(decoded);
    stamp_ = stamp;
  }
  return picture_;
}

}  // namespace zentick
