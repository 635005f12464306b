/*
 * Exercises how extra clocks live as [Clock<n>] sections in the same settings file as the main
 * clock: how they are read, numbered, checked at start-up, added, relabelled and removed. Every
 * test edits the file's text directly through File() and works against an in-memory file system
 * and a fixed set of three known zones. It then reads the clocks back, either through a snapshot
 * of SettingsFile or through the start-up path that also checks zones and skins. Writes must go
 * through a single whole-file replacement and leave the main clock's bytes as they were. Reading
 * alone must change neither the file nor the replacement count.
 */
#include "zones/clock_sections.h"

#include <gtest/gtest.h>

#include <set>

#include "fakes/fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

// Every report the tests expect begins with "Zentick.ini", the file-name part of this path.
const std::string kPath = "C:\\Zentick\\Zentick.ini";
const std::string kAppDir = "C:\\Zentick\\";
// A fixed instant passed to ZoneClocksToOpen; KnownZones hands it back unchanged, so only whether
// a zone key is known matters.
const DateTime kUtc{2026, 12, 13, 9, 0, 0, 0};
// The main clock's sections as a user's file holds them; no test may change a
// byte of them.
const std::string kMain =
    "; my clock\r\n[MainForm]\r\nLeft=120\r\nTop=80\r\n\r\n[Options]\r\nBmpFilename=Ring.png\r\n"
    "AlphaBlendValue=200\r\nStayOnTop=1\r\nLabel=main\r\n";

// The zones the system knows: a set of keys.
class KnownZones : public TimeZones {
 public:
  // Each known key serves as both fields of its TimeZoneName.
  std::vector<TimeZoneName> List() override {
    std::vector<TimeZoneName> names;
    for (const std::string& k : keys) names.push_back({k, k});
    return names;
  }
  // An unknown key gives nullopt, which the start-up path turns into a "not known to this system"
  // report; a known key echoes the UTC time.
  std::optional<DateTime> LocalTime(const std::string& key, const DateTime& utc) override {
    if (keys.count(key) == 0) return std::nullopt;
    return utc;
  }
  // Any key outside these three, such as "Foo" in the tests, is unknown.
  std::set<std::string> keys{"Tokyo Standard Time", "Pacific Standard Time", "UTC"};
};

// Only number and zone are set, and every other field keeps its default; AddZoneClock picks its
// own number, so tests pass 0 and set the returned number before comparing.
ZoneClockSettings Clock(int number, std::string zone) {
  ZoneClockSettings c;
  c.number = number;
  c.zone = std::move(zone);
  return c;
}

// "[Clock<n>]\r\nZone=<zone>\r\n" for each.
std::string Sections(std::initializer_list<std::pair<int, std::string>> clocks) {
  std::string out;
  for (const auto& [n, zone] : clocks) {
    out += "[Clock" + std::to_string(n) + "]\r\nZone=" + zone + "\r\n";
  }
  return out;
}

// Every test starts from the main clock's text and two present skins.
class ClockSectionsTest : public ::testing::Test {
 protected:
  ClockSectionsTest() {
    fs.files[kPath] = kMain;
    // Default.png must exist because a clock with no Skin key reads back with that skin.
    fs.files[kAppDir + "Skins\\Default.png"] = "png";
    fs.files[kAppDir + "Skins\\Ring.png"] = "png";
  }
  // Returns a reference, so tests can rewrite or append to the file between calls; each Read takes
  // a fresh snapshot and so sees those edits.
  std::string& File() { return fs.files[kPath]; }
  ZoneClockSections Read() const { return ReadZoneClockSections(ini.Snapshot()); }
  // Unlike Read, this also drops clocks whose zone is unknown or whose skin file is absent under
  // kAppDir.
  ZoneClockStart Start() {
    return ZoneClocksToOpen(Read(), zones, kUtc, SkinFileExists(fs, kAppDir));
  }
  std::vector<int> Numbers(const std::vector<ZoneClockSettings>& clocks) {
    std::vector<int> out;
    for (const auto& c : clocks) out.push_back(c.number);
    return out;
  }
  void ExpectMainClockUnchanged() {
    // Added sections go after the main clock's text, so the file must still begin with exactly
    // kMain; the parsed reads below also check that its values decode unchanged.
    EXPECT_EQ(File().substr(0, kMain.size()), kMain);
    EXPECT_EQ(ini.Read(keys::kLeft), 120);
    EXPECT_EQ(ini.Read(keys::kBmpFilename), "Ring.png");
    EXPECT_EQ(ini.Read(keys::kAlphaBlendValue), 200);
  }

  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  SettingsFile ini{fs, ansi, kPath};
  KnownZones zones;
};

TEST_F(ClockSectionsTest, AnAddedClockIsWrittenWholeAndReadsBackKeyForKey) {
  ZoneClockSettings tokyo = Clock(0, "Tokyo Standard Time");
  tokyo.label = "Tokyo office";
  tokyo.show_label = false;
  tokyo.skin = "Ring.png";
  tokyo.left = -1200;
  tokyo.top = 40;
  tokyo.alpha_blend_value = 180;
  tokyo.second_jump = false;
  tokyo.stay_on_top = true;
  tokyo.embedded_desktop = true;
  tokyo.enable_mouse = false;
  // The lowest free number is 2, because Clock0 and Clock1 are never clock sections.
  ASSERT_EQ(AddZoneClock(ini, tokyo), 2);
  // One replacement means the whole section was written in a single step.
  EXPECT_EQ(fs.replacements, 1);  // whole or not at all
  // The keys are written in this fixed order, with booleans as 0 or 1 and negative positions kept
  // as they are.
  EXPECT_EQ(File(), kMain +
                        "[Clock2]\r\nZone=Tokyo Standard Time\r\nLabel=Tokyo office\r\n"
                        "ShowLabel=0\r\nSkin=Ring.png\r\nLeft=-1200\r\nTop=40\r\n"
                        "AlphaBlendValue=180\r\nSecondJump=0\r\nStayOnTop=1\r\n"
                        "EmbeddedDesktop=1\r\nEnableMouse=0\r\n");
  // Its read-back must equal a clock with only number and zone set, so every default survives the
  // round trip.
  ZoneClockSettings pacific = Clock(0, "Pacific Standard Time");  // every default
  ASSERT_EQ(AddZoneClock(ini, pacific), 3);

  tokyo.number = 2;
  pacific.number = 3;
  const ZoneClockStart start = Start();
  EXPECT_EQ(start.open, (std::vector<ZoneClockSettings>{tokyo, pacific}));
  EXPECT_TRUE(start.reports.empty());
  ExpectMainClockUnchanged();
}

// A missing or unparseable key takes the fixed default, while a parseable value is kept even far
// outside a sensible range.
TEST_F(ClockSectionsTest, MissingKeysTakeTheMainClocksDefaultsAndNumbersAreKeptAsStored) {
  File() +=
      "[Clock2]\r\nZone=UTC\r\n[Clock3]\r\nZone=UTC\r\nLeft=-40000\r\nTop=99999\r\n"
      "AlphaBlendValue=0\r\nShowLabel=x\r\n[Clock4]\r\nZone=UTC\r\nAlphaBlendValue=300\r\n"
      "Left=12px\r\n";
  const ZoneClockSections read = Read();
  ASSERT_EQ(read.clocks.size(), 3u);
  const ZoneClockSettings& plain = read.clocks[0];
  EXPECT_EQ(plain.label, "");
  EXPECT_TRUE(plain.show_label);
  EXPECT_EQ(plain.skin, "Default.png");
  // The default Left is 200, not the main clock's stored Left of 120.
  EXPECT_EQ(plain.left, 200);
  EXPECT_EQ(plain.top, 200);
  EXPECT_EQ(plain.alpha_blend_value, 255);
  EXPECT_TRUE(plain.second_jump);
  EXPECT_FALSE(plain.stay_on_top);
  EXPECT_FALSE(plain.embedded_desktop);
  EXPECT_TRUE(plain.enable_mouse);
  EXPECT_EQ(read.clocks[1].left, -40000);
  EXPECT_EQ(read.clocks[1].top, 99999);
  // Alpha values of 0 and 300 are kept as stored, with no clamping to 1–255.
  EXPECT_EQ(read.clocks[1].alpha_blend_value, 0);
  EXPECT_TRUE(read.clocks[1].show_label);
  EXPECT_EQ(read.clocks[2].alpha_blend_value, 300);
  // "12px" is not a whole number, so Left falls back to 200.
  EXPECT_EQ(read.clocks[2].left, 200);
}

TEST_F(ClockSectionsTest, WhichSectionsAreClocksAndTheirOrder) {
  // This file shows which names count as clocks: matching ignores case and spaces inside the
  // brackets, so [clock4] and [ CLOCK5 ] are clocks. Numbers must be plain decimal, at least 2,
  // with no leading zero, sign, space, suffix or full-width digit. Opened clocks come in ascending
  // number order, not file order.
  File() += Sections({{10, "UTC"}, {3, "UTC"}}) +
            "[clock4]\r\nZone=UTC\r\n[ CLOCK5 ]\r\nZone=UTC\r\n[Clock2]\r\nZone=UTC\r\n";
  for (const char* other : {"Clock1", "Clock0", "Clock02", "Clock+6", "Clock-6", "Clock 6",
                            "Clock6a", "Clocks6", "Clock", "XClock6", "Clock６"}) {
    File() += std::string("[") + other + "]\r\nZone=UTC\r\n";
  }
  // Reading and checking must leave the file as it is.
  const std::string before = File();
  const ZoneClockStart start = Start();
  EXPECT_EQ(Numbers(start.open), (std::vector<int>{2, 3, 4, 5, 10}));
  EXPECT_TRUE(start.reports.empty());  // other sections are no clocks: nothing to say
  EXPECT_EQ(File(), before);
}

TEST_F(ClockSectionsTest, ASectionWithoutAUsableZoneIsSkippedReportedAndKept) {
  // Dropping one character with substr(4) leaves 63 characters, 126 UTF-16 units, which fits; 64
  // make 128 and exceed the 127 limit, so length is counted in UTF-16 units.
  const std::string emoji_64 = [] {
    std::string s;
    for (int i = 0; i < 64; ++i) s += "\xF0\x9F\x98\x80";  // 64 characters, 128 UTF-16 units
    return s;
  }();
  struct Case {
    std::string zone_line;
    std::string problem;  // empty: usable
  } const cases[] = {
      {"Label=no zone", "no time zone is given"},
      {"Zone=", "no time zone is given"},
      {"Zone=  \"\"  ", "no time zone is given"},
      {"Zone=" + std::string(128, 'x'), "the time zone is longer than 127 characters"},
      {"Zone=" + emoji_64, "the time zone is longer than 127 characters"},
      {"Zone=Tokyo\\Standard Time", "the time zone holds a backslash or a control character"},
      {"Zone=Tokyo\x01Time", "the time zone holds a backslash or a control character"},
      {"Zone=Tokyo\xC2\x85Time", "the time zone holds a backslash or a control character"},
      {"Zone=Tokyo\x7FTime", "the time zone holds a backslash or a control character"},
      {"Zone=" + std::string(127, 'x'), ""},
      {"Zone=" + emoji_64.substr(4), ""},
  };
  // In the third case, surrounding spaces and quotes are stripped, which leaves an empty zone.
  for (const Case& c : cases) {
    // The tested line sits in Clock3 between two good clocks, so a skipped section must not
    // disturb its neighbours.
    File() = kMain + "[Clock2]\r\nZone=UTC\r\n[Clock3]\r\n" + c.zone_line + "\r\nLeft=5\r\n" +
             Sections({{4, "UTC"}});
    const std::string before = File();
    const ZoneClockSections read = Read();
    if (c.problem.empty()) {
      EXPECT_EQ(Numbers(read.clocks), (std::vector<int>{2, 3, 4})) << c.zone_line;
      EXPECT_TRUE(read.reports.empty()) << c.zone_line;
      continue;
    }
    // The faulty section is left out and named in exactly one report.
    EXPECT_EQ(Numbers(read.clocks), (std::vector<int>{2, 4})) << c.zone_line;
    ASSERT_EQ(read.reports.size(), 1u) << c.zone_line;
    EXPECT_EQ(read.reports[0].message,
              "Zentick.ini [Clock3]: " + c.problem + "; that clock is not opened.");
    // The faulty section stays in the file, and nothing is rewritten.
    EXPECT_EQ(File(), before);
    EXPECT_EQ(fs.replacements, 0);
  }
}

// An empty Skin= counts as a missing skin named "", not as the default.
TEST_F(ClockSectionsTest, AnUnknownZoneOrAMissingSkinOpensNothingForThatClock) {
  File() +=
      "[Clock2]\r\nZone=Foo\r\n[Clock3]\r\nZone=UTC\r\nSkin=X.png\r\n"
      "[Clock4]\r\nZone=UTC\r\nSkin=Ring.png\r\n[Clock5]\r\nZone=UTC\r\nSkin=\r\n"
      "[Clock6]\r\nZone=UTC\r\nSkin=a\x01" +
      std::string(70, 'b') + "\r\n";
  const std::string before = File();
  const ZoneClockStart start = Start();
  // Only Clock4 opens, because Ring.png is one of the seeded skins.
  EXPECT_EQ(Numbers(start.open), (std::vector<int>{4}));
  EXPECT_EQ(start.reports,
            (std::vector<std::string>{
                "Zentick.ini [Clock2]: the time zone \"Foo\" is not known to this system; that "
                "clock is not opened.",
                "Zentick.ini [Clock3]: the skin \"X.png\" is missing; that clock is not opened.",
                "Zentick.ini [Clock5]: the skin \"\" is missing; that clock is not opened.",
                "Zentick.ini [Clock6]: the skin \"a?" + std::string(62, 'b') +
                    "…\" is missing; that clock is not opened."}));
  EXPECT_EQ(File(), before);
}

TEST_F(ClockSectionsTest, TwelveClocksOpenAndTheRestAreReported) {
  // Clock2 to Clock15 make 14 sections; Clock5 has no zone, so it neither opens nor counts toward
  // the cap of 12. Clocks 2–4 and 6–14 open, and Clock15 is refused.
  for (int n = 2; n <= 15; ++n) {
    File() += "[Clock" + std::to_string(n) + "]\r\nZone=" + (n == 5 ? "" : "UTC") + "\r\n";
  }
  const std::string before = File();
  const ZoneClockStart start = Start();
  EXPECT_EQ(Numbers(start.open), (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(start.reports,
            (std::vector<std::string>{
                "Zentick.ini [Clock5]: no time zone is given; that clock is not opened.",
                "Zentick.ini [Clock15]: 12 extra clocks come before it, the most there may be; "
                "that clock is not opened."}));
  // With this file, no number is offered, and AddZoneClock writes nothing.
  EXPECT_EQ(FreeZoneClockNumber(ini.Snapshot()), std::nullopt);
  EXPECT_EQ(AddZoneClock(ini, Clock(0, "UTC")), std::nullopt);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(fs.replacements, 0);
}

// [clock3] repeats [Clock3] apart from case, so the first copy, with label "first", wins; a number
// too large to hold is reported rather than wrapped.
TEST_F(ClockSectionsTest, ARepeatedSectionIsReadOnceAndReportsAreBounded) {
  File() +=
      "[Clock3]\r\nZone=UTC\r\nLabel=first\r\n[CLOCK2]\r\nZone=UTC\r\n"
      "[clock3]\r\nZone=Tokyo Standard Time\r\n[Clock12345678901]\r\nZone=UTC\r\n";
  ZoneClockStart start = Start();
  ASSERT_EQ(Numbers(start.open), (std::vector<int>{2, 3}));
  EXPECT_EQ(start.open[1].label, "first");
  EXPECT_EQ(start.reports,
            (std::vector<std::string>{"Zentick.ini [Clock3]: a section of that name comes "
                                      "before it in the file; only the first is read.",
                                      "Zentick.ini [Clock12345678901]: its number is too large "
                                      "for a clock; that clock is not opened."}));

  // Here 101 sections fail (Clock3 and Clock100 to Clock199); past the individual reports, the
  // rest are folded into one closing count.
  File() = kMain + Sections({{3, "Foo"}});
  for (int n = 100; n < 200; ++n) File() += "[Clock" + std::to_string(n) + "]\r\n";
  start = Start();
  ASSERT_EQ(start.reports.size(), kMaxZoneClockReports + 2);
  EXPECT_EQ(start.reports.front(),
            "Zentick.ini [Clock3]: the time zone \"Foo\" is not known to this system; that clock "
            "is not opened.");
  EXPECT_EQ(start.reports[1],
            "Zentick.ini [Clock100]: no time zone is given; that clock is not "
            "opened.");
  EXPECT_EQ(start.reports.back(),
            "Zentick.ini: 84 more sections of extra clocks are not opened either.");
}

// The free number is the lowest one from 2 up that no clock-named section holds, even a malformed
// one or one with an unknown zone. In the last case 2, 3 and 5 are taken, which gives 4.
TEST_F(ClockSectionsTest, TheLowestNumberNoSectionTakes) {
  struct Case {
    std::string sections;
    int expected;
  } const cases[] = {
      {"", 2},
      {Sections({{2, "UTC"}}), 3},
      {"[Clock2]\r\nZone=\r\n", 3},  // malformed, kept: still its number
      {"[clock2]\r\n", 3},
      {"[Clock02]\r\n[Clock1]\r\n[Clock2x]\r\n", 2},
      {Sections({{3, "UTC"}, {2, "Foo"}, {5, "UTC"}}), 4},
  };
  for (const Case& c : cases) {
    File() = kMain + c.sections;
    EXPECT_EQ(FreeZoneClockNumber(ini.Snapshot()), c.expected) << c.sections;
    EXPECT_EQ(AddZoneClock(ini, Clock(0, "UTC")), c.expected) << c.sections;
    // The section just added reads back with every default.
    EXPECT_EQ(ReadZoneClock(ini.Snapshot(), c.expected), Clock(c.expected, "UTC"));
    ExpectMainClockUnchanged();
  }
}

// Removal cuts from the section's header up to the next header. Comment lines inside the section
// go with it, while the blank line and comment before [Clock4] survive the removal of Clock4.
TEST_F(ClockSectionsTest, RemovingAClockTakesItsSectionAndNothingElse) {
  const std::string two = "[Clock2]\r\nZone=UTC\r\nLabel=two\r\n";
  const std::string three = "[Clock3]\r\nZone=Tokyo Standard Time\r\n; office\r\nLeft=7\r\n";
  const std::string four = "\r\n; the last\r\n[Clock4]\r\nZone=Foo\r\n";
  File() = two + three + four + kMain;
  RemoveZoneClock(ini, 3);
  EXPECT_EQ(File(), two + four + kMain);
  RemoveZoneClock(ini, 4);
  EXPECT_EQ(File(), two + "\r\n; the last\r\n" + kMain);

  // Removal fails with Error when the file cannot be replaced, and the file keeps its text.
  fs.read_only.insert(kPath);
  EXPECT_THROW(RemoveZoneClock(ini, 2), Error);
  EXPECT_EQ(File(), two + "\r\n; the last\r\n" + kMain);
}

// Labels must read back byte for byte, including padding, quotes and =, ; and #. A main file in
// the ANSI code page must still decode its Latin-1 value to the same UTF-8 after any label is
// written.
TEST_F(ClockSectionsTest, LabelsReadBackAsTypedOrAreRefused) {
  const std::string wide_64 = [] {
    std::string s;
    for (int i = 0; i < 64; ++i) s += "钟";
    return s;
  }();
  const std::string ansi_main = kMain + "VoicePack=Caf\xE9\r\n";  // not UTF-8: the ANSI code page
  for (const std::string& main : {kMain, ansi_main}) {
    for (const std::string& label :
         std::vector<std::string>{"  Tokyo  ", "\"Home\"", "'", "\"", "'a\"", "Café", "東京",
                                  "a=b ;c #d", wide_64, ""}) {
      File() = main;
      // The file is reset on each pass, so 2 is free every time.
      ASSERT_EQ(AddZoneClock(ini, Clock(0, "UTC")), 2);
      WriteZoneClockLabel(ini, 2, label);
      EXPECT_EQ(Read().clocks.at(0).label, label);
      EXPECT_EQ(ini.Read(keys::kLeft), 120) << label;
      EXPECT_EQ(ini.ReadString("Options", "VoicePack", ""), main == kMain ? "" : "Caf\xC3\xA9");
    }
  }
  struct Refused {
    std::string label;
    std::string error;
  } const refused[] = {
      {wide_64 + "x", "The label is longer than 64 characters."},
      {"a\r\nb", "The label may not hold a line break, a tab or a control character."},
      {"a\tb", "The label may not hold a line break, a tab or a control character."},
      {"a\xC2\x85", "The label may not hold a line break, a tab or a control character."},
      {"a\xFF", "The label is not valid text."},
  };
  // For each refused label, LabelProblem's message is also the text of the Error that
  // WriteZoneClockLabel throws. AddZoneClock refuses the same label, and the file keeps its text.
  for (const Refused& r : refused) {
    File() = kMain + Sections({{2, "UTC"}});
    EXPECT_EQ(LabelProblem(r.label), r.error);
    try {
      WriteZoneClockLabel(ini, 2, r.label);
      ADD_FAILURE() << r.error;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), r.error);
    }
    ZoneClockSettings clock = Clock(0, "UTC");
    clock.label = r.label;
    EXPECT_THROW(AddZoneClock(ini, clock), Error);
    EXPECT_EQ(File(), kMain + Sections({{2, "UTC"}}));
  }
  // A hand-edited one is cut to the length a label may have.
  File() = kMain + "[Clock2]\r\nZone=UTC\r\nLabel=" + wide_64 + "钟钟\r\n";
  EXPECT_EQ(Read().clocks.at(0).label, wide_64);
}

// The keys of clock 3 are written directly through ZoneClockKeys, the label through
// WriteZoneClockLabel, and both must survive the later add and remove.
TEST_F(ClockSectionsTest, AddingChangingAndClosingClocksLeavesTheMainClocksBytes) {
  ASSERT_EQ(AddZoneClock(ini, Clock(0, "UTC")), 2);
  ASSERT_EQ(AddZoneClock(ini, Clock(0, "Tokyo Standard Time")), 3);
  ASSERT_EQ(AddZoneClock(ini, Clock(0, "Pacific Standard Time")), 4);
  const ZoneClockKeys three(3);
  ini.Write(three.Left(), 640);
  WriteZoneClockLabel(ini, 3, " Tokyo ");
  RemoveZoneClock(ini, 2);
  EXPECT_EQ(Numbers(Start().open), (std::vector<int>{3, 4}));
  // The number freed by removing Clock2 is reused.
  ASSERT_EQ(AddZoneClock(ini, Clock(0, "UTC")), 2);
  EXPECT_EQ(Numbers(Start().open), (std::vector<int>{2, 3, 4}));
  // Clocks are ordered by number, so index 1 is clock 3.
  EXPECT_EQ(Read().clocks[1].left, 640);
  EXPECT_EQ(Read().clocks[1].label, " Tokyo ");
  ExpectMainClockUnchanged();
  for (int n : {3, 2, 4}) RemoveZoneClock(ini, n);
  // Removing every added clock restores the exact original bytes, with no leftover blank lines.
  EXPECT_EQ(File(), kMain);
}

}  // namespace
}  // namespace zentick
