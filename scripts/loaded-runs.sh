#!/usr/bin/env bash
# Runs the Win32 and end-to-end tests N times (default 5), each beside a host
# build looping in the background on both cores, and prints each run's result:
# the proof that no test reading the screen races the X server under load.
# Build the windows preset first.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-5}
for n in $(seq "$runs"); do
  setsid bash -c "while :; do rm -rf build/load$n; cmake -S . -B build/load$n -G Ninja >/dev/null 2>&1;
    cmake --build build/load$n -j2 >/dev/null 2>&1; done" &
  load=$!
  sleep 5
  start=$SECONDS
  ZENTICK_WINEPREFIX=$PWD/build/wineprefix-test timeout 1500 scripts/with-wine.sh \
    ctest --preset windows >"build/loaded-run-$n.log" 2>&1
  rc=$?
  took=$((SECONDS - start))
  loadavg=$(cut -d' ' -f1 /proc/loadavg)
  kill -- "-$load" 2>/dev/null
  sleep 1
  rm -rf "build/load$n"
  echo "run $n: exit $rc, $(grep -E 'tests passed' "build/loaded-run-$n.log"), ${took} s, load $loadavg"
done
