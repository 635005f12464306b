#!/usr/bin/env bash
# The clock on screens of 144 and 192 DPI: started there, it shows the skin's
# master drawn for the screen at its stored place, with its hands and centre
# mark at their scaled places; the screenshots are left for a look.
. "$(dirname "$0")/lib.sh"

set_dpi() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 </dev/null
}
# The scripts after this one share the prefix and expect 96 DPI.
trap 'set_dpi 96; cleanup' EXIT

start_desktop
before=$(shot before)
for case in "144 Default@1.5x.png" "192 Default@2x.png"; do
  read -r dpi master <<<"$case"
  step "at $dpi DPI: $master at the stored place"
  make_app
  write_ini "MainForm/Left=300" "MainForm/Top=150"
  set_dpi "$dpi"  # read by the new process
  start_zentick
  wait_face "$before" >/dev/null
  expect_skin_at "at-$dpi" "$before" "$APP/Skins/$master" 300 150
  stop_and_clear "$before"
done
echo "PASS"
