// Loading a voice pack: every clip of the catalogue read through the bounded
// read and checked, the first wrong one named; and the slot a clip gets.
#include "voice/voice_pack.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fakes.h"
#include "voice/wave.h"
#include "wave_files.h"

namespace zentick::voice {
namespace {

using namespace wave_files;

// A whole pack in `folder`: each word's clip a little longer than the one
// before, alternating 8-bit PCM at 11025 Hz and MS-ADPCM at 22050 Hz.
void PutPack(fakes::MemoryFileSystem& files, const std::string& folder) {
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    const std::string path = folder + std::string(kWords[i].word) + ".wav";
    // Even words hold 2205 * (i + 1) samples at 11025 Hz, which is 200 * (i + 1) ms; odd words are
    // ADPCM.
    files.files[path] =
        i % 2 == 0
            ? PcmWav(1, 11025, 8, 2205 * (i + 1))
            : Riff(AdpcmFmt(1, 22050, 512) + Chunk("data", AdpcmData(1, 512, static_cast<int>(i))));
  }
}

// Odd words hold 1012 * i samples at 22050 Hz, rounded up to whole milliseconds: i = 1 gives
// 1012000 / 22050 = 45.9, so 46.
int ExpectedMs(std::size_t i) {
  return i % 2 == 0 ? static_cast<int>(200 * (i + 1))
                    : static_cast<int>((1012 * i * 1000 + 22049) / 22050);
}

TEST(LoadVoicePack, ReadsEveryClipOfTheCatalogue) {
  fakes::MemoryFileSystem files;
  const std::string folder = VoicesFolder("C:\\Zentick\\") + "Mine\\";
  EXPECT_EQ(folder, "C:\\Zentick\\Voices\\Mine\\");
  PutPack(files, folder);

  // The folder is given with and without its trailing backslash; both load with the backslash in
  // place.
  for (const std::string& given : {folder, folder.substr(0, folder.size() - 1)}) {
    const LoadedVoicePack loaded = LoadVoicePack(files, given);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.pack.folder, folder);
    for (std::size_t i = 0; i < kWords.size(); ++i) {
      const PackClip* clip = loaded.pack.Clip(kWords[i].word);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->path, folder + std::string(kWords[i].word) + ".wav");
      EXPECT_EQ(clip->duration_ms, ExpectedMs(i)) << kWords[i].word;
    }
  }
  // A name with no clip in the pack gives nullptr.
  EXPECT_EQ(LoadVoicePack(files, folder).pack.Clip("T3"), nullptr);
}

TEST(LoadVoicePack, NamesTheFirstWrongFileAndWhatIsWrongWithIt) {
  const std::string folder = "C:\\Zentick\\Voices\\Mine\\";
  struct Case {
    const char* word;
    std::string bytes;  // what the clip holds
    const char* expected;
    bool missing = false;
    bool unreadable = false;
  };
  // 800 samples at 8000 Hz: a 100 ms clip.
  const std::string valid = PcmWav(1, 8000, 8, 800);
  // 12 bytes of RIFF header, 24 of fmt chunk and 808 of data chunk, then a LIST chunk whose 8-byte
  // header and filler bring the file to exactly kMaxClipBytes; one more byte goes over the cap.
  const std::string at_cap =
      Riff(PcmFmt(1, 8000, 8) + Chunk("data", PcmData(1, 8, 800)) +
           Chunk("LIST", std::string(kMaxClipBytes - 12 - 24 - 808 - 8, 'i')));
  ASSERT_EQ(at_cap.size(), kMaxClipBytes);
  // 80801 samples at 8000 Hz are 10.100125 s, shown as 10.2 s, and 80001 samples are shown as 10.1
  // s, so the reported length is rounded up to a tenth.
  const Case cases[] = {
      {"TIMENOW", "", "is missing", true},
      {"MIN", valid, "cannot be read", false, true},
      {"T1", at_cap + "x", "is larger than 5 MB"},
      {"AM", "", "is empty"},
      {"PM", "ID3\x03 an mp3 file", "is not a PCM (8 or 16 bit) or MS-ADPCM (4 bit) WAV file"},
      {"EM", Riff(PcmFmt(1, 8000, 32, 3) + Chunk("data", "abcd")),
       "is not a PCM (8 or 16 bit) or MS-ADPCM (4 bit) WAV file"},
      {"50", PcmWav(1, 8000, 8, 80801), "is too long (10.2 s, at most 10 s)"},
      {"T0", PcmWav(1, 8000, 8, 80001), "is too long (10.1 s, at most 10 s)"},
      {"7", valid.substr(0, valid.size() - 100), "is truncated"},
      {"8", PcmWav(6, 8000, 8, 10), "has 6 channels (mono or stereo only)"},
      {"9", PcmWav(1, 96000, 16, 10), "has a sample rate of 96000 Hz (8000 to 48000 Hz only)"},
      {"POINT", Riff(PcmFmt(1, 8000, 8) + Chunk("data", "")), "holds no sound"},
      {"T2", Riff(AdpcmFmt(1, 8000, 256) + Chunk("data", AdpcmData(1, 256, 1, 200))), "is damaged"},
  };
  // Each case starts from a whole valid pack with only its one file broken, so the error must name
  // that file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    fakes::MemoryFileSystem files;
    PutPack(files, folder);
    const std::string path = folder + c.word + ".wav";
    if (c.missing) {
      files.files.erase(path);
    } else {
      files.files[path] = c.bytes;
    }
    // The file exists with valid bytes but cannot be read, which is reported apart from a missing
    // file.
    if (c.unreadable) files.unreadable.insert(path);
    const LoadedVoicePack loaded = LoadVoicePack(files, folder);
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error, "Voice pack clip \"" + path + "\" " + c.expected);
  }

  // A file at the cap is read; of two wrong files the first in the catalogue is named.
  fakes::MemoryFileSystem files;
  PutPack(files, folder);
  files.files[folder + "T1.wav"] = at_cap;
  EXPECT_TRUE(LoadVoicePack(files, folder).ok());
  files.files.erase(folder + "40.wav");
  files.files[folder + "AM.wav"] = "";
  EXPECT_EQ(LoadVoicePack(files, folder).error,
            "Voice pack clip \"" + folder + "AM.wav\" is empty");
}

TEST(LoadVoicePack, TakesPacksInFoldersWithChineseNames) {
  fakes::MemoryFileSystem files;
  // Non-ASCII folder names pass unchanged into the clip paths and the error messages.
  const std::string folder = "D:\\时钟 程序\\Voices\\男声 二号\\";
  PutPack(files, folder);
  const LoadedVoicePack loaded = LoadVoicePack(files, folder);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.pack.Clip("TIMENOW")->path, folder + "TIMENOW.wav");

  files.files.erase(folder + "POINT.wav");
  EXPECT_EQ(LoadVoicePack(files, folder).error,
            "Voice pack clip \"D:\\时钟 程序\\Voices\\男声 二号\\POINT.wav\" is missing");
}

TEST(SlotTicks, HoldsTheClipAndItsGapWithoutWasteAndNeverLessThanTheBuiltInSlot) {
  // The smallest number of 200 ms ticks that holds the clip and its 100 ms gap, never below the
  // built-in slot: 500 + 100 = 600 ms is 3 ticks, 501 + 100 = 601 needs 4, and 10000 + 100 = 10100
  // needs 51.
  EXPECT_EQ(SlotTicks(3, 500), 3);  // 600 ms
  EXPECT_EQ(SlotTicks(3, 501), 4);  // 601 ms
  EXPECT_EQ(SlotTicks(10, 0), 10);  // the built-in slot
  EXPECT_EQ(SlotTicks(5, 10000), 51);
  // A negative length still leaves 60 ms of gap, which needs one tick.
  EXPECT_EQ(SlotTicks(0, -40), 1);  // the gap alone
  for (int base : {0, 3, 5, 10}) {
    // Every length up to kMaxClipMs is checked against the three rules for each of several
    // built-in slots.
    for (int clip_ms = 0; clip_ms <= kMaxClipMs; ++clip_ms) {
      const int slot = SlotTicks(base, clip_ms);
      ASSERT_GE(slot * kTickMs, clip_ms + kSlotGapMs) << clip_ms;
      ASSERT_GE(slot, base);
      // No longer than it must be.
      ASSERT_TRUE(slot == base || (slot - 1) * kTickMs < clip_ms + kSlotGapMs) << clip_ms;
    }
  }
}

}  // namespace
}  // namespace zentick::voice
