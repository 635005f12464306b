#!/usr/bin/env bash
# Runs a Win32 test executable once for each screen DPI in the Wine prefix of
# the run around it (inside scripts/with-wine.sh). A new Wine process reads
# LogPixels when it starts, so no prefix boots and no wineserver restarts
# between the runs; the prefix is left at 96 DPI, as scripts/with-wine.sh makes it.
#   each_dpi.sh "<dpi> <dpi> ..." <test.exe> [arguments]
set -euo pipefail
dpis=$1
shift
: "${WINEPREFIX:?run inside scripts/with-wine.sh}"
wine=/usr/lib/wine/wine64
set_dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 </dev/null
}
trap 'set_dpi 96' EXIT
trap 'exit 1' INT TERM
failed=""
for dpi in $dpis; do
  set_dpi "$dpi"
  echo "=== at $dpi DPI"
  ZENTICK_EXPECT_DPI=$dpi "$wine" "$@" || failed="$failed $dpi"
done
if [ -n "$failed" ]; then
  echo "=== failed at:$failed DPI"
  exit 1
fi
