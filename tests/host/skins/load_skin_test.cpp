// LoadSkin: the descriptor beside the image, its keys and defaults, and what a
// skin that cannot be read leaves in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/spng_decoder.h"
#include "platform/error.h"
#include "skins/skin.h"
#include "test_files.h"
#include "windows/clock_fixture.h"

namespace zentick {
namespace {

// The centre is half the image size in integer division (101x75 gives 50,37); each hand is
// {colour, radius, width}: hour black 26/3, minute black 36/2, second red 50/1.
SkinLayout Defaults(int width, int height) {
  return {width / 2, height / 2, {kClBlack, 26, 3}, {kClBlack, 36, 2}, {kClRed, 50, 1}};
}

// The hands window and its clock control over an in-memory skin folder.
class LoadSkinTest : public ClockFixture {
 protected:
  // The image is always added. A descriptor is written under the name DescriptorName derives only
  // when text is given, so passing nothing leaves the skin without one.
  void AddSkin(const std::string& name, int width, int height,
               std::optional<std::string> descriptor = std::nullopt) {
    images.Add(kSkins + name, width, height);
    if (descriptor) fs.files[kSkins + DescriptorName(name)] = *descriptor;
  }
  // Returns the layout that LoadSkin last handed to the clock control.
  SkinLayout Load(const std::string& name) {
    hands.LoadSkin(name);
    return clock.layout;
  }
};

TEST_F(LoadSkinTest, TheDescriptorIsTheNameUpToItsLastDotPlusIni) {
  struct Case {
    const char* skin;
    const char* descriptor;
    const char* decoy;  // where a wrong rule would look
  };
  // The name is kept up to and including its last dot, then "ini" is appended: a name with no dot
  // keeps nothing and gives just "ini", and a trailing dot gives "Face.ini". Each decoy holds
  // radius 11, so reading it would show as the wrong radius.
  const Case cases[] = {
      {"Default.png", "Default.ini", "Default.png.ini"},
      {"a.b.png", "a.b.ini", "a.ini"},
      {"Face", "ini", "Face.ini"},
      {"Face.", "Face.ini", "Face..ini"},
      {"时钟.png", "时钟.ini", "时钟.png.ini"},
  };
  for (const Case& c : cases) {
    // Clearing the files makes each case see only its own descriptor and decoy.
    fs.files.clear();
    AddSkin(c.skin, 80, 60);
    fs.files[kSkins + c.descriptor] = "[Settings]\r\nHourRadius=77\r\n";
    fs.files[kSkins + c.decoy] = "[Settings]\r\nHourRadius=11\r\n";
    const SkinLayout layout = Load(c.skin);
    ASSERT_NE(hands.SkinFile(), nullptr);
    EXPECT_EQ(hands.SkinFile()->Path(), kSkins + c.descriptor) << c.skin;
    EXPECT_EQ(layout.hour.radius, 77) << c.skin;
  }
  EXPECT_EQ(shared.AppDir, "C:\\Zentick\\");
}

TEST_F(LoadSkinTest, BothWindowsTakeTheImageSizeAndStayWhereTheyAre) {
  // The window starts at 104x19; after loading, it takes the image size of 200x150 and keeps its
  // top-left corner at 10,20.
  hands_window.bounds = {10, 20, 114, 39};
  AddSkin("Default.png", 200, 150);
  hands.LoadSkin("Default.png");
  EXPECT_EQ(hands_window.bounds, (Rect{10, 20, 210, 170}));
  EXPECT_EQ(clock.size, (Size{200, 150}));
  EXPECT_EQ(clock.layout, Defaults(200, 150));
}

TEST_F(LoadSkinTest, SixtyTwoStandsForTheMiddleOfTheImage) {
  struct Case {
    int width, height;
    std::optional<std::string> descriptor;
    Point centre;
  };
  // A centre of 62, whether written in decimal or hex, means half the image: 200x150 gives 100,75.
  // Other values, negative ones included, are kept as written. At 124x125 the half happens to be
  // 62 on both axes. An empty or non-numeric value falls back to the default, which is also the
  // middle.
  const Case cases[] = {
      {200, 150, "[Settings]\r\nCenterX=62\r\nCenterY=62\r\n", {100, 75}},
      {200, 150, "[Settings]\r\nCenterX=61\r\nCenterY=74\r\n", {61, 74}},
      {200, 150, "[Settings]\r\nCenterX=0x3E\r\nCenterY=$3e\r\n", {100, 75}},
      {200, 150, "[Settings]\r\nCenterX=-5\r\nCenterY=300\r\n", {-5, 300}},  // as written
      {124, 125, "[Settings]\r\nCenterX=62\r\nCenterY=62\r\n", {62, 62}},
      {101, 75, std::nullopt, {50, 37}},
      {101, 75, "[Settings]\r\nCenterX=\r\nCenterY=half\r\n", {50, 37}},
  };
  for (const Case& c : cases) {
    fs.files.clear();
    AddSkin("Face.png", c.width, c.height, c.descriptor);
    const SkinLayout layout = Load("Face.png");
    EXPECT_EQ((Point{layout.center_x, layout.center_y}), c.centre)
        << c.width << "x" << c.height << " " << c.descriptor.value_or("(no descriptor)");
  }
}

TEST_F(LoadSkinTest, ColoursAreDecimalOrHexadecimalIntegersAndNothingElse) {
  struct Case {
    const char* text;
    Color expected;
  };
  // SecondColor defaults to red. -1 comes through as its 32-bit pattern 0xFFFFFFFF, not as the
  // default.
  const Case cases[] = {
      {"0x00FF00", 65280},      // hexadecimal after 0x
      {"$00FF00", 65280},       // or $
      {"0X00ff00", 65280},      // either case
      {"65280", 65280},         // decimal
      {"+65280", 65280},        // with a sign
      {"green", kClRed},        // a word: the default
      {"", kClRed},             // nothing: the default
      {"65280abc", kClRed},     // trailing characters: the default
      {"0x100000000", kClRed},  // more than 32 bits: the default
      {"-1", 0xFFFFFFFFu},      // passed on unchanged
  };
  for (const Case& c : cases) {
    // The same skin name is used each round, so each descriptor replaces the one before.
    AddSkin("Face.png", 100, 100, std::string("[Settings]\r\nSecondColor=") + c.text + "\r\n");
    EXPECT_EQ(Load("Face.png").second.color, c.expected) << "SecondColor=" << c.text;
  }
}

TEST_F(LoadSkinTest, OnlyTheSettingsSectionCounts) {
  // The same keys under any other section are ignored, so the result is exactly the defaults.
  AddSkin("Face.png", 120, 90,
          "[Layout]\r\nCenterX=10\r\nCenterY=10\r\nHourColor=1\r\nHourRadius=99\r\n"
          "SecondWidth=9\r\n");
  EXPECT_EQ(Load("Face.png"), Defaults(120, 90));
}

TEST_F(LoadSkinTest, CommentLinesAreIgnored) {
  // A line whose first non-blank character is a semicolon is skipped, even one that looks like a
  // section header.
  AddSkin("Face.png", 120, 90,
          "; a skin for the tests\r\n[Settings]\r\n;HourRadius=99\r\n; [Layout]\r\n"
          "MinuteRadius=40\r\n  ;CenterX=10\r\n");
  SkinLayout expected = Defaults(120, 90);
  expected.minute.radius = 40;
  EXPECT_EQ(Load("Face.png"), expected);
}

TEST_F(LoadSkinTest, EveryKeyIsAppliedSoNothingSurvivesFromTheSkinBefore) {
  AddSkin("Full.png", 160, 160,
          "[Settings]\r\nCenterX=70\r\nCenterY=71\r\nHourColor=1\r\nHourRadius=2\r\n"
          "HourWidth=3\r\nMinuteColor=4\r\nMinuteRadius=5\r\nMinuteWidth=6\r\n"
          "SecondColor=7\r\nSecondRadius=8\r\nSecondWidth=9\r\n");
  // Hour.png sets only HourColor, so loading it right after Full.png shows whether the other ten
  // keys are reset to their defaults or carried over.
  AddSkin("Hour.png", 140, 100, "[Settings]\r\nHourColor=0x123456\r\n");
  EXPECT_EQ(Load("Full.png"), (SkinLayout{70, 71, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));

  SkinLayout expected = Defaults(140, 100);
  expected.hour.color = 0x123456;
  EXPECT_EQ(Load("Hour.png"), expected);
  EXPECT_EQ(hands.SkinFile()->Path(), kSkins + "Hour.ini");
}

TEST_F(LoadSkinTest, TheDescriptorIsReadOnceForAllItsKeys) {
  AddSkin("Face.png", 100, 100, "[Settings]\r\nHourRadius=20\r\nSecondWidth=4\r\n");
  const SkinLayout layout = Load("Face.png");
  EXPECT_EQ(layout.hour.radius, 20);
  EXPECT_EQ(layout.second.width, 4);
  // The fake file system counts reads per path; a count of one means every key comes from a single
  // read.
  EXPECT_EQ(fs.reads[kSkins + "Face.ini"], 1);
}

TEST_F(LoadSkinTest, ADescriptorBeyondTheCapGivesTheDefaults) {
  const std::string keys = "[Settings]\r\nHourRadius=20\r\n";
  // The newline padding brings the file to exactly kMaxReadAllBytes, which is still read. One byte
  // more and the whole descriptor is dropped, giving defaults and no error.
  AddSkin("Face.png", 100, 80, keys + std::string(kMaxReadAllBytes - keys.size(), '\n'));
  EXPECT_EQ(Load("Face.png").hour.radius, 20);
  AddSkin("Face.png", 100, 80, keys + std::string(kMaxReadAllBytes - keys.size() + 1, '\n'));
  EXPECT_EQ(Load("Face.png"), Defaults(100, 80));
}

TEST_F(LoadSkinTest, CentresAtTheEndsOfIntArePassedOnUnchanged) {
  AddSkin("Face.png", 1, 1, "[Settings]\r\nCenterX=2147483647\r\nCenterY=-2147483648\r\n");
  const SkinLayout layout = Load("Face.png");
  EXPECT_EQ(layout.center_x, 2147483647);
  // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(layout.center_y, -2147483647 - 1);
}

TEST_F(LoadSkinTest, AMissingImageRaisesTheReadersErrorAndChangesNothing) {
  AddSkin("Default.png", 200, 150, "[Settings]\r\nCenterX=30\r\nHourRadius=44\r\n");
  AddSkin("Missing.png", 50, 50, "[Settings]\r\nHourRadius=5\r\n");
  // Removing only the image leaves a readable descriptor behind, so any change to the layout would
  // show it had been applied.
  images.images.erase(kSkins + "Missing.png");  // the descriptor is there, the image is not
  hands.LoadSkin("Default.png");
  const Rect bounds = hands_window.bounds;
  const SkinLayout layout = clock.layout;
  // The state captured here, the SettingsFile pointer included, must come through the failed load
  // unchanged.
  const SettingsFile* skin_file = hands.SkinFile();

  try {
    hands.LoadSkin("Missing.png");
    FAIL() << "no error";
  } catch (const Error& e) {
    // The error text must be exactly the message the image reader gives for that path.
    EXPECT_EQ(std::string(e.what()), images.DecodePng(kSkins + "Missing.png").error);
  }
  EXPECT_EQ(hands_window.bounds, bounds);
  EXPECT_EQ(clock.size, (Size{200, 150}));
  EXPECT_EQ(clock.layout, layout);
  EXPECT_EQ(hands.SkinFile(), skin_file);
  EXPECT_EQ(hands.SkinFile()->Path(), kSkins + "Default.ini");
  EXPECT_TRUE(report.messages.empty());  // reporting is the caller's
}

// Width and height straight from the IHDR bytes, independent of any decoder.
Size PngHeaderSize(const std::string& bytes) {
  // A PNG has an 8-byte signature and a 4-byte chunk length, then "IHDR" at offset 12, with the
  // width at 16 and the height at 20, both big-endian. Anything shorter or different gives a zero
  // size, which the later ASSERT_GT rejects.
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return {};
  auto be32 = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

// Every PNG in the shipped Skins folder, sorted: the skins and their masters.
std::vector<std::string> ShippedPngs() {
  // Directory order is unspecified, so the names are sorted to make the list, and the comparison
  // at the end of the masters test, deterministic.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_files::kSkinDir)) {
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "Name@1.5x.png" and "Name@2x.png" are a skin's larger masters for 144 and 192 DPI, not
// skins of their own.
bool IsMaster(const std::string& name) { return name.find('@') != std::string::npos; }

TEST(ShippedSkins, EachLoadsThroughThePngReaderWithItsSizeAndHandsInside) {
  namespace fs = std::filesystem;
  std::vector<std::string> names = ShippedPngs();
  // Masters are dropped here: only the skins themselves are loaded.
  std::erase_if(names, IsMaster);
  ASSERT_NE(std::find(names.begin(), names.end(), "Default.png"), names.end());
  ASSERT_NE(std::find(names.begin(), names.end(), "Large.png"), names.end());

  // The program's folder is the source tree, whose Skins folder is shipped.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A fresh set of fakes for each skin, so nothing carries over from the skin before.
    fakes::FakeDesktop desktop;
    fakes::MemoryFileSystem files;
    fakes::Latin1Codec ansi;
    host::SpngImageDecoder images;
    fakes::RecordingErrorReport report;
    fakes::FakeHotKeys hot_keys{desktop};
    fakes::FakeClockControl clock{desktop};
    fakes::FakeTray tray{desktop};
    fakes::FakeWindow window{desktop, "hands", {0, 0, 104, 19}};
    SettingsFile settings(files, ansi, testing_files::kSourceDir + "\\Zentick.ini");
    // The program folder is the source tree, so LoadSkin looks for skins under kSourceDir\Skins in
    // the in-memory files.
    Shared shared(testing_files::kSourceDir + "\\", settings);
    SkinPictures pictures(images, files);
    fakes::FakeTimer time_baoshi, timer1;
    fakes::FakeClock wall_clock;
    fakes::RecordingSoundPlayer sound;
    fakes::FakeForeground foreground;
    voice::Announcer voice{{sound, time_baoshi, timer1, wall_clock, foreground, files},
                           {shared.AppDir, shared.VoicePrefix, shared.AnnounceEvery,
                            shared.LastMinute, shared.Announce}};
    HandsWindow hands{
        shared, {window, desktop, hot_keys, report, files, ansi, pictures, clock, tray, voice}};
    const std::string descriptor = testing_files::kSkinDir + DescriptorName(name);
    if (fs::exists(descriptor)) {
      // The shipped descriptor, if any, is copied to the path LoadSkin reads. The image itself is
      // decoded from disk by the real reader.
      files.files[testing_files::kSourceDir + "\\Skins\\" + DescriptorName(name)] =
          testing_files::ReadFile(descriptor);
    }

    ASSERT_NO_THROW(hands.LoadSkin(name));
    // The expected size comes straight from the header bytes, not from the decoder under test.
    const Size size = PngHeaderSize(testing_files::ReadFile(testing_files::kSkinDir + name));
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(clock.size, size);
    EXPECT_EQ((Size{window.bounds.Width(), window.bounds.Height()}), size);

    // No hand, pen width included, reaches past the edge of its face.
    const SkinLayout& l = clock.layout;
    for (const HandStyle& hand : {l.hour, l.minute, l.second}) {
      // Half the pen width is rounded up: radius 50 with width 3 reaches 52. The far edge uses
      // less-than because the last pixel index is size - 1.
      const int reach = hand.radius + (hand.width + 1) / 2;
      EXPECT_GE(l.center_x - reach, 0);
      EXPECT_LT(l.center_x + reach, size.width);
      EXPECT_GE(l.center_y - reach, 0);
      EXPECT_LT(l.center_y + reach, size.height);
    }
  }
}

// Where a picture's ink lies: the alpha-weighted mean of its pixel centres, and how many
// opaque pixels its alpha adds up to.
struct Ink {
  double x = 0, y = 0, area = 0;
};

// Pixel centres sit at index + 0.5, so multiplying a centroid by the scale lands on the same point
// in a scaled image. A fully transparent image gives a zero Ink.
Ink InkOf(const DecodedImage& image) {
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double a = image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
      sum += a;
    }
  }
  return sum > 0 ? Ink{sx / sum, sy / sum, sum / 255} : Ink{};
}

TEST(ShippedSkins, EachHasMastersAtOneAndAHalfAndTwiceItsSizeDrawnAlike) {
  struct Scale {
    const char* suffix;  // after the skin's name, instead of ".png"
    int num, den;
  };
  // 1.5 and 2 are kept as num/den so the expected sizes can be computed in integers.
  const Scale scales[] = {{"@1.5x.png", 3, 2}, {"@2x.png", 2, 1}};
  host::SpngImageDecoder decoder;
  std::vector<std::string> masters, expected;
  // ShippedPngs is sorted, so the masters list is too, as the equality with the sorted wanted list
  // at the end requires.
  for (const std::string& name : ShippedPngs()) {
    (IsMaster(name) ? masters : expected).push_back(name);
  }
  ASSERT_FALSE(expected.empty());

  // Every master stands beside its skin and that skin's descriptor, which serves both.
  for (const std::string& master : masters) {
    const std::size_t at = master.rfind('@');
    const std::string skin = master.substr(0, at) + ".png";
    const auto scale = std::find_if(std::begin(scales), std::end(scales), [&](const Scale& s) {
      return master.compare(at, std::string::npos, s.suffix) == 0;
    });
    EXPECT_NE(scale, std::end(scales)) << master << " is no master of 1.5 or 2 times";
    EXPECT_TRUE(std::filesystem::exists(testing_files::kSkinDir + skin)) << master;
    EXPECT_TRUE(std::filesystem::exists(testing_files::kSkinDir + DescriptorName(skin))) << master;
  }

  // Every shipped skin has both, each that skin drawn again at its scale: the size the
  // program expects, rounded half away from zero, and the ink where the scale puts it.
  std::vector<std::string> wanted;
  for (const std::string& skin : expected) {
    const DecodedImage small = decoder.DecodePng(testing_files::kSkinDir + skin);
    ASSERT_TRUE(small.ok()) << skin << ": " << small.error;
    const Ink ink = InkOf(small);
    for (const Scale& scale : scales) {
      // Dropping the 4 characters of ".png" leaves the name the suffix attaches to.
      const std::string master = skin.substr(0, skin.size() - 4) + scale.suffix;
      wanted.push_back(master);
      SCOPED_TRACE(master);
      const DecodedImage big = decoder.DecodePng(testing_files::kSkinDir + master);
      ASSERT_TRUE(big.ok()) << big.error;
      // (2 * w * num + den) / (2 * den) rounds w * num / den to the nearest, halves up: 101 at 1.5
      // gives 608 / 4 = 152 for 151.5.
      EXPECT_EQ(big.width, (2 * small.width * scale.num + scale.den) / (2 * scale.den));
      EXPECT_EQ(big.height, (2 * small.height * scale.num + scale.den) / (2 * scale.den));
      const double s = static_cast<double>(scale.num) / scale.den;
      const Ink drawn = InkOf(big);
      // A master stretched to its rounded size, or shifted, is more than a tenth of a pixel out.
      EXPECT_NEAR(drawn.x, ink.x * s, 0.1);
      EXPECT_NEAR(drawn.y, ink.y * s, 0.1);
      // Ink area grows with the square of the scale; a drift of more than 1.5% fails.
      EXPECT_NEAR(drawn.area / (ink.area * s * s), 1.0, 0.015);
    }
  }
  std::sort(wanted.begin(), wanted.end());
  // Each wanted master was already decoded above, so this equality fails only when a master exists
  // that no skin asks for.
  EXPECT_EQ(masters, wanted);
}

}  // namespace
}  // namespace zentick
