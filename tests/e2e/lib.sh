# Shared by the end-to-end scripts: a fresh application folder, Zentick.exe
# started and stopped under Wine, screenshots, mouse and Zentick.ini.
# Sourced as `. lib.sh <path of Zentick.exe> <Skins folder>` inside
# scripts/with-wine.sh, which provides DISPLAY, WINEPREFIX and a running wineserver.
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 <Zentick.exe> <Skins folder>" >&2; exit 2; }
E2E_EXE="$(realpath "$1")"
E2E_SKINS="$(realpath "$2")"
[ -f "$E2E_EXE" ] || { echo "no Zentick.exe at $E2E_EXE" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] ||
  { echo "run inside scripts/with-wine.sh (DISPLAY and WINEPREFIX unset)" >&2; exit 2; }

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
E2E_NAME="$(basename "$0" .sh)"
WINE=/usr/lib/wine/wine64
WORK="$(mktemp -d "${TMPDIR:-/tmp}/zentick-e2e.XXXXXX")"
APP="$WORK/app"
# CTest runs in the build tree, so the pictures stay there for a look afterwards.
SHOTS="$PWD/e2e-shots/$E2E_NAME"
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
ZENTICK_PID=""
DESKTOP_PID=""

pixels() { python3 "$E2E_DIR/pixels.py" "$@"; }

fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  [ -s "$WORK/zentick.log" ] && { echo "--- Wine output:" >&2; tail -20 "$WORK/zentick.log" >&2; }
  exit 1
}

step() { echo "== $*"; }

# How long a check waits for the screen or Zentick.ini to show what it expects:
# far longer than it takes on a loaded machine, so reaching it means a fault.
SETTLE=20

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.25
  done
}

alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }

stop_pid() {
  local pid=$1
  alive "$pid" || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 40); do alive "$pid" || break; sleep 0.1; done
  alive "$pid" && kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_zentick() {
  stop_pid "$ZENTICK_PID"
  ZENTICK_PID=""
}

cleanup() {
  stop_zentick
  stop_pid "$DESKTOP_PID"
  # The next script's desktop must not meet this one still going away.
  [ -n "$DESKTOP_PID" ] && wait_for 10 desktop_gone
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A fresh application folder: Zentick.exe with Skins\ beside it, no settings file.
make_app() {
  local skins=${1:-$E2E_SKINS}
  rm -rf "$APP"
  mkdir -p "$APP"
  cp "$E2E_EXE" "$APP/Zentick.exe"
  cp -r "$skins" "$APP/Skins"
}

# Writes Zentick.ini from "Section/Key=Value" arguments, as Windows would (CRLF).
write_ini() {
  local section="" arg
  : >"$APP/Zentick.ini"
  for arg in "$@"; do
    if [ "${arg%%/*}" != "$section" ]; then
      section=${arg%%/*}
      printf '[%s]\r\n' "$section" >>"$APP/Zentick.ini"
    fi
    printf '%s\r\n' "${arg#*/}" >>"$APP/Zentick.ini"
  done
}

# Prints the value of Section/Key from the application's Zentick.ini (empty if absent).
ini_value() {
  local section=${1%%/*} key=${1#*/}
  [ -f "$APP/Zentick.ini" ] || return 0
  tr -d '\r' <"$APP/Zentick.ini" | awk -v s="[$section]" -v k="$key" '
    /^\[/ { in_s = ($0 == s); next }
    in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

# Saves a screenshot as $SHOTS/$1.png and prints its path.
# With E2E_AREA set to "WxH", only that much of the screen from its top-left
# corner is taken, so a window elsewhere (a dialog) stays out of the picture.
shot() {
  local path="$SHOTS/$1.png"
  import -silent -window root ${E2E_AREA:+-crop "$E2E_AREA+0+0"} "$path"
  echo "$path"
}

centre_pixel() { import -silent -window root -crop 1x1+640+400 -depth 8 txt:- 2>/dev/null; }
desktop_painted() { ! centre_pixel | grep -q '#000000'; }
desktop_gone() { centre_pixel | grep -q '#000000'; }

# Wine's virtual desktop, up before the clock so that a "before" picture exists.
# An explorer that finds the desktop of a script before it still being torn
# down ends at once without a desktop: it is started again.
start_desktop() {
  local end=$((SECONDS + 60))
  until desktop_painted; do
    if ! alive "$DESKTOP_PID"; then
      "$WINE" explorer /desktop=Default,1280x800 >>"$WORK/desktop.log" 2>&1 &
      DESKTOP_PID=$!
    fi
    [ $SECONDS -lt $end ] ||
      fail "Wine's virtual desktop did not appear within 60 s ($(shot no-desktop))"
    sleep 0.25
  done
}

# Starts the application folder's Zentick.exe; extra arguments are environment settings.
start_zentick() {
  env "$@" "$WINE" "$APP/Zentick.exe" >"$WORK/zentick.log" 2>&1 &
  ZENTICK_PID=$!
}

# Whether the screen, saved as $SHOTS/$1.png, shows over the picture $2 the
# face box $3 and the skin $4 at ($5, $6) with its hands; what it saw is left
# in SEEN.
SEEN=""
skin_shown() {
  local after="$SHOTS/$1.png" before=$2 want=$3 skin=$4 left=$5 top=$6 opacity=${7:-255} box
  shot "$1" >/dev/null
  box=$(pixels face-box "$before" "$after" 2>&1) || box="none"
  if [ "$box" != "$want" ]; then
    SEEN="face box (left top width height) '$box', expected '$want'"
    return 1
  fi
  SEEN=$(pixels check-face "$after" "$before" "$skin" "$left" "$top" "$opacity" 2>&1)
}

# Waits until the screen, over the picture $2 taken before the clock started,
# shows the skin $3 at ($4, $5) with its hands and nothing else new, at the
# opacity $6 (default 255); $1 names the check and its screenshot.
expect_skin_at() {
  local what=$1 before=$2 skin=$3 left=$4 top=$5 opacity=${6:-255} vx vy vw vh
  read -r _ _ vx vy vw vh _ _ _ _ <<<"$(pixels skin "$skin")"
  wait_for "$SETTLE" skin_shown "$what" "$before" "$((left + vx)) $((top + vy)) $vw $vh" \
    "$skin" "$left" "$top" "$opacity" ||
    fail "$what: the screen does not show $(basename "$skin") at ($left, $top) with its hands" \
      "within $SETTLE s; last seen in $SHOTS/$what.png: $SEEN"
  echo "$what: $SEEN"
}

# Waits until a face has appeared compared with the picture $1 and stands
# still (the same box twice in a row); prints "left top width height".
wait_face() {
  local before=$1 box="" last="" probe="$WORK/probe.png"
  local end=$((SECONDS + 40))
  while [ $SECONDS -lt $end ]; do
    alive "$ZENTICK_PID" || fail "Zentick.exe ended during start-up"
    import -silent -window root "$probe"
    box=$(pixels face-box "$before" "$probe" 2>/dev/null) || box=""
    [ -n "$box" ] && [ "$box" = "$last" ] && { echo "$box"; return 0; }
    last=$box
    sleep 0.3
  done
  fail "no clock face appeared within 40 s (last box '${box}', $(shot no-face))"
}

screen_is() {
  import -silent -window root "$WORK/probe.png"
  ! pixels face-box "$1" "$WORK/probe.png" >/dev/null 2>&1
}

# Stops Zentick.exe and waits until the screen shows the picture $1 again.
stop_and_clear() {
  stop_zentick
  wait_for "$SETTLE" screen_is "$1" ||
    fail "the clock stayed on screen after Zentick.exe ended ($(shot not-cleared))"
}

# Moves the mouse in steps from ($1, $2) by ($3, $4) with the left button held.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 i
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((x + dx * i / 10)) $((y + dy * i / 10))
    sleep 0.05
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

expect_eq() {
  local what=$1 expected=$2 seen=$3
  [ "$expected" = "$seen" ] || fail "$what: expected '$expected', seen '$seen'"
}

# The context menu, opened with a right-click and read from the screen.
menu_shown() {
  local -a fields=()
  MENU=$(pixels menu "$(shot "$1")" 2>/dev/null) || MENU=""
  read -r -a fields <<<"$MENU"
  [ ${#fields[@]} -eq 15 ]
}

# Right-clicks at ($1, $2) and waits for the menu with its 11 caption rows; prints
# what `pixels menu` finds: its box, then each row's centre y ("+" when ticked).
open_menu() {
  local x=$1 y=$2 name=$3 probe="$SHOTS/$3.png"
  local -a fields=()
  xdotool mousemove "$x" "$y" click 3
  wait_for "$SETTLE" menu_shown "$name" && { echo "$MENU"; return 0; }
  [ -n "$MENU" ] || fail "no menu opened by a right-click at ($x, $y) ($probe)"
  read -r -a fields <<<"$MENU"
  fail "the menu in $probe shows $((${#fields[@]} - 4)) caption rows, expected 11 ($MENU)"
}

# Clicks caption row $2 (1-based) of the menu described by $1.
choose() {
  local -a m
  read -r -a m <<<"$1"
  xdotool mousemove $((m[0] + 40)) "${m[$((3 + $2))]%+}" click 1
}

menu_closed() { pixels no-menu "$(shot "$1")" >/dev/null; }

# Quits the clock with 退出 of the menu of its face at ($1, $2), and waits
# until it has ended and the screen shows the picture $3 again.
quit_by_menu() {
  local menu
  menu=$(open_menu "$1" "$2" menu-exit)
  choose "$menu" 11
  ended() { ! alive "$ZENTICK_PID"; }
  wait_for "$SETTLE" ended || fail "Zentick.exe still runs after 退出"
  wait "$ZENTICK_PID" 2>/dev/null || true
  ZENTICK_PID=""
  wait_for "$SETTLE" screen_is "$3" || fail "the clock stayed on the screen ($(shot not-cleared))"
}
ini_is() { [ "$(ini_value "$1")" = "$2" ]; }
expect_ini() {
  wait_for "$SETTLE" ini_is "$1" "$2" || fail "Zentick.ini: $1 expected '$2', seen '$(ini_value "$1")'"
}

# What window_probe.exe says of the first window of class $1 (or of its child
# control with id $2): one line of key=value, "found=0" when there is none.
probe() {
  "$WINE" "${ZENTICK_PROBE:?window_probe.exe not given}" "$@" >"$WORK/probe.txt" 2>/dev/null || true
  tr -d '\r' <"$WORK/probe.txt"
}
# The value of key $1 in the probe line $2 (text= takes the rest of the line).
field() {
  if [ "$1" = text ]; then sed -n 's/.* text=//p' <<<"$2"; else
    tr ' ' '\n' <<<"${2%% text=*}" | sed -n "s/^$1=//p" | head -1
  fi
}
# Succeeds when key $3 of window $1 (control $2, or "-" for the window itself) is $4.
probe_is() {
  local line
  if [ "$2" = - ]; then line=$(probe "$1"); else line=$(probe "$1" "$2"); fi
  [ "$(field "$3" "$line")" = "$4" ]
}

# The settings dialog: its control ids (win32/settings_dialog_layout.h) and
# helpers of the scripts that drive it.
TV=100 LAB_INFO=103 TRACK=111 LB=129 OK=132 CANCEL=133
CHK_QUIET=135 QUIET_FROM=137 QUIET_TO=139 CHK_FULL_SCREEN=140 CHK_CHIME=141 VOLUME=143
AUDITION=144 VOICES=146

# Waits for the dialog to be shown ($1 = 1) or hidden ($1 = 0).
dialog_shown() { probe_is TFormSetting - visible "$1"; }
expect_dialog() {
  wait_for "$SETTLE" dialog_shown "$1" ||
    fail "the settings dialog is not $([ "$1" = 1 ] && echo shown || echo hidden) ($(shot "dialog-$1"))"
}
# The centre of control $1 on the screen, or of row $2 of a list or tree.
centre_of() {
  local line rect l t r b h
  line=$(probe TFormSetting "$1")
  rect=$(field rect "$line")
  IFS=, read -r l t r b <<<"$rect"
  if [ $# -ge 2 ]; then
    h=$(field itemheight "$line")
    echo "$((l + 40)) $((t + 2 + h * $2 + h / 2))"
  else
    echo "$(((l + r) / 2)) $(((t + b) / 2))"
  fi
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
header() { probe_is TFormSetting "$LAB_INFO" text "$1"; }
# The 1-based row of item $1 in list $2 (the skin list by default); empty if absent.
row_of() {
  tr '|' '\n' <<<"$(field items "$(probe TFormSetting "${2:-$LB}")")" | grep -n -x "$1" |
    cut -d: -f1 || true
}
# Opens the dialog from the menu of the face at ($1, $2); $3 names the screenshot.
open_settings_at() {
  local menu
  menu=$(open_menu "$1" "$2" "menu-$3")
  choose "$menu" 7
  expect_dialog 1
}
# Shows the page of tree node $1 (0 to 4) and waits for its header $2.
show_page() {
  local x y
  read -r x y <<<"$(centre_of "$TV" "$1")"
  click_at "$x" "$y"
  wait_for "$SETTLE" header "$2     " ||
    fail "page $2 not shown: header '$(field text "$(probe TFormSetting "$LAB_INFO")")' ($(shot "page-$1"))"
}

