#!/usr/bin/env bash
# Idle cost of the clock. Zentick.exe runs under Wine side by side with the
# floor of its design (bench/win32/idle_floor.exe: the same two timers, each
# tick only reading the local time) and `xclock -update 1` on the same display,
# once with a jumping and once with a sweeping second hand; for each round the
# CPU time and private memory of the processes, and Zentick's ratios. Beside
# them runs the floor with a window (idle_floor.exe jumping|sweeping: a window
# with a key colour, like the hands window, and one line for a second hand),
# which tells what the window system itself costs for such a window.
#   bench/idle_cpu.sh [path/to/Zentick.exe]
#   IDLE_SECONDS  how long each round measures (default 60)
#   IDLE_SETTLE   seconds given to the processes to start before the measure
#                 begins (default 5)
#   IDLE_CLOCKS   how many clocks Zentick shows: the main one and the rest
#                 for another time zone each (default 1)
# The exe runs from a fresh application folder (its Skins\ copied beside it),
# in a Wine prefix of its own (build/wineprefix-bench unless ZENTICK_WINEPREFIX).
# Needs `cmake --build --preset windows`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${IDLE_SECONDS:-60}"
clocks="${IDLE_CLOCKS:-1}"
settle="${IDLE_SETTLE:-5}"

# shellcheck source=bench/wine_process.sh
. "$root/bench/wine_process.sh"

# The wineserver of this prefix: it works in a directory named after the
# prefix's device and inode.
prefix_server() {
  local name pid
  name="server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")"
  for pid in $(pgrep -x 'wineserver(64)?'); do
    if [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ]; then
      echo "$pid"
      return
    fi
  done
}

# The loader becomes the Windows process itself, under the same id.
expect_exe() {
  if ! tr '\0' ' ' <"/proc/$1/cmdline" | grep -q "$2"; then
    echo "process $1 is not $2: $(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null)" >&2
    exit 1
  fi
}

# One round: the three processes started together, measured together. Their
# CPU time is read every second. Under a virtual machine a process is charged
# for the moments its processor is taken away while it runs, which at a few
# tenths of a millisecond of work per wake-up swings a minute's total by half;
# the median second is robust against that, and is what the ratios compare.
round() {
  local mode=$1 jump=$2 app zpid fpid wpid xpid server i
  app="$(make_app_folder "$exe" idle)"
  printf '[Options]\r\nSecondJump=%s\r\n' "$jump" >"$app/Zentick.ini"
  # The clocks for other time zones beside the main one, in a row above it.
  local n
  for n in $(seq 2 "$clocks"); do
    printf '[Clock%s]\r\nZone=Pacific Standard Time\r\nLabel=Clock %s\r\nLeft=%s\r\nTop=20\r\nSecondJump=%s\r\n' \
      "$n" "$n" $((150 * n)) "$jump" >>"$app/Zentick.ini"
  done
  "$WINELOADER" "$app/Zentick.exe" >"$app/wine.log" 2>&1 </dev/null &
  zpid=$!
  "$WINELOADER" "$floor" >"$app/floor.log" 2>&1 </dev/null &
  fpid=$!
  "$WINELOADER" "$floor" "$mode" >"$app/floor-window.log" 2>&1 </dev/null &
  wpid=$!
  sleep "$settle"
  # Mapped after Wine's desktop window has settled, so it shows above it.
  xclock -update 1 -geometry 164x164+600+200 >/dev/null 2>&1 </dev/null &
  xpid=$!
  pids="$zpid $fpid $wpid $xpid" apps="$app"
  sleep 2
  expect_exe "$zpid" Zentick.exe
  expect_exe "$fpid" idle_floor.exe
  expect_exe "$wpid" idle_floor.exe
  server="$(prefix_server)"
  local hour0 hour1
  hour0="$(date +%H)"
  for i in $(seq 0 "$seconds"); do
    [ "$i" -eq 0 ] || sleep 1
    echo "$(cpu_ns "$zpid" || echo x) $(cpu_ns "$fpid" || echo x) $(cpu_ns "$xpid" || echo x)" \
      "$(cpu_ns "$wpid" || echo x)" \
      "$([ -n "$server" ] && cpu_ns "$server" || echo 0)"
  done >"$app/samples"
  hour1="$(date +%H)"
  if grep -q x "$app/samples"; then
    echo "a process ended during the run: $(tr '\0' ' ' </proc/$$/cmdline)" >&2
    exit 1
  fi
  local zkb fkb xkb wkb
  zkb="$(private_kb "$zpid")" fkb="$(private_kb "$fpid")" xkb="$(private_kb "$xpid")"
  wkb="$(private_kb "$wpid")"

  echo "$mode second hand, $clocks clock(s), ${seconds} s side by side (start-up left out):"
  awk -v zkb="$zkb" -v fkb="$fkb" -v xkb="$xkb" -v wkb="$wkb" -v mode="$mode" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    NR == 1 { for (k = 1; k <= 5; k++) { first[k] = $k; last[k] = $k } next }
    { n++; for (k = 1; k <= 5; k++) { d[k, n] = $k - last[k]; last[k] = $k } }
    END {
      for (k = 1; k <= 5; k++) {
        total[k] = (last[k] - first[k]) / 1e9
        for (i = 1; i <= n; i++) col[i] = d[k, i]
        med[k] = median(col, n) / 1e9
      }
      printf "  %-20s %13s %16s %14s\n", "", "CPU total (s)", "median s (ms/s)", "private (kB)"
      printf "  %-20s %13.3f %16.3f %14d\n", "Zentick.exe", total[1], med[1] * 1e3, zkb
      printf "  %-20s %13.3f %16.3f %14d\n", "idle_floor.exe", total[2], med[2] * 1e3, fkb
      printf "  %-20s %13.3f %16.3f %14d\n", "xclock -update 1", total[3], med[3] * 1e3, xkb
      printf "  %-20s %13.3f %16.3f %14s\n", "wineserver (shared)", total[5], med[5] * 1e3, ""
      printf "  %-20s %13.3f %16.3f %14d\n", "floor with a window", total[4], med[4] * 1e3, wkb
      r = function_ratio(med[1], med[2]); rt = function_ratio(total[1], total[2])
      printf "  Zentick / floor: %s (totals: %s), %d kB more private memory\n", r, rt, zkb - fkb
      printf "  Zentick / xclock: %s (totals: %s)\n", function_ratio(med[1], med[3]), function_ratio(total[1], total[3])
      printf "  Zentick / floor with a window: %s (totals: %s)\n", function_ratio(med[1], med[4]), function_ratio(total[1], total[4])
    }
    function function_ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
  ' "$app/samples"
  stop_round
  # The hourly announcement would be measured with the idle clock.
  if [ "$hour0" != "$hour1" ]; then
    echo "  (the hour changed during the round: its announcement is in Zentick's total)"
  fi
}

pids="" apps=""
# shellcheck disable=SC2317  # run by the trap and by round
stop_round() {
  local p
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for p in $apps; do rm -rf "$p"; done
  pids="" apps=""
}

if [ "${1:-}" = "--inside" ]; then
  exe="$2" floor="$3"
  trap stop_round EXIT
  round jumping 1
  round sweeping 0
  exit 0
fi

exe="${1:-$root/build/windows/app/Zentick.exe}"
floor="$root/build/windows/bench/win32/idle_floor.exe"
for f in "$exe" "$floor"; do
  [ -f "$f" ] || { echo "no $f: build the windows preset first, or name the exe" >&2; exit 1; }
done
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
export ZENTICK_WINEPREFIX="${ZENTICK_WINEPREFIX:-$root/build/wineprefix-bench}"
"$root/scripts/with-wine.sh" "$root/bench/idle_cpu.sh" --inside "$exe" "$floor"
