#include "skins/skin.h"

#include <algorithm>

#include "platform/error.h"

namespace zentick {
namespace {

constexpr std::string_view kSection = "Settings";
// 62 stands for "half the image", whether read or defaulted.
constexpr int kCentreMark = 62;

HandStyle ReadHand(const IniSnapshot& f, const std::string& prefix, HandStyle defaults) {
  HandStyle h;
  h.color = static_cast<Color>(
      f.ReadInteger(kSection, prefix + "Color", static_cast<int>(defaults.color)));
  h.radius = f.ReadInteger(kSection, prefix + "Radius", defaults.radius);
  h.width = f.ReadInteger(kSection, prefix + "Width", defaults.width);
  return h;
}

}  // namespace

std::string SkinsFolder(const std::string& app_dir) { return app_dir + "Skins\\"; }

std::vector<std::string> ListSkins(DirectorySearch& folders, const std::string& app_dir) {
  std::vector<std::string> skins;
  for (const DirectoryEntry& entry : folders.Find(SkinsFolder(app_dir) + "*.png")) {
    // A skin's larger masters are its own, not skins of their own.
    if (entry.name == "." || entry.name == ".." || entry.is_directory || IsMasterName(entry.name)) {
      continue;
    }
    skins.push_back(entry.name);
  }
  return skins;
}

std::string DescriptorName(const std::string& skin_name) {
  const std::size_t dot = skin_name.rfind('.');
  return (dot == std::string::npos ? std::string() : skin_name.substr(0, dot + 1)) + "ini";
}

SkinLayout ReadSkinLayout(const IniSnapshot& descriptor, int image_width, int image_height) {
  SkinLayout s;
  const int cx = descriptor.ReadInteger(kSection, "CenterX", kCentreMark);
  s.center_x = cx == kCentreMark ? image_width / 2 : cx;
  const int cy = descriptor.ReadInteger(kSection, "CenterY", kCentreMark);
  s.center_y = cy == kCentreMark ? image_height / 2 : cy;
  s.hour = ReadHand(descriptor, "Hour", {kClBlack, 26, 3});
  s.minute = ReadHand(descriptor, "Minute", {kClBlack, 36, 2});
  s.second = ReadHand(descriptor, "Second", {kClRed, 50, 1});
  return s;
}

SkinLayout ScaleLayout(const SkinLayout& layout, int dpi) {
  SkinLayout s = layout;
  s.center_x = DpiScaled(layout.center_x, dpi);
  s.center_y = DpiScaled(layout.center_y, dpi);
  for (HandStyle* hand : {&s.hour, &s.minute, &s.second}) {
    // A hand drawn at all stays at least a pixel wide; 0 and below draw as 1 anyway.
    const bool drawn = hand->width > 0;
    hand->radius = DpiScaled(hand->radius, dpi);
    hand->width = drawn ? std::max(1, DpiScaled(hand->width, dpi)) : hand->width;
  }
  return s;
}

LoadedSkin ReadSkin(SkinPictures& pictures, FileSystem& files, AnsiCodec& ansi,
                    const std::string& folder, const std::string& name, int dpi) {
  const SkinPicture& picture = pictures.Load(folder + name, dpi);
  if (!picture.ok()) throw Error(picture.error);
  LoadedSkin skin{picture.image.width, picture.image.height, folder + DescriptorName(name), {}};
  const SettingsFile descriptor(files, ansi, skin.descriptor);
  // The descriptor's numbers are for the PNG at 96 DPI; a picture brought
  // within the size cap is scaled less than the screen, and so is its layout.
  skin.layout = ScaleLayout(
      ReadSkinLayout(descriptor.Snapshot(), picture.design.width, picture.design.height),
      picture.dpi);
  return skin;
}

}  // namespace zentick
