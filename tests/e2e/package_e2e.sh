#!/usr/bin/env bash
# The portable zip as a user gets it: packed by cpack from this build, holding
# one folder with the stripped exe, every shipped skin and the two read-me
# files and nothing else, unzipped into a folder whose path has blanks and
# Chinese characters, and run from there: the clock shows, drags, and writes
# Zentick.ini beside the exe and nowhere else.
. "$(dirname "$0")/lib.sh"

build="${ZENTICK_BUILD_DIR:?the build folder is not given}"
top="Zentick-${ZENTICK_VERSION:?the version is not given}-win64"
docs="$E2E_DIR/../../package"
readmes=(README.txt 使用说明.txt)
# cpack can read the Chinese file name only in a UTF-8 locale.
export LC_ALL=C.UTF-8

step "pack the build with cpack"
# cpack packs what this build installs, without building anything, into a
# folder of the test's own: the build's own zip is left alone.
cpack --config "$build/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -5 "$WORK/cpack.log")"
zip="$WORK/pkg/$top.zip"
[ -f "$zip" ] || fail "no $top.zip: cpack made $(ls "$WORK/pkg")"

step "the listing: the exe, every skin file, the read-me files, nothing else"
# Each entry as "name", with " (no UTF-8 flag)" where a non-ASCII name lacks
# it: without the flag Windows reads the name in its OEM code page, garbled.
python3 - "$zip" >"$WORK/listing" <<'EOF'
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    bad = not info.filename.isascii() and not info.flag_bits & 0x800
    print(info.filename + (" (no UTF-8 flag)" if bad else ""))
EOF
{
  echo "$top/Zentick.exe"
  for f in "$E2E_SKINS"/*; do echo "$top/Skins/$(basename "$f")"; done
  for f in "${readmes[@]}"; do echo "$top/$f"; done
} | sort >"$WORK/expected"
# Entries for the two folders are a zip tool's choice; any other extra is junk.
grep -vx -e "$top/" -e "$top/Skins/" "$WORK/listing" | sort >"$WORK/seen"
diff "$WORK/expected" "$WORK/seen" >"$WORK/listing.diff" ||
  fail "the zip's listing differs from what it should hold (< missing, > extra):" \
    "$(cat "$WORK/listing.diff")"
echo "$(wc -l <"$WORK/seen") entries, all under $top/"

step "unzip into a folder with blanks and Chinese characters"
dest="$WORK/我的 时钟 Zentick"
mkdir -p "$dest"
unzip -q "$zip" -d "$dest" >"$WORK/unzip.log" 2>&1 || fail "unzip failed: $(cat "$WORK/unzip.log")"
APP="$dest/$top"
for f in "$E2E_SKINS"/*; do
  cmp -s "$f" "$APP/Skins/$(basename "$f")" || fail "Skins/$(basename "$f") differs from $f"
done
for f in "${readmes[@]}"; do
  cmp -s "$docs/$f" "$APP/$f" || fail "$f differs from $docs/$f"
  # Notepad on a Chinese or an English Windows reads it right only as UTF-8
  # with a BOM, and shows it in lines only with CRLF ends.
  problems=$(python3 - "$APP/$f" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    print("no UTF-8 BOM")
if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
    print("a line end that is not CRLF")
try:
    data.decode("utf-8")
except UnicodeDecodeError as e:
    print(f"not UTF-8 ({e})")
EOF
  )
  [ -z "$problems" ] || fail "$f: $problems"
done
exe="$APP/Zentick.exe"
x86_64-w64-mingw32-nm "$exe" >"$WORK/nm.log" 2>&1 || true
grep -q "no symbols" "$WORK/nm.log" ||
  fail "the zip's Zentick.exe is not stripped: it has $(wc -l <"$WORK/nm.log") symbols"
echo "exe $(stat -c %s "$exe") bytes, stripped (the build's own: $(stat -c %s "$E2E_EXE"))"

step "run it from there, with no settings file"
skin="$APP/Skins/Default.png"
read -r _ _ _ _ _ _ _ _ grab_x grab_y <<<"$(pixels skin "$skin")"
start_desktop
before=$(shot before)
start_zentick
wait_face "$before" >/dev/null
expect_skin_at running "$before" "$skin" 200 200
[ ! -e "$APP/Zentick.ini" ] || fail "start-up wrote Zentick.ini"

step "drag it by (300, 150): Zentick.ini beside the exe holds the new place"
drag $((200 + grab_x)) $((200 + grab_y)) 300 150
expect_skin_at dragged "$before" "$skin" 500 350
expect_ini MainForm/Left 500
expect_ini MainForm/Top 350
# The read-me files say it writes nothing but Zentick.ini: nothing else new
# in the folder, nor anywhere under the one it was unzipped into.
(cd "$dest" && find . -mindepth 1 | sort) >"$WORK/after"
{
  echo "./$top/Zentick.ini"
  sed 's|/$||; s|^|./|' "$WORK/listing"
  echo "./$top"
  echo "./$top/Skins"
} | sort -u >"$WORK/expected-after"
diff "$WORK/expected-after" "$WORK/after" >"$WORK/after.diff" ||
  fail "the folder holds other files than the zip's and Zentick.ini (< missing, > extra):" \
    "$(cat "$WORK/after.diff")"
echo "Zentick.ini at the new place (500, 350), nothing else written; screenshot $SHOTS/dragged.png"
echo "PASS (screenshots in $SHOTS)"
