// Speaks the time: plays a phrase clip by clip on a 200 ms pacing timer, and
// runs the once-a-second minute check that announces at the chosen period,
// unless it falls in the quiet hours or another program has the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/announce_options.h"
#include "platform/clock_source.h"
#include "platform/file_system.h"
#include "platform/foreground.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "voice/clip_queue.h"
#include "voice/voice_pack.h"

namespace zentick::voice {

class Announcer {
 public:
  struct Ports {
    SoundPlayer& sound;
    Timer& time_baoshi;
    Timer& timer1;
    ClockSource& clock;
    ForegroundWatch& foreground;
    FileSystem& files;  // the voice packs
  };
  // Program-wide values owned elsewhere, read live (the last minute seen is
  // written too).
  struct Values {
    const std::string& app_dir;
    const std::string& voice_prefix;
    const int& announce_every;
    std::string& last_minute;
    const AnnounceOptions& options;
  };
  Announcer(const Ports& ports, const Values& values) : p_(ports), v_(values) {}
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  // Wires both timers; the minute check runs from here on, the pacing timer
  // only while a phrase is spoken.
  void Start();

  // Speaks in the pack of Voices\ named `name` from now on, or in the
  // built-in voice of the voice prefix when `name` is empty. A pack that
  // cannot be used leaves the built-in voice, and its error is returned.
  std::string UsePack(const std::string& name);
  void UsePack(std::optional<VoicePack> pack) { pack_ = std::move(pack); }
  // The pack in use; none for the built-in voice.
  const std::optional<VoicePack>& Pack() const { return pack_; }

  // Speaks the time now, as asked: quiet hours and full-screen programs do
  // not hold it back. At volume 0 nothing is started at all.
  void SpeakTime();
  // The same with choices not yet stored (the settings dialog's 试听): the
  // options, and the pack to speak in (none: the built-in voice of `prefix`).
  void SpeakTimeWith(const AnnounceOptions& options, const std::string& prefix,
                     const std::optional<VoicePack>& pack);
  // An alarm: the chime, then the time, at the chosen volume; quiet hours
  // and full-screen programs do not hold back what the user asked for.
  void SpeakAlarm();
  // Runs at each tick of the minute check, with the reading it makes, before
  // the check itself: the alarms are checked there, not by timers of their own.
  std::function<void(const DateTime& now)> OnTick;
  void Time_BaoshiTimer();
  void PlayNextClip();
  void Timer1Timer();

  TClipQueue ClipQueue;

 private:
  void Play(int slot);

  Ports p_;
  Values v_;
  std::optional<VoicePack> pack_;
  // What the phrase being spoken was started with.
  int volume_ = 0;
  bool chime_ = false;
  std::optional<VoicePack> phrase_pack_;
  int end_slot_ = 7;  // the empty slot after the phrase
};

}  // namespace zentick::voice
