#!/usr/bin/env bash
# The settings dialog driven like a user: opened from the face's menu, each
# page looked at, the opacity slider moved with the keyboard, another skin
# previewed and stored with OK, kept across a restart, and Cancel bringing
# the stored skin back after a preview.
. "$(dirname "$0")/lib.sh"

open_settings() { open_settings_at "$cx" "$cy" "$1"; }
# Moves the dialog by its title bar from its design place to the right half,
# away from the clock.
move_dialog_right() {
  drag 330 276 450 0
  moved() { local r; r=$(field rect "$(probe TFormSetting)"); [ "${r%%,*}" -ge 600 ]; }
  wait_for "$SETTLE" moved || fail "the dialog did not move: $(probe TFormSetting) ($(shot not-moved))"
}

make_app
write_ini "Options/Givetime=7"
start_desktop
before=$(shot before)
start_zentick
skin="$E2E_SKINS/Default.png"
read -r _ _ _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$skin")"
cx=$((200 + grab_x))
cy=$((200 + grab_y))
wait_face "$before" >/dev/null
expect_skin_at start-up "$before" "$skin" 200 200

step "open the dialog from the face's menu: page 系统设置 first"
open_settings first
wait_for "$SETTLE" header "系统设置     " || fail "header '$(field text "$(probe TFormSetting $LAB_INFO)")'"
shot page-system >/dev/null

move_dialog_right
# The clock is looked at in the left half only, where the dialog is not.
left_half() { E2E_AREA=600x800 "$@"; }
before_left="$SHOTS/before-left.png"
convert "$before" -crop 600x800+0+0 +repage "$before_left"

step "each node of the tree shows its page and its header"
node=0
for label in "系统设置" "界面设置" "背景设置" "报时设置"; do
  read -r x y <<<"$(centre_of $TV $node)"
  click_at "$x" "$y"
  wait_for "$SETTLE" header "$label     " ||
    fail "node $node: header '$(field text "$(probe TFormSetting $LAB_INFO)")' ($(shot "node-$node"))"
  echo "node $node: $label, $(shot "page-$node")"
  node=$((node + 1))
done
# The pages differ from each other on the screen.
[ "$(md5sum "$SHOTS"/page-{0,1,2,3}.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 4 ] ||
  fail "two pages look the same ($SHOTS/page-*.png)"

step "the slider with the keyboard: the hands window's opacity follows"
read -r x y <<<"$(centre_of $TV 1)"
click_at "$x" "$y"
wait_for "$SETTLE" header "界面设置     " || fail "page 界面设置 not shown"
# Tab from the tree passes the hidden Button1, then reaches the slider.
xdotool key Tab Tab
for keys in "Home:1" "End:255" "Left Left Left:240"; do
  # shellcheck disable=SC2086
  xdotool key ${keys%%:*}
  want=${keys##*:}
  wait_for "$SETTLE" probe_is TFormSetting "$TRACK" pos "$want" ||
    fail "keys ${keys%%:*}: slider at $(field pos "$(probe TFormSetting $TRACK)"), expected $want"
  wait_for "$SETTLE" probe_is TFrmZentick - alpha "$want" ||
    fail "keys ${keys%%:*}: hands opacity $(field alpha "$(probe TFrmZentick)"), expected $want"
  # The face follows at once: without a compositor its colours darken by the
  # opacity (at 1 even its soft edge is gone, so that one is not compared).
  [ "$want" -gt 1 ] && left_half expect_skin_at "slider-$want" "$before_left" "$skin" 200 200 "$want"
  echo "slider $want, hands window alpha $want"
done

step "another skin in the list: the face takes its size and picture"
read -r x y <<<"$(centre_of $TV 2)"
click_at "$x" "$y"
wait_for "$SETTLE" header "背景设置     " || fail "page 背景设置 not shown"
large="$E2E_SKINS/Large.png"
# The list holds the skins in the order the folder gives them.
row=$(row_of Large.png)
[ -n "$row" ] || fail "Large.png is not in the skin list: $(probe TFormSetting $LB)"
read -r x y <<<"$(centre_of $LB $((row - 1)))"
click_at "$x" "$y"
left_half expect_skin_at preview "$before_left" "$large" 200 200 240
shot page-skins-preview >/dev/null
# The face is the large skin now: it is grabbed where that one shows.
read -r _ _ _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$large")"
cx=$((200 + grab_x))
cy=$((200 + grab_y))

step "the hot key works while the dialog is open; OK then stores the box's state"
# With no window manager the X focus follows the pointer: onto the dialog.
read -r x y <<<"$(centre_of $TV 2)"
xdotool mousemove "$x" "$y"
xdotool key ctrl+alt+shift+i
expect_ini Options/TrayIconVisible 0

step "OK stores every choice"
read -r x y <<<"$(centre_of $OK)"
click_at "$x" "$y"
expect_dialog 0
expect_ini Options/BmpFilename Large.png
expect_ini Options/AlphaBlendValue 240
expect_ini Options/Givetime 7
expect_ini Options/VoiceType G
expect_ini Options/TrayIconVisible 1  # the box, which the hot key left as it was
echo "Zentick.ini: $(tr '\r\n' '  ' <"$APP/Zentick.ini")"

step "quit, start again: the choices are kept"
quit_by_menu "$cx" "$cy" "$before"
start_zentick
wait_face "$before" >/dev/null
expect_skin_at restart "$before" "$large" 200 200 240

step "a skin previewed, then Cancel: the stored skin comes back"
open_settings again
move_dialog_right
wait_for "$SETTLE" probe_is TFormSetting "$TRACK" pos 240 || fail "the slider does not show 240"
read -r x y <<<"$(centre_of $TV 2)"
click_at "$x" "$y"
row=$(row_of Ring.png)
read -r x y <<<"$(centre_of $LB $((row - 1)))"
click_at "$x" "$y"
left_half expect_skin_at ring-preview "$before_left" "$E2E_SKINS/Ring.png" 200 200 240
read -r x y <<<"$(centre_of $CANCEL)"
click_at "$x" "$y"
expect_dialog 0
left_half expect_skin_at after-cancel "$before_left" "$large" 200 200 240
expect_ini Options/BmpFilename Large.png
echo "PASS (screenshots in $SHOTS)"
