#!/usr/bin/env bash
# An alarm driven like a user: added through 闹钟… for a coming minute by
# typing its time and label, stored, kept across a restart, and ringing at its
# minute in its window with its label, 关闭 sending it away; a once alarm is
# then turned off in the file.
. "$(dirname "$0")/lib.sh"

skin="$E2E_SKINS/Default.png"
read -r _ _ _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$skin")"
cx=$((40 + grab_x))
cy=$((60 + grab_y))
# The screen centre of control $2 of the window of class $1.
centre_in() {
  local l t r b
  IFS=, read -r l t r b <<<"$(field rect "$(probe "$1" "$2")")"
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}
# Clicks into edit box $1 of the alarms dialog and types $2 in place of its text.
type_into() {
  local x y
  read -r x y <<<"$(centre_in TFormAlarms "$1")"
  xdotool mousemove "$x" "$y" click 1
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 50 "$2"
}
alarms_shown() { probe_is TFormAlarms - visible 1; }
ringing() { probe_is TZentickAlarm - visible 1; }

make_app
write_ini "MainForm/Left=40" "MainForm/Top=60" "Options/Givetime=7"
start_desktop
before=$(shot before)
start_zentick
wait_face "$before" >/dev/null

step "an alarm added through 闹钟… for two minutes from now"
# Two minutes on, so that typing it and a restart both come before its minute.
read -r hh mm <<<"$(date -d '+2 min' '+%H %M')"
menu=$(open_menu "$cx" "$cy" menu-alarms)
choose "$menu" 5
wait_for "$SETTLE" alarms_shown || fail "the alarms dialog did not open ($(shot no-alarms))"
type_into 302 "$hh"  # the hour
type_into 305 "$mm"  # the minute
type_into 318 "Tea"  # the label
read -r x y <<<"$(centre_in TFormAlarms 319)"  # 添加
xdotool mousemove "$x" "$y" click 1
expect_ini Alarm1/Time "$hh:$mm"
expect_ini Alarm1/Label "Tea"
expect_ini Alarm1/Days ""
shot dialog >/dev/null
xdotool key Escape
closed() { ! alarms_shown; }
wait_for "$SETTLE" closed || fail "Esc did not close the alarms dialog ($(shot alarms-stayed))"

step "quit and start again: the alarm is kept"
quit_by_menu "$cx" "$cy" "$before"
expect_ini Alarm1/Time "$hh:$mm"
start_zentick
wait_face "$before" >/dev/null

step "it rings at $hh:$mm with its label, and 关闭 sends it away"
wait_for 200 ringing || fail "no alarm window by $hh:$mm ($(shot no-ring))"
label=$(field text "$(probe TZentickAlarm 310)")
[ "$label" = "Tea" ] || fail "the alarm window shows '$label', not 'Tea' ($(shot ring))"
echo "ringing: $(shot ringing)"
expect_ini Alarm1/Enabled 0  # a once alarm is done with
[ -n "$(ini_value Alarm1/LastRung)" ] || fail "LastRung not written"
read -r x y <<<"$(centre_in TZentickAlarm 2)"  # 关闭
xdotool mousemove "$x" "$y" click 1
gone() { ! ringing; }
wait_for "$SETTLE" gone || fail "关闭 left the alarm window up ($(shot still-ringing))"
echo "PASS"
