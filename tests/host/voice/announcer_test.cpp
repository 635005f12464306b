/*
 * Drives the announcer against fake timers, clock, sound player, foreground and file system, and
 * checks which clips it plays and when. The constructor calls Start, which sets up two timers.
 * timer1 ticks every 1000 ms to run the minute check. time_baoshi ticks every 200 ms, and only
 * while a phrase is being paced, one clip per slot of whole ticks. Tests set the time, call
 * SpeakTime or SpeakAlarm or tick timer1, then advance time_baoshi and compare the names and start
 * times of the recorded plays. Settings live in fixture fields that the announcer reads when it
 * next needs them, so a test can change them between calls.
 */
#include "voice/announcer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fakes/fakes.h"
#include "voice/phrase.h"
#include "voice/voice_pack.h"
#include "wave_files.h"

namespace zentick::voice {
namespace {

class AnnouncerTest : public ::testing::Test {
 protected:
  AnnouncerTest() {
    // Play timestamps come from the pacing timer's fake time, so start times fall on its 200 ms
    // beat and can be compared across a test.
    sound.clock_ms = &time_baoshi.now_ms;
    // Start runs before any test body; it leaves timer1 enabled and the pacing timer off, as the
    // first test checks.
    announcer.Start();
  }

  // Ticks the pacing timer until it stops; returns the moment it stopped.
  long long RunUntilStopped() {
    // At most 200 ticks of 200 ms (40 s), so a timer that never stops ends in a failed expectation
    // instead of an endless loop.
    for (int step = 0; step < 200 && time_baoshi.Enabled(); ++step) time_baoshi.Advance(200);
    EXPECT_FALSE(time_baoshi.Enabled());
    return time_baoshi.now_ms;
  }

  // from skips the plays recorded before that index, so a test can look only at a later phrase.
  std::vector<std::string> Names(size_t from = 0) const {
    std::vector<std::string> names;
    for (size_t i = from; i < sound.plays.size(); ++i) names.push_back(sound.plays[i].name);
    return names;
  }

  // Start times are absolute pacing-timer milliseconds; callers subtract the moment they began at.
  std::vector<long long> Starts(size_t from = 0) const {
    std::vector<long long> starts;
    for (size_t i = from; i < sound.plays.size(); ++i) starts.push_back(sound.plays[i].at_ms);
    return starts;
  }

  fakes::FakeClock clock;
  fakes::FakeTimer time_baoshi;
  fakes::FakeTimer timer1;
  fakes::RecordingSoundPlayer sound;
  // The fields from here to options are handed to the announcer, which reads them afterwards, so
  // changing one in a test changes what it does next.
  std::string voice_prefix = "B";
  int announce_every = 60;
  std::string last_minute;
  AnnounceOptions options;
  fakes::FakeForeground foreground;
  fakes::MemoryFileSystem files;
  const std::string app_dir = "C:\\Zentick\\";
  // Declared last so that every member it is given is already constructed, since members are built
  // in declaration order.
  Announcer announcer{{sound, time_baoshi, timer1, clock, foreground, files},
                      {app_dir, voice_prefix, announce_every, last_minute, options}};
};

TEST_F(AnnouncerTest, StartRunsTheMinuteCheckAndLeavesThePacingTimerOff) {
  EXPECT_EQ(time_baoshi.Interval(), 200u);
  EXPECT_FALSE(time_baoshi.Enabled());
  EXPECT_EQ(timer1.Interval(), 1000u);
  EXPECT_TRUE(timer1.Enabled());
  EXPECT_TRUE(sound.plays.empty());
}

// One phrase: words are clip names without the prefix, starts are offsets from the SpeakTime call,
// stop_ms is when the pacing timer turned off, and the last two are the queue's ClipCursor and
// TickCount afterwards.
struct PlaybackCase {
  int hour;
  int minute;
  const char* prefix;
  std::vector<std::string> words;
  std::vector<long long> starts;
  long long stop_ms;
  int cursor_after;
  int count_after;
};

TEST_F(AnnouncerTest, EachClipGetsExactlyItsSlotAndTheTimerStopsAfterTheLast) {
  // In the 13:47 case the starts step by 2000, 1000, 600, 600, 1000 and 600 ms, that is 10, 5, 3,
  // 3, 5 and 3 ticks of 200 ms, and the timer stops 200 ms after MIN starts.
  const PlaybackCase cases[] = {
      {13,
       47,
       "B",
       {"TIMENOW", "PM", "1", "POINT", "40", "7", "MIN"},
       {0, 2000, 3000, 3600, 4200, 5200, 5800},
       6000,
       7,
       1},
      {7,
       30,
       "G",
       {"TIMENOW", "AM", "7", "POINT", "30", "MIN"},
       {0, 2000, 3000, 3600, 4200, 5200},
       6200,
       6,
       2},
      {20, 0, "B", {"TIMENOW", "EM", "8", "POINT"}, {0, 2000, 3000, 3600}, 4200, 4, 2},
      // A prefix without resources sounds the default sound, on the same beat.
      {14,
       2,
       "Z",
       {"TIMENOW", "PM", "T2", "POINT", "0", "2", "MIN"},
       {0, 2000, 3000, 3600, 4200, 5200, 5800},
       6000,
       7,
       1},
  };
  for (const PlaybackCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " " + c.prefix);
    voice_prefix = c.prefix;
    clock.SetTime(c.hour, c.minute, 12);
    sound.plays.clear();
    // Offsets are taken from here because the pacing timer's time keeps running from case to case.
    const long long begin = time_baoshi.now_ms;

    // SpeakTime plays the first clip at once, at offset 0; the rest come on pacing ticks.
    announcer.SpeakTime();
    const long long stop = RunUntilStopped() - begin;

    std::vector<std::string> names;
    for (const std::string& w : c.words) names.push_back(c.prefix + w);
    EXPECT_EQ(Names(), names);
    std::vector<long long> starts;
    for (long long s : Starts()) starts.push_back(s - begin);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(stop, c.stop_ms);
    // ClipCursor ends at the number of words played.
    EXPECT_EQ(announcer.ClipQueue.ClipCursor, c.cursor_after);
    EXPECT_EQ(announcer.ClipQueue.TickCount, c.count_after);
    EXPECT_EQ(announcer.ClipQueue.TickLimit, 100);

    // A stopped phrase stays silent.
    time_baoshi.Advance(5000);
    EXPECT_EQ(sound.plays.size(), c.words.size());
  }
}

TEST_F(AnnouncerTest, SpeakingAgainMidPhraseRestartsWithTheWholeNewPhrase) {
  clock.SetTime(13, 47);
  announcer.SpeakTime();
  // By 2500 ms the first two clips have played, at 0 and 2000.
  time_baoshi.Advance(2500);
  ASSERT_EQ(Names(), (std::vector<std::string>{"BTIMENOW", "BPM"}));

  clock.SetTime(13, 48);
  // The new phrase replaces the old one, and its first clip plays at once at 2500, off the 200 ms
  // beat.
  announcer.SpeakTime();
  time_baoshi.Advance(100);  // back onto the timer's beat
  EXPECT_EQ(RunUntilStopped(), 8400);
  EXPECT_EQ(Names(2),
            (std::vector<std::string>{"BTIMENOW", "BPM", "B1", "BPOINT", "B40", "B8", "BMIN"}));
  // The timer keeps its beat, so the opening slot of the new phrase is one
  // partial tick short.
  EXPECT_EQ(Starts(2), (std::vector<long long>{2500, 4400, 5400, 6000, 6600, 7600, 8200}));
}

TEST_F(AnnouncerTest, VoiceChangeTakesEffectAtTheNextPhrase) {
  clock.SetTime(20, 0);
  announcer.SpeakTime();
  // The voice changes after two clips of the 20:00 phrase have played; the remaining two still use
  // B.
  time_baoshi.Advance(2200);
  voice_prefix = "G";
  RunUntilStopped();
  EXPECT_EQ(Names(), (std::vector<std::string>{"BTIMENOW", "BEM", "B8", "BPOINT"}));
  announcer.SpeakTime();
  // A new phrase takes the prefix in force at the SpeakTime call, and its first clip plays without
  // any tick.
  EXPECT_EQ(sound.plays.back().name, "GTIMENOW");
}

// Formats the clock's reading as HH:MM; eight bytes hold the five characters and the terminator.
std::string HhMm(const DateTime& t) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
  return text;
}

struct PeriodCase {
  int every;
  std::vector<std::string> announced;
};

// From 09:59:30 the check runs every second for 61 minutes.
TEST_F(AnnouncerTest, MinuteCheckAnnouncesOnceAtEachMultipleOfThePeriodInTheHour) {
  // The expected minutes are those of the hour divisible by the period, so 10:00 and 11:00 are
  // always among them; a period of 25 gives 00, 25 and 50, and a zero or negative period gives
  // none.
  const PeriodCase cases[] = {
      {60, {"10:00", "11:00"}},
      {30, {"10:00", "10:30", "11:00"}},
      {20, {"10:00", "10:20", "10:40", "11:00"}},
      {25, {"10:00", "10:25", "10:50", "11:00"}},
      {7,
       {"10:00", "10:07", "10:14", "10:21", "10:28", "10:35", "10:42", "10:49", "10:56", "11:00"}},
      {0, {}},
      {-5, {}},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.every);
    announce_every = c.every;
    // Cleared so that each case starts with no minute seen.
    last_minute.clear();
    clock.SetTime(9, 59, 30);
    std::vector<std::string> announced;
    // Only the first clip of each phrase plays, since the pacing timer is never advanced here, so
    // one new play marks one announcement.
    for (int second = 0; second < 61 * 60; ++second) {
      clock.Advance(1000);
      const size_t before = sound.plays.size();
      timer1.Advance(1000);
      if (sound.plays.size() != before) announced.push_back(HhMm(clock.LocalNow()));
    }
    EXPECT_EQ(announced, c.announced);
    // The last minute seen is stored even when the period announces nothing.
    EXPECT_EQ(last_minute, "00");
  }
}

TEST_F(AnnouncerTest, FirstMinuteCheckJudgesTheCurrentMinuteAtOnce) {
  struct {
    int minute;
    int second;
    bool announces;
  } cases[] = {{30, 45, true}, {31, 0, false}, {0, 59, true}};
  // The cases are 10:30:45, 10:31:00 and 10:00:59: a multiple of 30 is announced on the first
  // check whatever the seconds, and the minute is stored either way.
  announce_every = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minute);
    last_minute.clear();
    sound.plays.clear();
    clock.SetTime(10, c.minute, c.second);
    timer1.Advance(1000);
    EXPECT_EQ(sound.plays.size(), c.announces ? 1u : 0u);
    // Three bytes hold the two digits and the terminator.
    char expected[3];
    std::snprintf(expected, sizeof expected, "%02d", c.minute);
    EXPECT_EQ(last_minute, expected);
  }
}

TEST_F(AnnouncerTest, MinuteReachedAtTheVeryEndIsStillAnnounced) {
  announce_every = 30;
  last_minute = "29";
  clock.SetTime(10, 30, 59, 998);
  // Each reading adds 1 ms, so two readings already reach 10:31:00; the expectations hold only if
  // the stored minute and the decision both come from the 10:30 reading.
  clock.on_read = [this] { clock.Advance(1); };  // the clock moves on between readings
  timer1.Advance(1000);
  EXPECT_EQ(last_minute, "30");
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(sound.plays[0].name, "BTIMENOW");
}

TEST_F(AnnouncerTest, PeriodChangeCountsFromTheNextNewMinute) {
  announce_every = 60;
  clock.SetTime(10, 20, 5);
  // The first check stores minute 20 under the 60-minute period and announces nothing.
  timer1.Advance(1000);
  announce_every = 20;
  clock.Advance(1000);
  // Still minute 20: although 20 is now a multiple of the period, the minute is not new, so
  // nothing plays.
  timer1.Advance(1000);
  EXPECT_TRUE(sound.plays.empty());
  clock.SetTime(10, 40);
  timer1.Advance(1000);
  EXPECT_EQ(sound.plays.size(), 1u);
}

// When the periodic announcement keeps quiet, and that being asked never does.
TEST_F(AnnouncerTest, QuietHoursAndFullScreenHoldBackOnlyThePeriodicAnnouncement) {
  ForegroundState film;  // another program's window over its whole monitor
  film.has_window = true;
  // A client area equal to the monitor, which counts as full screen.
  film.client = film.monitor = Rect{0, 0, 1920, 1080};
  struct Case {
    const char* what;
    bool quiet;
    const char* from;
    const char* to;
    bool mute_full_screen;
    bool full_screen;
    int hour, minute;
    bool periodic;  // whether the minute check speaks
  };
  // Quiet hours include their start and exclude their end, and a range across midnight holds 03:00
  // and 06:59 but not 07:00.
  const Case cases[] = {
      {"no quiet hours", false, "22:00", "07:00", true, false, 3, 0, true},
      {"inside, across midnight", true, "22:00", "07:00", true, false, 3, 0, false},
      {"at the start", true, "22:00", "07:00", true, false, 22, 0, false},
      {"at the end", true, "22:00", "07:00", true, false, 7, 0, true},
      {"just before the start", true, "22:00", "07:00", true, false, 21, 59, true},
      {"just before the end", true, "22:00", "07:00", true, false, 6, 59, false},
      {"inside, same day", true, "12:30", "14:00", true, false, 13, 0, false},
      {"outside, same day", true, "12:30", "14:00", true, false, 14, 0, true},
      {"from = to: none", true, "09:00", "09:00", true, false, 9, 0, true},
      {"malformed: the defaults", true, "25:00", "7", true, false, 23, 0, false},
      {"malformed, outside the defaults", true, "", "ab:cd", true, false, 12, 0, true},
      {"a full-screen program", false, "22:00", "07:00", true, true, 12, 0, false},
      {"full screen, not muted", false, "22:00", "07:00", false, true, 12, 0, true},
  };
  // A period of 1 makes every minute due, so only the quiet hours and the screen can hold an
  // announcement back.
  announce_every = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.quiet_hours = c.quiet;
    // Text that cannot be parsed falls back to the given default, so the malformed cases use 22:00
    // to 07:00: 23:00 is inside and 12:00 outside.
    options.quiet_from = ParseTimeOfDay(c.from, TimeOfDay{22, 0});
    options.quiet_to = ParseTimeOfDay(c.to, TimeOfDay{7, 0});
    options.mute_full_screen = c.mute_full_screen;
    foreground.state = c.full_screen ? film : ForegroundState{};
    last_minute.clear();
    sound.plays.clear();
    // Five seconds in keeps the clock inside the same minute for the second check below.
    clock.SetTime(c.hour, c.minute, 5);
    timer1.Advance(1000);
    EXPECT_EQ(!sound.plays.empty(), c.periodic);
    // Held back, the minute is spent: the next check of it says nothing.
    RunUntilStopped();
    sound.plays.clear();
    timer1.Advance(1000);
    EXPECT_TRUE(sound.plays.empty());
    // Asked for, the time is spoken whatever the hour or the screen.
    announcer.SpeakTime();
    EXPECT_EQ(Names(), std::vector<std::string>{"BTIMENOW"});
    RunUntilStopped();
  }
  // The screen is looked at only when a minute would be announced.
  foreground.asked = 0;
  options.quiet_hours = false;
  options.mute_full_screen = true;
  clock.SetTime(12, 0, 5);
  last_minute.clear();
  announce_every = 60;
  // 12:01 is no multiple of 60, so no minute is due and the foreground state is never asked for.
  clock.SetTime(12, 1, 5);
  timer1.Advance(1000);
  EXPECT_EQ(foreground.asked, 0);
}

TEST_F(AnnouncerTest, TheChimeTakesItsOwnSlotAndThePhraseFollowsIt) {
  options.chime = true;
  clock.SetTime(13, 47, 12);
  // Two rounds check that a chime in one phrase leaves the timing of the next phrase unchanged.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    sound.plays.clear();
    const long long begin = time_baoshi.now_ms;
    announcer.SpeakTime();
    const long long stop = RunUntilStopped() - begin;
    EXPECT_EQ(Names(), (std::vector<std::string>{"CHIME", "BTIMENOW", "BPM", "B1", "BPOINT", "B40",
                                                 "B7", "BMIN"}));
    std::vector<long long> starts;
    for (long long at : Starts()) starts.push_back(at - begin);
    // The chime's 5 slots (1000 ms: its 900 ms and a gap), then the phrase's beat.
    EXPECT_EQ(starts, (std::vector<long long>{0, 1000, 3000, 4000, 4600, 5200, 6200, 6800}));
    EXPECT_EQ(stop, 7000);
  }
  // A phrase without the chime after one with it ends where it always did.
  options.chime = false;
  sound.plays.clear();
  const long long begin = time_baoshi.now_ms;
  announcer.SpeakTime();
  // Without the chime the stop is back at 6000 ms with seven clips, the same as in the playback
  // test.
  EXPECT_EQ(RunUntilStopped() - begin, 6000);
  EXPECT_EQ(sound.plays.size(), 7u);
}

// An alarm chimes and speaks whatever the chime choice, the quiet hours or the
// screen; the minute check hands each of its readings on, as it makes them.
TEST_F(AnnouncerTest, AnAlarmChimesAndSpeaksAndTheMinuteCheckHandsOnItsReading) {
  options.chime = false;
  options.quiet_hours = true;
  // Quiet hours cover almost the whole day and the chime is off, yet the alarm still chimes and
  // speaks.
  options.quiet_from = TimeOfDay{0, 0};
  options.quiet_to = TimeOfDay{23, 59};
  clock.SetTime(13, 47, 12);
  announcer.SpeakAlarm();
  RunUntilStopped();
  EXPECT_EQ(Names(), (std::vector<std::string>{"CHIME", "BTIMENOW", "BPM", "B1", "BPOINT", "B40",
                                               "B7", "BMIN"}));
  std::vector<DateTime> seen;
  // OnTick receives the reading each minute check makes; three seconds of timer1 give three
  // checks.
  announcer.OnTick = [&](const DateTime& now) { seen.push_back(now); };
  timer1.Advance(3000);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].hour, 13);
  EXPECT_EQ(seen[0].minute, 47);
}

TEST_F(AnnouncerTest, EveryClipPlaysAtTheVolumeAndNoneAtZero) {
  clock.SetTime(7, 30);
  // 07:30 with the chime gives CHIME and six words, seven plays.
  options.volume = 25;
  options.chime = true;
  announcer.SpeakTime();
  RunUntilStopped();
  ASSERT_EQ(sound.plays.size(), 7u);
  for (const auto& play : sound.plays) EXPECT_EQ(play.volume, 25) << play.name;

  sound.plays.clear();
  options.volume = 0;
  announcer.SpeakTime();
  // At volume 0, SpeakTime does not start the pacing at all.
  EXPECT_FALSE(time_baoshi.Enabled());
  // 07:30 is due under a 30-minute period, so this check would announce if the volume were not 0.
  announce_every = 30;
  last_minute.clear();
  timer1.Advance(1000);
  EXPECT_TRUE(sound.plays.empty());
}

// A pack's clips of any length: each slot holds its clip and a gap, and is
// never shorter than the built-in voice's, so no clip is cut and none overlaps.
TEST_F(AnnouncerTest, APacksSlotsFitItsClips) {
  const std::string folder = "C:\\Zentick\\Voices\\Mine\\";
  // 13:47: TIMENOW, PM, 1, POINT, 40, 7, MIN; the others a short 100 ms.
  const std::map<std::string, int> ms = {{"TIMENOW", 2500}, {"PM", 300},  {"1", 900},
                                         {"POINT", 450},    {"40", 1400}, {"7", 100},
                                         {"MIN", 5000}};
  // Every catalogue word needs a file, since the pack loads whole; the words of 13:47 get the
  // lengths above.
  for (const ClipWord& w : kWords) {
    const auto it = ms.find(std::string(w.word));
    const int length = it == ms.end() ? 100 : it->second;
    // 8000 Hz mono 8-bit is 8 bytes per millisecond, so length * 8 bytes make a clip of length ms.
    files.files[folder + std::string(w.word) + ".wav"] =
        wave_files::PcmWav(1, 8000, 8, static_cast<std::size_t>(length * 8));
  }
  // UsePack returns an empty string on success and the error text otherwise.
  ASSERT_EQ(announcer.UsePack("Mine"), "");
  clock.SetTime(13, 47, 12);
  const long long begin = time_baoshi.now_ms;
  announcer.SpeakTime();
  RunUntilStopped();
  ASSERT_EQ(sound.plays.size(), 7u);
  std::vector<std::string> paths;
  for (const char* w : {"TIMENOW", "PM", "1", "POINT", "40", "7", "MIN"}) {
    paths.push_back(folder + w + ".wav");
  }
  EXPECT_EQ(Names(), paths);
  // Each slot: the clip and 100 ms, in whole ticks, or the built-in slot
  // where that is longer (PM 5 ticks, POINT and 7 3 ticks).
  std::vector<long long> starts;
  for (long long at : Starts()) starts.push_back(at - begin);
  // TIMENOW needs 2500 + 100 ms, 13 ticks (2600); PM needs 2 but keeps its built-in 5; 1 needs 5;
  // POINT 3; 40 needs 1500 ms, 8 ticks (1600); 7 needs 1 but keeps 3.
  EXPECT_EQ(starts, (std::vector<long long>{0, 2600, 3600, 4600, 5200, 6800, 7400}));
  // Each pack clip is played with file set, its name being the clip's path.
  for (const auto& play : sound.plays) EXPECT_TRUE(play.file);

  // A broken pack leaves the built-in voice.
  files.files.erase(folder + "MIN.wav");
  EXPECT_EQ(announcer.UsePack("Mine"), "Voice pack clip \"" + folder + "MIN.wav\" is missing");
  // Pack() turns false once a load fails, even though a good pack was in use before.
  EXPECT_FALSE(announcer.Pack());
}

}  // namespace
}  // namespace zentick::voice
