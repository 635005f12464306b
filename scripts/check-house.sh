#!/usr/bin/env bash
# House rules a grep can see: the layers include only downwards, <windows.h>
# only in the Win32 layer, and the tree formatted by .clang-format.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
status=0

# The layers from the ground up: a folder includes only itself and folders of a
# lower rank, so the include graph between folders has no cycle. host/ and
# win32/ are both on top, the adapters of two systems, and know nothing of
# each other.
declare -A rank=([platform]=0 [app]=1 [skins]=2 [clock]=3 [zones]=4 [voice]=5 [alarms]=6
  [windows]=7 [settings]=8 [host]=9 [win32]=9)
upward=""
while IFS= read -r file; do
  own=${file%%/*}
  while IFS= read -r target; do
    to=${target%%/*}
    [ -n "${rank[$to]:-}" ] || continue
    if [ "$to" != "$own" ] && [ "${rank[$to]}" -ge "${rank[$own]}" ]; then
      upward+="
  $file includes $target"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -co --exclude-standard '*.cpp' '*.h' | grep -E "^($(IFS='|'; echo "${!rank[*]}"))/")
if [ -n "$upward" ]; then
  echo "Includes that run up a layer (order: platform app skins clock zones voice alarms windows settings, then host and win32):$upward"
  status=1
fi

leaks=$(git ls-files -co --exclude-standard '*.cpp' '*.h' \
  | grep -v -E '^(win32|tests/win32|bench/win32)/' \
  | xargs -r grep -l -E '#\s*include\s*<windows\.h>|\b_WIN32\b|\bHWND\b' || true)
if [ -n "$leaks" ]; then
  echo "Win32 outside win32/: $leaks"
  status=1
fi
unformatted=$(git ls-files -co --exclude-standard '*.cpp' '*.h' \
  | xargs -r clang-format --dry-run 2>&1 | grep -o '^[^:]*\.\(cpp\|h\)' | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "Not formatted by .clang-format (run clang-format -i): $unformatted"
  status=1
fi
[ $status -eq 0 ] && echo "house rules: ok"
exit $status
