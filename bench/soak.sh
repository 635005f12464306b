#!/usr/bin/env bash
# Soak: Zentick.exe under Wine for a while with a sweeping second hand and an
# announcement every minute; every minute its private memory, GDI object count
# and CPU time are sampled and printed as a table, then whether memory and
# handles stayed flat.
#   bench/soak.sh [minutes] [path/to/Zentick.exe]     (default 30 minutes)
#   SOAK_INTERVAL  seconds between samples (default 60)
#   SOAK_SLACK_KB  growth of the memory ceiling still called flat (default 1024)
# Runs in a fresh application folder and a Wine prefix of its own
# (build/wineprefix-soak unless ZENTICK_WINEPREFIX). Exits 1 when not flat.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
interval="${SOAK_INTERVAL:-60}"
slack_kb="${SOAK_SLACK_KB:-1024}"

# shellcheck source=bench/wine_process.sh
. "$root/bench/wine_process.sh"

if [ "${1:-}" = "--inside" ]; then
  minutes="$2" exe="$3" gdi="$4"
  app="$(make_app_folder "$exe" soak)"
  # Sweeping second hand; Givetime 3 with TailorMinutes 1 announces every minute.
  printf '[Options]\r\nSecondJump=0\r\nGivetime=3\r\nTailorMinutes=1\r\n' >"$app/Zentick.ini"
  zpid=""
  # shellcheck disable=SC2317  # run by the trap
  stop() {
    if [ -n "$zpid" ]; then kill "$zpid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$app"
  }
  trap stop EXIT
  "$WINELOADER" "$app/Zentick.exe" >"$app/wine.log" 2>&1 </dev/null &
  zpid=$!
  gdi_count() { "$WINELOADER" "$gdi" Zentick.exe 2>/dev/null </dev/null | tr -d '\r' || echo "?"; }
  # Started once its windows hold their GDI objects.
  end=$((SECONDS + 60))
  until [ "$(gdi_count)" != "?" ] && [ "$(gdi_count)" -gt 0 ] 2>/dev/null; do
    [ $SECONDS -lt $end ] || { echo "Zentick.exe did not start" >&2; exit 1; }
    sleep 1
  done
  printf '%7s %14s %12s %13s %11s\n' minute "private (kB)" "GDI objects" "CPU total (s)" "CPU/min (s)"
  last_ticks=0 kbs=() gdis=()
  for m in $(seq 0 "$minutes"); do
    [ "$m" -eq 0 ] || sleep "$interval"
    kill -0 "$zpid" 2>/dev/null || { echo "Zentick.exe ended at minute $m" >&2; exit 1; }
    kb="$(private_kb "$zpid")" gdi_now="$(gdi_count)" ticks="$(cpu_ticks "$zpid")"
    printf '%7s %14s %12s %13s %11s\n' "$m" "$kb" "$gdi_now" "$(seconds_of "$ticks")" \
      "$(seconds_of $((ticks - last_ticks)))"
    last_ticks=$ticks
    kbs+=("$kb") gdis+=("$gdi_now")
  done
  # Memory breathes with each announcement's buffers, so single samples say
  # little: a leak shows as a higher ceiling in the second half than in the
  # first (minute 0, before the first announcement, left out).
  half=$(((minutes + 1) / 2))
  [ "$minutes" -ge 2 ] || half=1
  ceiling() { printf '%s\n' "$@" | sort -n | tail -1; }
  first_kb="$(ceiling "${kbs[@]:1:half}")" last_kb="$(ceiling "${kbs[@]:half+1}")"
  [ -n "$last_kb" ] || last_kb=$first_kb
  first_gdi="${gdis[1]:-${gdis[0]}}" last_gdi="${gdis[-1]}"
  echo "highest private memory: ${first_kb} kB in minutes 1-${half}," \
    "${last_kb} kB in minutes $((half + 1))-${minutes} ($((last_kb - first_kb)) kB);" \
    "GDI objects ${first_gdi} at minute 1, ${last_gdi} at the end"
  if [ $((last_kb - first_kb)) -le "$slack_kb" ] && [ "$last_gdi" = "$first_gdi" ]; then
    echo "verdict: FLAT (memory ceiling within ${slack_kb} kB, GDI objects back to where they were)"
  else
    echo "verdict: NOT FLAT (memory ceiling up more than ${slack_kb} kB, or GDI objects changed)"
    exit 1
  fi
  exit 0
fi

minutes="${1:-30}"
exe="${2:-$root/build/windows/app/Zentick.exe}"
gdi="$root/build/windows/bench/win32/gdi_objects.exe"
for f in "$exe" "$gdi"; do
  [ -f "$f" ] || { echo "no $f: cmake --build --preset windows first" >&2; exit 1; }
done
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
export ZENTICK_WINEPREFIX="${ZENTICK_WINEPREFIX:-$root/build/wineprefix-soak}"
"$root/scripts/with-wine.sh" "$root/bench/soak.sh" --inside "$minutes" "$exe" "$gdi"
