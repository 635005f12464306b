#!/usr/bin/env bash
# Every shipped skin, named in Zentick.ini: the face on screen has the skin's
# size and pixels at the stored place, with the hands centred on its pivot.
. "$(dirname "$0")/lib.sh"

left=300
top=120
make_app
start_desktop
before=$(shot before)
count=0
for png in "$E2E_SKINS"/*.png; do
  name=$(basename "$png")
  # Name@1.5x.png and Name@2x.png are a skin's masters for larger screens, no skins.
  [[ "$name" == *@* ]] && continue
  step "$name"
  write_ini "MainForm/Left=$left" "MainForm/Top=$top" "Options/BmpFilename=$name"
  start_zentick
  wait_face "$before" >/dev/null
  expect_skin_at "${name%.*}" "$before" "$APP/Skins/$name" "$left" "$top"
  echo "$name: screenshot $SHOTS/${name%.*}.png"
  stop_and_clear "$before"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no skins in $E2E_SKINS"
echo "PASS ($count skins)"
