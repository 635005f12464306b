// A skin's picture as the face, the hands window and the settings dialog's
// preview take it: decoded through the port and premultiplied once, then kept
// until another picture is asked for or its file changes, so that a step of
// the opacity slider reads nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/face_surface.h"
#include "platform/file_system.h"
#include "platform/image_decoder.h"

namespace zentick {

struct SkinPicture {
  PremultipliedImage image;  // empty when the file could not be read
  std::string error;         // the reader's message; empty when it was read
  bool ok() const { return error.empty(); }
};

// Straight 0xAARRGGBB pixels to the premultiplied BGRA that layered windows
// take; an image that failed gives an empty one.
PremultipliedImage Premultiply(const DecodedImage& image);

class SkinPictures {
 public:
  SkinPictures(ImageDecoder& decoder, FileSystem& files) : decoder_(decoder), files_(files) {}
  SkinPictures(const SkinPictures&) = delete;
  SkinPictures& operator=(const SkinPictures&) = delete;

  // The picture of the PNG at `path`. It is read again when another path was
  // asked for last, when the file's stamp has changed, and whenever the file
  // has no stamp (a missing file may appear). The reference holds until the
  // next call.
  const SkinPicture& Load(const std::string& path);

 private:
  ImageDecoder& decoder_;
  FileSystem& files_;
  std::string path_;
  std::optional<FileStamp> stamp_;
  SkinPicture picture_;
};

}  // namespace zentick
