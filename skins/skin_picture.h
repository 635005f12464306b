// A skin's picture as the face, the hands window and the settings dialog's
// preview take it: decoded through the port and premultiplied once, then kept
// until another picture is asked for or its file changes, so that a step of
// the opacity slider reads nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/face_surface.h"
#include "platform/file_system.h"
#include "platform/image_decoder.h"
#include "platform/types.h"

namespace zentick {

struct SkinPicture {
  PremultipliedImage image;  // empty when the file could not be read
  Size design;               // the PNG's own size, what its descriptor's numbers are for
  int dpi = kDesignDpi;      // the scale it is shown at: the screen's, or less within the cap
  std::string error;         // the reader's message; empty when it was read
  bool ok() const { return error.empty(); }
};

// Straight 0xAARRGGBB pixels to the premultiplied BGRA that layered windows
// take; an image that failed gives an empty one.
PremultipliedImage Premultiply(const DecodedImage& image);

// A skin's larger masters: "Face.png" -> "Face@1.5x.png" (for 144 DPI) and
// "Face@2x.png" (for 192 DPI), drawn for those scales.
struct SkinMaster {
  int dpi;
  const char* suffix;
};
inline constexpr SkinMaster kSkinMasters[] = {{144, "@1.5x"}, {192, "@2x"}};
std::string MasterPath(const std::string& skin_path, const SkinMaster& master);
// Whether a file name is a master of another skin, not a skin of its own.
bool IsMasterName(const std::string& file_name);

// The size a skin of width x height is shown at on a screen of `dpi`: each
// side scaled as every design length is; when that passes the skin size cap,
// the largest size within it of the same shape, at the DPI that gives it.
struct SkinScale {
  Size size;
  int dpi = kDesignDpi;
};
SkinScale ScaledSkinSize(int width, int height, int dpi);

class SkinPictures {
 public:
  SkinPictures(ImageDecoder& decoder, FileSystem& files) : decoder_(decoder), files_(files) {}
  SkinPictures(const SkinPictures&) = delete;
  SkinPictures& operator=(const SkinPictures&) = delete;

  // The picture of the skin PNG at `path` for a screen of `dpi`: the PNG
  // itself at 96 DPI; elsewhere at ScaledSkinSize, from the master made for
  // that DPI, or the next larger master scaled down, or, when there is none,
  // the largest picture there is scaled up. It is read again when another
  // path or DPI was asked for last, when a file's stamp has changed, and
  // whenever the PNG has no stamp (a missing file may appear). The reference
  // holds until the next call.
  const SkinPicture& Load(const std::string& path, int dpi = kDesignDpi);

 private:
  // The stamps of the PNG and of its masters, as the picture was read.
  using Stamps = std::vector<std::optional<FileStamp>>;
  SkinPicture Read(const std::string& path, int dpi, const Stamps& stamps);

  ImageDecoder& decoder_;
  FileSystem& files_;
  std::string path_;
  int dpi_ = 0;
  Stamps stamps_;
  SkinPicture picture_;
};

}  // namespace zentick
