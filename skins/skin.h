// The skin package: where a skin's files lie, how its descriptor places and
// colours the hands, and what loading a skin reads.
#pragma once

#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/directory.h"
#include "platform/file_system.h"
#include "platform/types.h"
#include "skins/skin_picture.h"

namespace zentick {

struct HandStyle {
  Color color = 0;
  int radius = 0;
  int width = 0;
  friend bool operator==(const HandStyle&, const HandStyle&) = default;
};

struct SkinLayout {
  int center_x = 0;
  int center_y = 0;
  HandStyle hour;
  HandStyle minute;
  HandStyle second;
  friend bool operator==(const SkinLayout&, const SkinLayout&) = default;
};

// The hands window's clock control, as skins and start-up set it.
class SkinTarget {
 public:
  virtual ~SkinTarget() = default;
  virtual void SetClockSize(int width, int height) = 0;
  virtual void ApplyLayout(const SkinLayout& layout) = 0;
  virtual void SetSecJump(bool jump) = 0;
  // What the clock draws beside the skin's layout (the hands' tails, the
  // centre mark) at the screen's DPI.
  virtual void SetDpi(int dpi) = 0;
};

// The folder of the skins beside the exe: AppDir + "Skins\\".
std::string SkinsFolder(const std::string& app_dir);

// The skins a user can choose: every PNG file of the skins folder, in the
// order the system lists them, but the masters of other skins.
std::vector<std::string> ListSkins(DirectorySearch& folders, const std::string& app_dir);

// "Default.png" -> "Default.ini"; the last dot is kept; no dot gives "ini".
std::string DescriptorName(const std::string& skin_name);

// Every key is applied on every load, so no value survives from another skin.
// The descriptor is read once for all its keys.
SkinLayout ReadSkinLayout(const IniSnapshot& descriptor, int image_width, int image_height);

// A layout of 96-DPI units at `dpi`: the centre, each hand's length and width
// scaled as every design length is (DpiScaled); a width stays at least 1.
SkinLayout ScaleLayout(const SkinLayout& layout, int dpi);

// What a skin gives the hands window when it is loaded.
struct LoadedSkin {
  int width = 0;
  int height = 0;
  std::string descriptor;  // its path, whether or not the file is there
  SkinLayout layout;
};

// Reads the skin `name` of `folder` for a screen of `dpi`: its picture, then
// its descriptor, whose layout is scaled to the picture. A picture that cannot
// be read raises an Error with the reader's message, and nothing else is read.
LoadedSkin ReadSkin(SkinPictures& pictures, FileSystem& files, AnsiCodec& ansi,
                    const std::string& folder, const std::string& name, int dpi = kDesignDpi);

}  // namespace zentick
