#!/usr/bin/env bash
# The page 报时选项 driven like a user: quiet hours around the present time,
# no silence over full-screen programs, the chime, a lower volume, a voice
# pack dropped into Voices\; 试听 heard; OK stores every key and a restart
# keeps them. Then, with a one-minute period, the minute inside the quiet
# hours stays silent while the speak-now key Ctrl+Alt+Shift+T still speaks.
. "$(dirname "$0")/lib.sh"

# Each sound the clock starts is written to a file of its own here (Wine's
# ALSA output, read from the HOME of the clock's process).
CAPTURE="$WORK/capture"
SOUND_HOME="$WORK/home"
mkdir -p "$CAPTURE" "$SOUND_HOME"
printf 'pcm.!default { type file slave.pcm "null" file "%s/cap_%%r_%%c_%%b.wav" format "wav" truncate false }\n' \
  "$CAPTURE" >"$SOUND_HOME/.asoundrc"
captured() { find "$CAPTURE" -type f | wc -l; }
captured_at_least() { [ "$(captured)" -ge "$1" ]; }
start_clock() { start_zentick HOME="$SOUND_HOME"; }

# The quiet hours: from an hour before the present time to an hour after it,
# as the clock (on this machine's time zone) reads it.
from_hour=$(date -d '-1 hour' +%H)
to_hour=$(date -d '+1 hour' +%H)

make_app
python3 "$E2E_DIR/../../resources/voice/make_clips.py" pack --tones --rate 8000 --bits 8 \
  --out "$APP/Voices/Tones" >"$WORK/pack.log" 2>&1 || fail "no test pack: $(tail -3 "$WORK/pack.log")"
# A period of one minute: every minute is announced that is not held back.
write_ini "Options/Givetime=3" "Options/TailorMinutes=1" "Options/QuietHours=1" \
  "Options/QuietFrom=$from_hour:00" "Options/QuietTo=$to_hour:00"
start_desktop
before=$(shot before)
start_clock
box=$(wait_face "$before")
read -r fx fy fw fh <<<"$box"
cx=$((fx + fw / 2))
cy=$((fy + fh / 3))

step "start-up inside the quiet hours: the minute's announcement is held back"
sleep 5
[ "$(captured)" -eq 0 ] || fail "the clock spoke in its quiet hours ($(captured) sounds captured)"

step "the speak-now key speaks all the same"
xdotool mousemove "$cx" "$((cy + fh / 2 + 40))"
xdotool key ctrl+alt+shift+t
wait_for "$SETTLE" captured_at_least 4 || fail "Ctrl+Alt+Shift+T spoke nothing ($(captured) sounds)"
echo "speak-now key: $(captured) clips heard"
sleep 8  # the phrase ends
rm -f "$CAPTURE"/*

step "page 报时选项 shows what is stored"
open_settings_at "$cx" "$cy" first
show_page 4 "报时选项"
shot page-options-stored >/dev/null
probe_is TFormSetting "$CHK_QUIET" check 1 || fail "quiet hours not ticked: $(probe TFormSetting $CHK_QUIET)"
probe_is TFormSetting "$QUIET_FROM" text "$from_hour:00" ||
  fail "from: $(field text "$(probe TFormSetting $QUIET_FROM)")"
probe_is TFormSetting "$QUIET_TO" text "$to_hour:00" ||
  fail "to: $(field text "$(probe TFormSetting $QUIET_TO)")"
probe_is TFormSetting "$CHK_FULL_SCREEN" check 1 || fail "full screen not ticked by default"
probe_is TFormSetting "$VOLUME" pos 100 || fail "volume: $(probe TFormSetting $VOLUME)"
row=$(row_of Tones "$VOICES")
[ "$row" = 3 ] || fail "the pack is not listed after the built-in voices: $(probe TFormSetting $VOICES)"

step "each control set as a user sets it"
toggle() {
  local want x y
  want=$(($(field check "$(probe TFormSetting "$1")") ^ 1))
  read -r x y <<<"$(centre_of "$1")"
  click_at "$x" "$y"
  wait_for "$SETTLE" probe_is TFormSetting "$1" check "$want" || fail "box $1 did not turn to $want"
}
toggle "$CHK_FULL_SCREEN"
toggle "$CHK_CHIME"
toggle "$CHK_QUIET"
probe_is TFormSetting "$QUIET_FROM" enabled 0 || fail "the times stay enabled without quiet hours"
toggle "$CHK_QUIET"
# The slider from the keyboard: to the right end, then down by six steps of 5.
read -r x y <<<"$(centre_of "$VOLUME")"
click_at "$x" "$y"
xdotool key End Left Left Left Left Left Left
wait_for "$SETTLE" probe_is TFormSetting "$VOLUME" pos 70 ||
  fail "volume slider at $(field pos "$(probe TFormSetting $VOLUME)"), expected 70"
read -r x y <<<"$(centre_of "$VOICES" $((row - 1)))"
click_at "$x" "$y"
wait_for "$SETTLE" probe_is TFormSetting "$VOICES" sel 2 || fail "the pack was not chosen"
shot page-options-set >/dev/null

step "试听 speaks with the page's choices: the chime first"
read -r x y <<<"$(centre_of "$AUDITION")"
click_at "$x" "$y"
wait_for "$SETTLE" captured_at_least 2 || fail "试听 spoke nothing"
echo "试听: $(captured) sounds"
sleep 8
rm -f "$CAPTURE"/*

step "OK stores every key of the page"
read -r x y <<<"$(centre_of "$OK")"
click_at "$x" "$y"
expect_dialog 0
expect_ini Options/QuietHours 1
expect_ini Options/QuietFrom "$from_hour:00"
expect_ini Options/QuietTo "$to_hour:00"
expect_ini Options/MuteFullScreen 0
expect_ini Options/Chime 1
expect_ini Options/Volume 70
expect_ini Options/VoicePack Tones
echo "Zentick.ini: $(tr '\r\n' '  ' <"$APP/Zentick.ini")"

step "a restart keeps them, and stays silent in the quiet hours"
quit_by_menu "$cx" "$cy" "$before"
rm -f "$CAPTURE"/*
start_clock
wait_face "$before" >/dev/null
sleep 5
[ "$(captured)" -eq 0 ] || fail "the restarted clock spoke in its quiet hours"
open_settings_at "$cx" "$cy" again
show_page 4 "报时选项"
probe_is TFormSetting "$CHK_FULL_SCREEN" check 0 || fail "full screen not kept"
probe_is TFormSetting "$CHK_CHIME" check 1 || fail "chime not kept"
probe_is TFormSetting "$VOLUME" pos 70 || fail "volume not kept"
probe_is TFormSetting "$VOICES" sel 2 || fail "voice pack not kept"
shot page-options-restart >/dev/null
read -r x y <<<"$(centre_of "$CANCEL")"
click_at "$x" "$y"
expect_dialog 0

step "the speak-now key speaks in the pack, after the chime"
xdotool mousemove "$cx" "$((cy + fh / 2 + 40))"
xdotool key ctrl+alt+shift+t
wait_for "$SETTLE" captured_at_least 5 || fail "Ctrl+Alt+Shift+T spoke nothing ($(captured) sounds)"
echo "PASS (screenshots in $SHOTS)"
