#!/usr/bin/env bash
# Clocks for other time zones driven like a user: two added from the main
# clock's menu through the dialog (typing the zone), each beside the others
# with its hands at its zone's time and its label under it; kept across a
# restart; one closed from its own menu, its section gone with it.
. "$(dirname "$0")/lib.sh"

skin="$E2E_SKINS/Default.png"
read -r sw sh _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$skin")"

# The stored place of clock $1 ("Clock2", ...), as "left top".
place_of() { echo "$(ini_value "$1/Left") $(ini_value "$1/Top")"; }
# The zone's wall clock now and a minute before, as HH:MM (a reading may fall either side).
times_in() {
  local now
  now=$(date +%s)
  echo "$(TZ=$1 date -d "@$now" +%H:%M) $(TZ=$1 date -d "@$((now - 60))" +%H:%M)"
}
# Checks the clock at ($2, $3): the skin with its hands, the hands at the time
# of the system zone $4 (Linux's name of it), and its label under it.
expect_zone_clock() {
  local name=$1 left=$2 top=$3 tz=$4 shot_path
  # Other clocks stand beside it: only its own box is compared.
  face_there() { SEEN=$(pixels check-face "$(shot "$name")" "$before" "$skin" "$left" "$top" 2>&1); }
  wait_for "$SETTLE" face_there ||
    fail "$name: the skin with its hands is not at ($left, $top): $SEEN ($SHOTS/$name.png)"
  shot_path=$(shot "$name-hands")
  # shellcheck disable=SC2046  # the times are separate words
  pixels hands-at "$shot_path" "$skin" "$left" "$top" $(times_in "$tz") ||
    fail "$name: the hands do not show $tz's time ($shot_path)"
  pixels label-under "$shot_path" "$left" "$top" "$sw" "$sh" || fail "$name: no label ($shot_path)"
}
dialog_is() { probe_is TFormAddClock - visible "$1"; }
# Adds a clock through the dialog from the main clock's menu, typing $1.
add_clock() {
  local menu
  menu=$(open_menu "$cx" "$cy" "menu-add-$2")
  choose "$menu" 6
  wait_for "$SETTLE" dialog_is 1 || fail "the add-a-clock dialog did not open ($(shot no-dialog))"
  xdotool type --delay 50 "$1"
  xdotool key Return
  closed() { ! dialog_is 1; }  # hidden, or gone with its window
  wait_for "$SETTLE" closed || fail "the dialog stayed open ($(shot dialog-stayed))"
}

make_app
write_ini "MainForm/Left=40" "MainForm/Top=60" "Options/Givetime=7"
start_desktop
before=$(shot before)
cx=$((40 + grab_x))
cy=$((60 + grab_y))
start_zentick
wait_face "$before" >/dev/null
expect_skin_at main "$before" "$skin" 40 60

step "two clocks added from the menu: India, then US Pacific"
add_clock "kolkata" india
expect_ini Clock2/Zone "India Standard Time"
expect_ini Clock2/Label "Chennai"
add_clock "pacific time (us" pacific
expect_ini Clock3/Zone "Pacific Standard Time"
read -r l2 t2 <<<"$(place_of Clock2)"
read -r l3 t3 <<<"$(place_of Clock3)"
[ "$l2" -ge $((40 + sw)) ] && [ "$l3" -ge $((l2 + sw)) ] ||
  fail "the new clocks do not stand in a row beside the main one: $l2 and $l3"
expect_zone_clock india "$l2" "$t2" Asia/Kolkata
expect_zone_clock pacific "$l3" "$t3" America/Los_Angeles

step "quit and start again: both where they were, with their labels"
quit_by_menu "$cx" "$cy" "$before"
start_zentick
wait_face "$before" >/dev/null
expect_zone_clock india-again "$l2" "$t2" Asia/Kolkata
expect_zone_clock pacific-again "$l3" "$t3" America/Los_Angeles
echo "three clocks side by side: $SHOTS/pacific-again-hands.png"

step "the Indian clock closed from its own menu: its section and its windows go"
xdotool mousemove $((l2 + grab_x)) $((t2 + grab_y)) click 3
zone_menu() {
  local -a f=()
  MENU=$(pixels menu "$(shot zone-menu)" 2>/dev/null) || MENU=""
  read -r -a f <<<"$MENU"
  [ ${#f[@]} -eq 10 ]  # its box and six caption rows
}
wait_for "$SETTLE" zone_menu || fail "no menu of six rows on the Indian clock: '$MENU'"
choose "$MENU" 6
no_clock2() { ! grep -q '^\[Clock2\]' "$APP/Zentick.ini"; }
wait_for "$SETTLE" no_clock2 || fail "[Clock2] is still in Zentick.ini"
expect_ini Clock3/Zone "Pacific Standard Time"
gone() {
  import -silent -window root "$WORK/probe.png"
  pixels label-under "$WORK/probe.png" "$l2" "$t2" "$sw" "$sh" >/dev/null 2>&1 && return 1
  ! pixels check-face "$WORK/probe.png" "$before" "$skin" "$l2" "$t2" >/dev/null 2>&1
}
wait_for "$SETTLE" gone || fail "the closed clock is still on the screen ($(shot not-closed))"
echo "PASS"
