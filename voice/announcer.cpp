#include "voice/announcer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "voice/full_screen.h"
#include "voice/phrase.h"

namespace zentick::voice {
namespace {

// The slot after the longest phrase, always empty.
constexpr int kEndSlot = 7;
// A limit no idle count reaches.
constexpr int kIdleTickLimit = 100;

std::string TwoDigits(int value) {
  char text[12];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

void Announcer::Start() {
  p_.time_baoshi.SetEnabled(false);
  p_.time_baoshi.SetInterval(kTickMs);
  p_.time_baoshi.SetHandler([this] { Time_BaoshiTimer(); });
  p_.timer1.SetInterval(1000);
  p_.timer1.SetHandler([this] { Timer1Timer(); });
  // Without this nothing would ever run the minute check and the chosen
  // period would never be announced.
  p_.timer1.SetEnabled(true);
}

std::string Announcer::UsePack(const std::string& name) {
  pack_.reset();
  if (name.empty()) return {};
  LoadedVoicePack loaded = LoadVoicePack(p_.files, VoicesFolder(v_.app_dir) + name);
  if (!loaded.ok()) return loaded.error;
  pack_ = std::move(loaded.pack);
  return {};
}

void Announcer::SpeakTime() { SpeakTimeWith(v_.options, v_.voice_prefix, pack_); }

void Announcer::SpeakAlarm() {
  AnnounceOptions options = v_.options;
  options.chime = true;
  SpeakTimeWith(options, v_.voice_prefix, pack_);
}

void Announcer::SpeakTimeWith(const AnnounceOptions& options, const std::string& prefix,
                              const std::optional<VoicePack>& pack) {
  if (options.volume <= 0) return;
  const DateTime now = p_.clock.LocalNow();
  // A pack's clips are named by their words alone.
  BuildPhrase(now.hour, now.minute, pack ? std::string() : prefix, ClipQueue);
  // A phrase after the chime took a slot more: nothing of it may be left.
  ClipQueue.ClipNames[kEndSlot].clear();
  ClipQueue.ClipNames[kEndSlot + 1].clear();
  phrase_pack_ = pack;
  if (pack) {
    // Each slot long enough for its clip and a gap, whatever its length.
    for (int slot = 0; slot < kEndSlot && !ClipQueue.ClipNames[slot].empty(); ++slot) {
      ClipQueue.ClipTicks[slot] =
          SlotTicks(ClipQueue.ClipTicks[slot], pack->Clip(ClipQueue.ClipNames[slot])->duration_ms);
    }
  }
  volume_ = std::min(options.volume, kMaxVolume);
  chime_ = options.chime;
  end_slot_ = kEndSlot;
  if (chime_) {
    // The chime takes the first slot and the phrase follows it, one slot on.
    std::move_backward(ClipQueue.ClipNames.begin(), ClipQueue.ClipNames.begin() + kEndSlot,
                       ClipQueue.ClipNames.begin() + kEndSlot + 1);
    std::move_backward(ClipQueue.ClipTicks.begin(), ClipQueue.ClipTicks.begin() + kEndSlot,
                       ClipQueue.ClipTicks.begin() + kEndSlot + 1);
    ClipQueue.ClipNames[0] = std::string(kChime.word);
    ClipQueue.ClipTicks[0] = *kChime.shortest_slot_ticks;
    ++end_slot_;
  }
  // The first clip starts right here, so it already counts as one tick.
  ClipQueue.TickCount = 1;
  ClipQueue.ClipCursor = 0;
  ClipQueue.TickLimit = ClipQueue.ClipTicks[0];
  Play(0);
  p_.time_baoshi.SetEnabled(true);
  ClipQueue.ClipCursor = 1;
}

void Announcer::Play(int slot) {
  const std::string& name = ClipQueue.ClipNames[slot];
  if (phrase_pack_ && !(chime_ && slot == 0)) {
    p_.sound.PlayFile(phrase_pack_->Clip(name)->path, volume_);
  } else {
    p_.sound.PlayResource(name, volume_);
  }
}

void Announcer::Time_BaoshiTimer() {
  if (ClipQueue.TickCount == 0) PlayNextClip();
  // After the last clip of a full phrase the count stays at 0, so the next
  // tick ends the phrase.
  if (ClipQueue.ClipCursor != end_slot_) ++ClipQueue.TickCount;
  if (ClipQueue.TickCount >= ClipQueue.TickLimit) ClipQueue.TickCount = 0;
}

void Announcer::PlayNextClip() {
  const int slot = ClipQueue.ClipCursor;
  if (ClipQueue.ClipNames[slot].empty()) {
    // The last clip is left to play to its end.
    p_.time_baoshi.SetEnabled(false);
    ClipQueue.TickCount = 1;
    ClipQueue.TickLimit = kIdleTickLimit;
    return;
  }
  ClipQueue.TickLimit = ClipQueue.ClipTicks[slot];
  Play(slot);
  ++ClipQueue.ClipCursor;
}

void Announcer::Timer1Timer() {
  // One reading serves both the comparison and the stored minute: a second
  // reading could fall into the next minute and skip the one just reached.
  const DateTime now = p_.clock.LocalNow();
  if (OnTick) OnTick(now);
  std::string text = TwoDigits(now.minute);
  if (text == v_.last_minute) return;
  v_.last_minute = std::move(text);
  // A period below 1 only comes from a hand-edited file; it announces nothing.
  if (v_.announce_every < 1 || now.minute % v_.announce_every != 0) return;
  // Held back, an announcement is not made up later: the minute is spent.
  if (InQuietHours(v_.options, now.hour, now.minute)) return;
  if (v_.options.mute_full_screen && IsFullScreen(p_.foreground.Now())) return;
  SpeakTime();
}

}  // namespace zentick::voice
