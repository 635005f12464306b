#!/usr/bin/env bash
# The first right-click on the face after a skin preview and Cancel opens the
# menu. Cancel loads the stored skin again, which gives the hands window a new
# window region; on an X display without a window manager (the clock started
# by scripts/run.sh on a bare display) Wine then waits two seconds for one as
# it hides the dialog, and a click made meanwhile lands on the hands window.
# So this script runs in a Wine session of its own, on this display, without
# the virtual desktop the other scripts use, where that wait does not happen.
set -euo pipefail
if [ -z "${ZENTICK_BARE_SESSION:-}" ]; then
  [ -n "${DISPLAY:-}" ] || { echo "run inside scripts/with-wine.sh (DISPLAY unset)" >&2; exit 2; }
  exec env ZENTICK_BARE_SESSION=1 ZENTICK_DISPLAY="$DISPLAY" \
    ZENTICK_WINEPREFIX="${ZENTICK_BUILD_DIR:-$PWD}/wineprefix-bare" \
    "$(dirname "$0")/../../scripts/with-wine.sh" bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"

face_width_is() {
  local rect l r
  rect=$(field rect "$(probe TAlphaClock)")
  IFS=, read -r l _ r _ <<<"$rect"
  [ -n "$r" ] && [ $((r - l)) -eq "$1" ]
}

make_app
before=$(shot before)
start_zentick
read -r width _ _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$E2E_SKINS/Default.png")"
read -r large_width _ <<<"$(pixels skin "$E2E_SKINS/Large.png")"
cx=$((200 + grab_x))
cy=$((200 + grab_y))
# The bare screen is black, where the skin's dark rim does not show: the
# windows' sizes are read from Wine instead of the screen.
wait_face "$before" >/dev/null
wait_for "$SETTLE" face_width_is "$width" || fail "the face is not Default.png's size: $(probe TAlphaClock)"

for round in 1 2; do
  step "round $round: Large.png previewed, Cancel, then one right-click on the face"
  menu=$(open_menu "$cx" "$cy" "menu-$round")
  choose "$menu" 7
  wait_for "$SETTLE" dialog_shown 1 || fail "the settings dialog did not open ($(shot "no-dialog-$round"))"
  read -r x y <<<"$(centre_of $TV 2)"
  xdotool mousemove "$x" "$y" click 1
  wait_for "$SETTLE" header "背景设置     " || fail "page 背景设置 not shown ($(shot "page-$round"))"
  row=$(row_of Large.png)
  [ -n "$row" ] || fail "Large.png is not in the skin list: $(probe TFormSetting $LB)"
  read -r x y <<<"$(centre_of $LB $((row - 1)))"
  xdotool mousemove "$x" "$y" click 1
  wait_for "$SETTLE" face_width_is "$large_width" ||
    fail "the face did not take Large.png's size: $(probe TAlphaClock) ($(shot "preview-$round"))"
  read -r x y <<<"$(centre_of $CANCEL)"
  xdotool mousemove "$x" "$y" click 1
  # The click comes as soon as the stored skin is back, while Wine may still be
  # hiding the dialog (the screen shows the clock again only after that); a
  # second click would hide the fault, so there is one.
  wait_for "$SETTLE" face_width_is "$width" ||
    fail "Cancel did not bring the stored skin back: $(probe TAlphaClock) ($(shot "cancel-$round"))"
  xdotool mousemove "$cx" "$cy" click 3
  wait_for "$SETTLE" menu_shown "first-click-$round" ||
    fail "round $round: the first right-click on the face after Cancel opened no menu" \
      "($SHOTS/first-click-$round.png)"
  echo "round $round: the menu opened on the first right-click"
  xdotool key Escape
  wait_for "$SETTLE" menu_closed "menu-closed-$round" || fail "the menu stayed open ($SHOTS/menu-closed-$round.png)"
  wait_for "$SETTLE" dialog_shown 0 || fail "the dialog stayed open after Cancel ($(shot "dialog-$round"))"
done
echo "PASS (screenshots in $SHOTS)"
