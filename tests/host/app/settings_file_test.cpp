/*
 * Checks how SettingsFile reads and writes an INI file held in a memory file system: integers,
 * booleans and strings, defaults for what is missing, and writes that change only their own entry
 * while every other byte stays. Files come as ANSI, UTF-8 with or without a BOM, or UTF-16LE with
 * a BOM. A write keeps that encoding unless a value needs more than the ANSI code page. A write
 * the file system refuses, one that would pass kMaxReadAllBytes, and one to a file that cannot be
 * read all raise Error and leave the file as it was.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/shared.h"
#include "fakes/fakes.h"
#include "platform/error.h"

namespace zentick {
namespace {

const std::string kPath = "C:\\Zentick\\Zentick.ini";

class SettingsFileTest : public ::testing::Test {
 protected:
  // Only the bytes change; the same SettingsFile must see them on its next read.
  SettingsFile& File(const std::string& content) {
    fs.files[kPath] = content;
    return ini;
  }
  fakes::MemoryFileSystem fs;
  fakes::Latin1Codec ansi;
  SettingsFile ini{fs, ansi, kPath};
};

struct IntCase {
  const char* value;
  int fallback;
  int expected;
};

// Hex takes 0x, 0X, $ or a bare x, and the blanks around a value and one pair of quotes are
// dropped. Trailing text, a bare sign or prefix, or a value outside 32 bits gives the fallback.
// Hex keeps 32 bits, so $FFFFFFFF is -1 while $100000000 falls back; decimal takes -2147483648 but
// not 2147483648.
TEST_F(SettingsFileTest, IntegerRule) {
  const IntCase cases[] = {
      {"0x20", 200, 32},
      {"0X20", 200, 32},
      {"$20", 200, 32},
      {"x20", 200, 32},
      {"-5", 200, -5},
      {"+7", 200, 7},
      {"", 200, 200},
      {"abc", 200, 200},
      {"12abc", 200, 200},
      {"  42  ", 0, 42},
      {"2147483647", 0, 2147483647},
      {"2147483648", 9, 9},
      {"-2147483648", 0, -2147483647 - 1},
      {"-2147483649", 9, 9},
      {"99999999999", 9, 9},
      {"$FFFFFFFF", 0, -1},
      {"$100000000", 9, 9},
      {"0x", 9, 9},
      {"\"0x3E\"", 0, 62},
      {"1 2", 9, 9},
      {"-", 9, 9},
      {"$", 9, 9},
  };
  for (const auto& c : cases) {
    File(std::string("[MainForm]\r\nLeft=") + c.value + "\r\n");
    EXPECT_EQ(ini.ReadInteger("MainForm", "Left", c.fallback), c.expected) << c.value;
  }
}

// Any non-zero integer is true and 0 or 0x0 is false; an empty value or one that is no integer
// gives the fallback.
TEST_F(SettingsFileTest, BooleansAreNonZeroIntegers) {
  struct Case {
    const char* value;
    bool fallback;
    bool expected;
  } const cases[] = {{"2", false, true}, {"-1", false, true},   {"0", true, false},
                     {"1", false, true}, {"yes", false, false}, {"yes", true, true},
                     {"", true, true},   {"0x0", true, false}};
  for (const auto& c : cases) {
    // LF-only line ends read the same.
    File(std::string("[Options]\nStayOnTop=") + c.value + "\n");
    EXPECT_EQ(ini.ReadBool("Options", "StayOnTop", c.fallback), c.expected) << c.value;
  }
}

// Blanks and tabs are trimmed and one matching pair of double or single quotes is removed. Section
// and key match in any case, with blanks around the key, and only the first '=' splits. A present
// but empty value reads as "" rather than the fallback.
TEST_F(SettingsFileTest, StringRule) {
  struct Case {
    const char* line;
    const char* expected;
  } const cases[] = {
      {"BmpFilename=Night.png", "Night.png"},
      {"BmpFilename=   Night.png \t", "Night.png"},
      {"BmpFilename=\"Night.png\"", "Night.png"},
      {"BmpFilename='Night.png'", "Night.png"},
      {"BmpFilename=\"\"Night.png\"\"", "\"Night.png\""},  // one pair only
      {"BmpFilename=\"Night.png'", "\"Night.png'"},        // unmatched: kept
      {"BmpFilename=", ""},                                // present and empty
      {"  bmpfilename  =  x.png", "x.png"},
      {"BmpFilename=a=b", "a=b"},
  };
  for (const auto& c : cases) {
    File(std::string("[options]\r\n") + c.line + "\r\n");
    EXPECT_EQ(ini.ReadString("Options", "BmpFilename", "Default.png"), c.expected) << c.line;
  }
  File("[Options]\r\nVoiceType=b\r\n");
  EXPECT_EQ(ini.Read(keys::kVoiceType), "b");
}

TEST_F(SettingsFileTest, DefaultsForWhatIsMissing) {
  // The key constants carry their defaults: 200 for Left and Default.png for BmpFilename.
  EXPECT_EQ(ini.Read(keys::kLeft), 200);  // no file at all
  EXPECT_EQ(ini.Read(keys::kBmpFilename), "Default.png");
  // A Left under [Other] and a commented Left do not count for [MainForm].
  File("[Other]\r\nLeft=5\r\n; Left=6\r\n[MainForm]\r\nTop=7\r\n");
  EXPECT_EQ(ini.Read(keys::kLeft), 200);
  EXPECT_EQ(ini.Read(keys::kTop), 7);
}

TEST_F(SettingsFileTest, ValuesAreCutAt2047Characters) {
  File("[Options]\r\nBmpFilename=" + std::string(3000, 'a') + "\r\n");
  EXPECT_EQ(ini.Read(keys::kBmpFilename).size(), 2047u);
  std::string wide;
  for (int i = 0; i < 2100; ++i) wide += "钟";
  File("[Options]\r\nBmpFilename=" + wide + "\r\n");
  // Each of these characters is three bytes in UTF-8, so the cut counts characters: 2047 of them,
  // 6141 bytes.
  EXPECT_EQ(ini.Read(keys::kBmpFilename), wide.substr(0, 2047 * 3));  // no split character
}

TEST_F(SettingsFileTest, AutoRunAndAutorunAreOneEntry) {
  File("[Options]\r\nAutoRun=1\r\n");
  EXPECT_TRUE(ini.Read(keys::kAutoRunRead));
  // The write key's other spelling lands on the existing AutoRun line and keeps that line's
  // spelling, rather than adding a second line.
  ini.Write(keys::kAutorunWrite, false);
  EXPECT_EQ(fs.files[kPath], "[Options]\r\nAutoRun=0\r\n");
  EXPECT_FALSE(ini.Read(keys::kAutoRunRead));
}

TEST_F(SettingsFileTest, WritesChangeOnlyTheirEntry) {
  const std::string original =
      "; kept comment\r\n[MainForm]\r\nLeft=10\r\nTop = 20\r\n\r\n[Options]\r\n"
      "VoiceType=B\r\nodd line without equals\r\n[Extra]\r\nx=1";
  File(original);
  // Only the digits of Left change; the blanks in "Top = 20", the comment and the line with no '='
  // stay as they were.
  ini.WriteInteger("MainForm", "Left", 300);
  EXPECT_EQ(fs.files[kPath],
            "; kept comment\r\n[MainForm]\r\nLeft=300\r\nTop = 20\r\n\r\n[Options]\r\n"
            "VoiceType=B\r\nodd line without equals\r\n[Extra]\r\nx=1");
  ini.WriteBool("Options", "StayOnTop", true);  // new key: after the section's last entry
  // The line without '=' is no entry, so StayOnTop goes before it, right after VoiceType.
  EXPECT_EQ(fs.files[kPath],
            "; kept comment\r\n[MainForm]\r\nLeft=300\r\nTop = 20\r\n\r\n[Options]\r\n"
            "VoiceType=B\r\nStayOnTop=1\r\nodd line without equals\r\n[Extra]\r\nx=1");
  ini.WriteString("New", "k", "v");  // new section at the end, after a line break
  // The last line had no line end, so the write adds one before the new section.
  EXPECT_EQ(fs.files[kPath],
            "; kept comment\r\n[MainForm]\r\nLeft=300\r\nTop = 20\r\n\r\n[Options]\r\n"
            "VoiceType=B\r\nStayOnTop=1\r\nodd line without equals\r\n[Extra]\r\nx=1\r\n"
            "[New]\r\nk=v\r\n");
}

// Blanks and tabs at either end of the lines a write does not touch are the
// user's bytes too: section, key and comment lines, lines of other sections,
// lines of only blanks, and the last line with or without its line end.
TEST_F(SettingsFileTest, UntouchedLinesKeepTheirBlanksAndTabs) {
  struct Case {
    const char* name;
    std::string head;  // the bytes before the written line
    std::string was;   // the written line before the write ("" when the write adds it)
    std::string now;   // what the write leaves in its place
    std::string tail;  // the bytes after it
  };
  // A rewritten line loses its own blanks, so "\t Left\t= 10 \t" becomes "Left=300". An added
  // entry takes the file's line ends, and when the last line has none, even a line of only blanks,
  // the write supplies one first.
  const Case cases[] = {
      {"CRLF, entry rewritten, last line without a line end",
       " \t; note \t\r\n\t [MainForm]\t \r\n  Top = 20\t\r\n \t \r\n", "\t Left\t= 10 \t",
       "Left=300",
       "\r\n\t; between \t\r\n \t\r\n  [Options] \t\r\n\tVoiceType = B \r\n   Left=5\t\t"},
      {"LF, entry rewritten, last line with a line end", "\t[MainForm] \n \tTop=20 \n",
       "  Left=10  ", "Left=300", "\n\t \n  # hash comment\t\n [Other]\t\n \tLeft=5 \t\n"},
      {"CRLF, entry added after the section's last one",
       "  [Options]\t\r\n\t; c \r\n [MainForm] \t\r\n\t Top=20\t \r\n", "", "Left=300\r\n",
       " \t \r\n\t[Other]  \r\n  k = v\t\r\n\t"},
      {"LF, entry added after a last line without a line end",
       " [Other] \n\tk=v\t\n\t[MainForm]\t\n  Top=20 \t", "", "\nLeft=300\n", ""},
      {"CRLF, section added after a last line of only blanks", "\t[Other] \r\n k=v \r\n \t", "",
       "\r\n[MainForm]\r\nLeft=300\r\n", ""},
      {"LF, section added after a last line with a line end",
       "\t; only a comment \t\n  [Other]\t\n\t k = v \n \t\n", "", "[MainForm]\nLeft=300\n", ""},
  };
  for (const Case& c : cases) {
    File(c.head + c.was + c.tail);
    ini.WriteInteger("MainForm", "Left", 300);
    EXPECT_EQ(fs.files[kPath], c.head + c.now + c.tail) << c.name;
    EXPECT_EQ(ini.Read(keys::kLeft), 300) << c.name;
  }
}

// The first write makes a CRLF file holding that entry and none of the defaults, and the second
// write adds to it.
TEST_F(SettingsFileTest, FirstWriteCreatesTheFileWithThatEntryOnly) {
  ini.WriteInteger("MainForm", "Left", 5);
  ini.WriteInteger("MainForm", "Top", 6);
  EXPECT_EQ(fs.files[kPath], "[MainForm]\r\nLeft=5\r\nTop=6\r\n");
}

TEST_F(SettingsFileTest, KeepsTheFileEncoding) {
  // Unix line ends stay Unix.
  File("[A]\nk=1\n");
  ini.WriteString("A", "j", "2");
  // A file with LF only keeps LF for the added line.
  EXPECT_EQ(fs.files[kPath], "[A]\nk=1\nj=2\n");

  // A file in the ANSI code page (not valid UTF-8) reads and stays ANSI.
  File("[Options]\r\nBmpFilename=Caf\xE9.png\r\nx=\xFF\r\n");
  EXPECT_EQ(ini.Read(keys::kBmpFilename), "Caf\xC3\xA9.png");
  ini.Write(keys::kBmpFilename, "Cr\xC3\xA8me.png");
  // The value is stored back in the code page, and the \xFF on the untouched line keeps its byte.
  EXPECT_EQ(fs.files[kPath], "[Options]\r\nBmpFilename=Cr\xE8me.png\r\nx=\xFF\r\n");
  // A value the code page cannot hold turns the file into UTF-8 rather than lose it.
  ini.Write(keys::kBmpFilename, "钟.png");
  // Once the file is UTF-8, the \xFF of x becomes its UTF-8 form, so it reads as the same
  // character as before.
  EXPECT_EQ(fs.files[kPath], "[Options]\r\nBmpFilename=钟.png\r\nx=\xC3\xBF\r\n");
  EXPECT_EQ(ini.Read(keys::kBmpFilename), "钟.png");

  // UTF-8 with a BOM, and UTF-16LE with a BOM.
  File("\xEF\xBB\xBF[Options]\r\nBmpFilename=钟.png\r\n");
  EXPECT_EQ(ini.Read(keys::kBmpFilename), "钟.png");
  ini.WriteInteger("Options", "Givetime", 2);
  // The BOM stays, and the new entry goes after the section's last one.
  EXPECT_EQ(fs.files[kPath], "\xEF\xBB\xBF[Options]\r\nBmpFilename=钟.png\r\nGivetime=2\r\n");
  // Sixteen bytes: the eight units of "[A]", CR, LF and "k=1", with no line end after them, and
  // the rewrite adds none.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string(
                                                             "[\0A\0]\0\r\0\n\0k\0=\0"
                                                             "1\0",
                                                             16);
  File(utf16);
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  ini.WriteInteger("A", "k", 7);
  EXPECT_EQ(fs.files[kPath], std::string("\xFF\xFE", 2) + std::string("[\0A\0]\0\r\0\n\0k\0=\0"
                                                                      "7\0",
                                                                      16));
}

// The file is ANSI only because of "\xE9" (é); its other bytes "\xC3\xA9" are
// the two characters Ã©, which a file that is all valid UTF-8 would read as é.
TEST_F(SettingsFileTest, AnAnsiFileReadsTheSameAfterAWriteMakesItsBytesUtf8) {
  const std::string ansi_file =
      "[Options]\r\nBmpFilename=Caf\xC3\xA9.png\r\nVoicePack=\xE9t\xE9\r\n";
  const std::string a_tilde_copyright = "\xC3\x83\xC2\xA9";  // Ã© in UTF-8
  struct Case {
    const char* name;
    std::string value;
  } const cases[] = {
      {"the line with its only other bytes rewritten", "x"},
      {"a value whose ANSI bytes are UTF-8", a_tilde_copyright},
  };
  for (const Case& c : cases) {
    // Each write removes or changes the only bytes that made the file ANSI, yet BmpFilename must
    // still read as the same two characters it read as before.
    File(ansi_file);
    ini.Write(keys::kVoicePack, c.value);
    EXPECT_EQ(ini.Read(keys::kVoicePack), c.value) << c.name;
    EXPECT_EQ(ini.Read(keys::kBmpFilename), "Caf" + a_tilde_copyright + ".png") << c.name;
  }
}

TEST_F(SettingsFileTest, ValueLineBreaksCannotPlantEntries) {
  // The CR and LF in the value do not become line breaks, so Left keeps its default of 200.
  ini.WriteString("Options", "BmpFilename", "a.png\r\n[MainForm]\r\nLeft=1");
  EXPECT_EQ(ini.Read(keys::kLeft), 200);
}

// The error a write raises, or "no error".
template <typename Write>
std::string ErrorOf(Write write) {
  // Only Error is caught; any other exception passes through.
  try {
    write();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(SettingsFileTest, RefusedWriteRaisesAndLeavesTheFile) {
  const std::string original = "[MainForm]\r\nLeft=10\r\n";
  File(original);
  fs.read_only.insert(kPath);
  EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("MainForm", "Left", 99); }),
            "Unable to write to C:\\Zentick\\Zentick.ini");
  EXPECT_EQ(fs.files[kPath], original);

  fs.read_only.clear();
  fs.unreadable.insert(kPath);  // there, but cannot be read: never overwrite it blind
  EXPECT_THROW(ini.WriteInteger("MainForm", "Left", 99), Error);
  EXPECT_EQ(fs.files[kPath], original);
}

TEST_F(SettingsFileTest, AFileBeyondTheCapReadsAsMissingAndIsNeverWrittenOver) {
  const std::string head = "[MainForm]\r\nLeft=5\r\n";
  // A file of exactly kMaxReadAllBytes is still read.
  const std::string at_cap = head + std::string(kMaxReadAllBytes - head.size(), ';');
  File(at_cap);
  EXPECT_EQ(ini.Read(keys::kLeft), 5);

  const std::string over = at_cap + ";";
  File(over);
  // One byte more and the file reads as missing, so Left takes its default, and the write is
  // refused rather than replacing the file with one built from nothing.
  EXPECT_EQ(ini.Read(keys::kLeft), 200);
  EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("MainForm", "Top", 1); }),
            "Unable to write to C:\\Zentick\\Zentick.ini");
  EXPECT_EQ(fs.files[kPath], over);
}

TEST_F(SettingsFileTest, AWriteThatWouldTakeTheFilePastTheCapIsRefused) {
  const std::string head = "[MainForm]\r\nLeft=5\r\n";
  const std::string tail = "\r\n[Options]\r\nx=1\r\n";
  const std::string full =
      head + std::string(kMaxReadAllBytes - head.size() - tail.size(), ';') + tail;  // at the cap
  File(full);
  // Replacing 5 with 7 keeps the length. Writing 70, or adding a new section, would add bytes past
  // the cap, so both are refused with the file unchanged and Left still 7.
  ini.WriteInteger("MainForm", "Left", 7);  // as long as before: still at the cap
  EXPECT_EQ(ini.Read(keys::kLeft), 7);
  for (auto write :
       std::vector<std::function<void()>>{[&] { ini.WriteInteger("MainForm", "Left", 70); },
                                          [&] {
                                            ini.WriteEntries("Clock2", {{"Zone", "UTC"}});
                                          }}) {
    const std::string before = fs.files[kPath];
    EXPECT_EQ(ErrorOf(write), "Unable to write to C:\\Zentick\\Zentick.ini");
    EXPECT_EQ(fs.files[kPath], before);
  }
  EXPECT_EQ(ini.Read(keys::kLeft), 7);
}

TEST_F(SettingsFileTest, WriteEntriesWritesThemAllAtOnceOrNone) {
  File("[Clock2]\r\nLeft=1\r\n; c\r\n[MainForm]\r\nLeft=10\r\n");
  // Two calls make two replacements of the file. An existing key matched in any case keeps its
  // spelling, and new keys go after the section's last entry, before "; c". Each of the two
  // line-break characters in the value becomes a blank.
  ini.WriteEntries("Clock2", {{"Zone", "UTC"}, {"left", "2"}, {"Label", "a\r\nb"}});
  ini.WriteEntries("Clock3", {{"Zone", "Tokyo"}, {"Top", "3"}});
  EXPECT_EQ(fs.files[kPath],
            "[Clock2]\r\nLeft=2\r\nZone=UTC\r\nLabel=a  b\r\n; c\r\n[MainForm]\r\nLeft=10\r\n"
            "[Clock3]\r\nZone=Tokyo\r\nTop=3\r\n");
  EXPECT_EQ(fs.replacements, 2);

  const std::string before = fs.files[kPath];
  fs.read_only.insert(kPath);
  // When refused, neither of the two entries is written.
  EXPECT_THROW(ini.WriteEntries("Clock4", {{"Zone", "UTC"}, {"Top", "3"}}), Error);
  EXPECT_EQ(fs.files[kPath], before);
}

// Lines in UTF-16 as bytes: "\xFF\xFE" then each character as two bytes.
std::string Utf16(const std::string& ascii) {
  // Each ASCII character is followed by a zero byte, giving one little-endian unit; callers add
  // the BOM themselves.
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// An odd trailing byte and unpaired surrogates must come through a write to another line
// unchanged, even when the new entry goes right before that odd byte.
TEST_F(SettingsFileTest, Utf16LinesAWriteDoesNotTouchKeepTheirBytes) {
  const std::string bom("\xFF\xFE", 2);
  const std::string lone_high("\x00\xD8", 2);  // a high surrogate with no low one after it
  const std::string lone_low("\x00\xDC", 2);
  struct Case {
    const char* name;
    std::string before, after;
  };
  const Case cases[] = {
      {"odd last byte", bom + Utf16("[MainForm]\r\nLeft=10\r\nTop=20") + "\x41",
       bom + Utf16("[MainForm]\r\nLeft=300\r\nTop=20") + "\x41"},
      {"odd last byte after a new entry", bom + Utf16("[MainForm]\r\nTop=20") + "\x41",
       bom + Utf16("[MainForm]\r\nTop=20\r\nLeft=300\r\n") + "\x41"},
      {"unpaired surrogates",
       bom + Utf16("[MainForm]\r\n;") + lone_low + Utf16("\r\nName=a") + lone_high +
           Utf16("b\r\nLeft=1\r\n"),
       bom + Utf16("[MainForm]\r\n;") + lone_low + Utf16("\r\nName=a") + lone_high +
           Utf16("b\r\nLeft=300\r\n")},
      {"a surrogate as the last unit", bom + Utf16("[MainForm]\r\nLeft=1\r\nx=") + lone_high,
       bom + Utf16("[MainForm]\r\nLeft=300\r\nx=") + lone_high},
  };
  for (const Case& c : cases) {
    File(c.before);
    ini.WriteInteger("MainForm", "Left", 300);
    EXPECT_EQ(fs.files[kPath], c.after) << c.name;
    EXPECT_EQ(ini.Read(keys::kLeft), 300) << c.name;
  }
}

// A section's lines end at its last entry. The blank line and comment after it stay with the next
// section, as does the comment above it, while comments and odd lines among its entries go. When
// the removed lines held the only ANSI bytes, the rest is stored as UTF-8 so that it reads as
// before.
TEST_F(SettingsFileTest, EraseSectionRemovesItsLinesAndKeepsEveryOtherByte) {
  const std::string bom("\xFF\xFE", 2);
  struct Case {
    const char* name;
    std::string before, after;
  } const cases[] = {
      {"comments above and closing it stay, those inside go",
       "[MainForm]\r\nLeft=1\r\n; about it\r\n[Clock3]\r\nZone=A\r\n; inside\r\nodd line\r\n"
       "Label=x\r\n\r\n; the options\r\n[Options]\r\nk=1",
       "[MainForm]\r\nLeft=1\r\n; about it\r\n\r\n; the options\r\n[Options]\r\nk=1"},
      {"the last section, without a line end", "[MainForm]\nLeft=1\n[clock3]\nZone=A",
       "[MainForm]\nLeft=1\n"},
      {"every section of the name, however spelt",
       "[Clock3]\r\nZone=A\r\n[MainForm]\r\nLeft=1\r\n \t[ CLOCK3 ] ; again\r\nZone=B\r\n",
       "[MainForm]\r\nLeft=1\r\n"},
      {"a header alone, at the end", "[A]\r\nk=1\r\n[Clock3]", "[A]\r\nk=1\r\n"},
      {"UTF-16 with an odd last byte",
       bom + Utf16("[A]\r\nk=1\r\n[Clock3]\r\nZone=A\r\n[B]\r\n") + "\x41",
       bom + Utf16("[A]\r\nk=1\r\n[B]\r\n") + "\x41"},
      {"ANSI whose only other bytes go with it: stored as UTF-8",
       "[Clock3]\r\nLabel=\xE9\r\n[Options]\r\nBmpFilename=Caf\xC3\xA9.png\r\n",
       "[Options]\r\nBmpFilename=Caf\xC3\x83\xC2\xA9.png\r\n"},
  };
  for (const Case& c : cases) {
    File(c.before);
    ini.EraseSection("Clock3");
    EXPECT_EQ(fs.files[kPath], c.after) << c.name;
  }
}

TEST_F(SettingsFileTest, EraseSectionWritesNothingWithoutTheSectionAndRaisesWhenRefused) {
  const std::string original = "[Clock30]\r\nZone=A\r\n[Clock3x]\r\n[MainForm]\r\nLeft=10\r\n";
  File(original);
  fs.read_only.insert(kPath);
  // Clock30 and Clock3x are not Clock3, so nothing is written and no error is raised, even for a
  // read-only file.
  ini.EraseSection("Clock3");
  EXPECT_EQ(fs.files[kPath], original);
  EXPECT_EQ(fs.replacements, 0);

  EXPECT_EQ(ErrorOf([&] { ini.EraseSection("Clock30"); }),
            "Unable to write to C:\\Zentick\\Zentick.ini");
  fs.read_only.clear();
  fs.unreadable.insert(kPath);
  EXPECT_THROW(ini.EraseSection("Clock30"), Error);
  EXPECT_EQ(fs.files[kPath], original);

  fs.files.clear();
  ini.EraseSection("Clock30");  // no file: nothing to remove, nothing made
  EXPECT_TRUE(fs.files.empty());
}

TEST_F(SettingsFileTest, SectionsEachReadTheirOwnLines) {
  // "[clock2" without its bracket still opens a section, ";[Clock4]" is a comment, and "[ Clock2
  // ]" is trimmed. Left=0, before any header, belongs to none of them, and a header with no lines
  // still counts as a section.
  File(
      "Left=0\r\n[MainForm]\r\nLeft=1\r\n[clock2\r\nZone=A\r\n;[Clock4]\r\n[ Clock2 ]\r\n"
      "Zone=B\r\nLeft=2\r\n[Empty]");
  const IniSnapshot file = ini.Snapshot();
  const std::vector<IniSnapshot::Section> sections = file.Sections();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"MainForm", "1"}, {"clock2", "A"}, {"Clock2", "B"}, {"Empty", "-"}};
  ASSERT_EQ(sections.size(), expected.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(sections[i].name, expected[i].first);
    const std::string key = sections[i].name == "MainForm" ? "Left" : "Zone";
    EXPECT_EQ(sections[i].lines.ReadString(sections[i].name, key, "-"), expected[i].second) << i;
  }
  EXPECT_EQ(sections[2].lines.ReadInteger("Clock2", "Left", 0), 2);
  EXPECT_EQ(file.ReadString("Clock2", "Zone", "-"), "A");  // the whole file: the first only
  // Only its own lines: none of the sections before it or after it.
  EXPECT_EQ(sections[1].lines.ReadString("MainForm", "Left", "-"), "-");
  EXPECT_EQ(sections[0].lines.ReadString("Clock2", "Zone", "-"), "-");
}

// Givetime 1, or no Givetime, gives 60; 2 gives 30; 3 gives 20 unless TailorMinutes is set, which
// is then taken as it is, zero and negative included. TailorMinutes counts only under 3, and any
// other Givetime leaves the value unchanged.
TEST_F(SettingsFileTest, ReadAnnounceEvery) {
  struct Case {
    const char* options;
    int before;
    int expected;
  } const cases[] = {
      {"", 0, 60},
      {"Givetime=1", 0, 60},
      {"Givetime=2", 0, 30},
      {"Givetime=3", 0, 20},
      {"Givetime=3\r\nTailorMinutes=45", 0, 45},
      {"Givetime=3\r\nTailorMinutes=0", 60, 0},
      {"Givetime=3\r\nTailorMinutes=-5", 60, -5},
      {"Givetime=7", 0, 0},
      {"Givetime=7", 30, 30},
      {"Givetime=2\r\nTailorMinutes=45", 0, 30},
  };
  for (const auto& c : cases) {
    File(std::string("[Options]\r\n") + c.options + "\r\n");
    int announce_every = c.before;
    ReadAnnounceEvery(ini, announce_every);
    EXPECT_EQ(announce_every, c.expected) << c.options;
  }
}

// Keeps everything up to and including the last backslash; a bare name gives a lone backslash.
TEST(AppDirTest, EndsInOneBackslash) {
  EXPECT_EQ(DirectoryWithBackslash("C:\\Apps\\Zentick\\Zentick.exe"), "C:\\Apps\\Zentick\\");
  EXPECT_EQ(DirectoryWithBackslash("C:\\Zentick.exe"), "C:\\");
  EXPECT_EQ(DirectoryWithBackslash("Zentick.exe"), "\\");
}

}  // namespace
}  // namespace zentick
