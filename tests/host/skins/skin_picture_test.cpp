// The skin's picture is read once per version of its file: steps of the
// opacity slider read nothing, while a changed, replaced or other file is read
// anew, and a file that cannot be read is tried again each time.
#include "skins/skin_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "windows/clock_fixture.h"

namespace zentick {
namespace {

class SkinPictureTest : public ClockFixture {
 protected:
  const std::string face_png = kSkins + "Face.png";
  const std::string other_png = kSkins + "Other.png";
  // A skin whose file the file system knows, as every real file is.
  void Put(const std::string& path, const std::string& bytes, int width) {
    fs.files[path] = bytes;
    images.Add(path, width, 10);
  }
};

TEST_F(SkinPictureTest, OpacityStepsReadTheSkinOnceAndShowItEveryTime) {
  Put(face_png, "version 1", 40);
  for (int opacity = 255; opacity > 0; opacity -= 5) face.UpdateFace(face_png, opacity);
  EXPECT_EQ(images.decodes[face_png], 1);
  EXPECT_EQ(surface.updates, 51);
  EXPECT_EQ(surface.last.width, 40);
  EXPECT_EQ(surface.last_alpha, 5);
  EXPECT_EQ(face_window.bounds.Width(), 40);
}

TEST_F(SkinPictureTest, AChangedOrOtherFileIsReadAgain) {
  Put(face_png, "version 1", 40);
  Put(other_png, "other", 60);
  struct Step {
    const char* what;
    std::string path;
    std::string new_bytes;  // empty: the file stays as it is
    int width;              // what the picture must then be
    int decodes;            // of that path so far
  };
  const Step steps[] = {
      {"first", face_png, "", 40, 1},
      {"the same again", face_png, "", 40, 1},
      {"rewritten, same size", face_png, "version 2", 41, 2},
      {"another skin", other_png, "", 60, 1},
      {"back to the first", face_png, "", 41, 3},
      {"the same again", face_png, "", 41, 3},
  };
  for (const Step& s : steps) {
    if (!s.new_bytes.empty()) Put(s.path, s.new_bytes, s.width);
    const SkinPicture& picture = pictures.Load(s.path);
    EXPECT_TRUE(picture.ok()) << s.what;
    EXPECT_EQ(picture.image.width, s.width) << s.what;
    EXPECT_EQ(images.decodes[s.path], s.decodes) << s.what;
  }
}

TEST_F(SkinPictureTest, WhatCannotBeReadOrStampedIsTriedAgain) {
  // Known to the reader but not to the file system: no stamp, no keeping.
  images.Add(face_png, 40, 10);
  pictures.Load(face_png);
  pictures.Load(face_png);
  EXPECT_EQ(images.decodes[face_png], 2);

  // A file that exists but does not decode yet, then does.
  fs.files[other_png] = "half written";
  const SkinPicture& failed = pictures.Load(other_png);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error, "Cannot open file \"" + other_png + "\".");
  EXPECT_EQ(failed.image.width, 0);
  images.Add(other_png, 60, 10);
  const SkinPicture& read = pictures.Load(other_png);
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.image.width, 60);
  EXPECT_EQ(images.decodes[other_png], 2);
}

}  // namespace
}  // namespace zentick
