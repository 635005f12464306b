#!/usr/bin/env bash
# Runs a Win32 test executable in a Wine prefix of its own whose screen has
# another DPI, on the display of the run around it.
#   at_dpi.sh <dpi> <prefix folder> <test.exe> [arguments]
set -euo pipefail
dpi=$1 prefix=$2
shift 2
export ZENTICK_DPI=$dpi ZENTICK_EXPECT_DPI=$dpi ZENTICK_WINEPREFIX=$prefix
export ZENTICK_DISPLAY=${DISPLAY:?run inside scripts/with-wine.sh}
exec "$(dirname "$0")/../../scripts/with-wine.sh" /usr/lib/wine/wine64 "$@"
