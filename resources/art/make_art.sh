#!/usr/bin/env bash
# Regenerates every shipped picture from the SVG sources beside this script:
#   Skins/{Default,Shadow,Ring,Large}.png and their masters <Name>@1.5x.png and <Name>@2x.png,
#   resources/icons/zentick.ico, tray32.png and tree0..4.ico (the settings dialog's tree),
#   resources/about/about.bmp.
# Needs rsvg-convert, ImageMagick (/usr/bin/convert) and python3. The output is byte for
# byte the same on every run with the same tools.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
IM=/usr/bin/convert
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() {  # svg png [zoom]
  rsvg-convert --format=png --zoom="${3:-1}" "$1" -o "$2"
}

# Width and height of a PNG, as "W H".
size_of() {  # png
  "$IM" "$1" -format '%w %h\n' info:
}

# A picture drawn at a scale must be the 1x one's size times it, rounded half away from
# zero, and drawn at exactly that scale from the top-left corner, so that a place given in
# 96-DPI units lands on the same spot of either picture.
check_scaled() {  # png-1x png-scaled zoom
  local w h want
  read -r w h < <(size_of "$1")
  want="$(python3 -c 'import sys; from decimal import Decimal as D, ROUND_HALF_UP as U
z = D(sys.argv[3]); print(*(int((D(v) * z).quantize(0, U)) for v in sys.argv[1:3]))' "$w" "$h" "$3")"
  [ "$(size_of "$2")" = "$want" ] || { echo "$2 is $(size_of "$2"), not $want" >&2; exit 1; }
}

# Straight (not premultiplied) 8-bit RGBA bytes of a PNG, row by row from the top.
rgba() {  # png raw
  "$IM" "$1" -alpha on -depth 8 "rgba:$2"
}

# Skins: the PNG as drawn; the descriptors beside them are written by hand. Each has masters
# for 144 and 192 DPI drawn from the same source at 1.5 and 2 times, not enlarged from the
# 1x PNG; its descriptor, in 96-DPI units, serves all three.
for skin in default shadow ring large; do
  render "$here/$skin.svg" "$root/Skins/${skin^}.png"
  for zoom in 1.5 2; do
    master="$root/Skins/${skin^}@${zoom}x.png"
    render "$here/$skin.svg" "$master" "$zoom"
    check_scaled "$root/Skins/${skin^}.png" "$master" "$zoom"
  done
done

# Icon: 16, 32 and 48 px, each drawn for its size; 32-bit with alpha in the classic DIB
# form, which every version of the system's icon loader reads.
mkdir -p "$root/resources/icons"
for size in 16 32 48; do
  render "$here/icon$size.svg" "$work/icon$size.png"
  rgba "$work/icon$size.png" "$work/icon$size.rgba"
done
cp "$work/icon32.png" "$root/resources/icons/tray32.png"
python3 "$here/write_ico.py" "$root/resources/icons/zentick.ico" \
  "16:$work/icon16.rgba" "32:$work/icon32.rgba" "48:$work/icon48.rgba"

# The settings dialog's tree icons, 32 px each, one .ico apiece.
for n in 0 1 2 3 4; do
  render "$here/tree/tree$n.svg" "$work/tree$n.png"
  rgba "$work/tree$n.png" "$work/tree$n.rgba"
  python3 "$here/write_ico.py" "$root/resources/icons/tree$n.ico" "32:$work/tree$n.rgba"
done

# About picture: 24-bit BMP. The illustration's soft edges are blended into the about
# box's cream (255, 251, 240); pixels it leaves untouched get the key colour magenta,
# which the box makes see-through because the bottom-left pixel has it.
mkdir -p "$root/resources/about"
render "$here/about.svg" "$work/about.png"
rgba "$work/about.png" "$work/about.rgba"
python3 - "$work/about.rgba" "$root/resources/about/about.bmp" <<'PY'
import struct, sys
src, out = sys.argv[1], sys.argv[2]
w, h = 150, 214
rgba = open(src, 'rb').read()
assert len(rgba) == w * h * 4
key = (255, 0, 255)
cream = (255, 251, 240)
assert rgba[((h - 1) * w) * 4 + 3] == 0, 'the bottom-left pixel must stay background'
stride = (w * 3 + 3) // 4 * 4
pixels = bytearray()
for y in reversed(range(h)):
    row = bytearray()
    for x in range(w):
        r, g, b, a = rgba[(y * w + x) * 4:(y * w + x) * 4 + 4]
        if a == 0:
            rgb = key
        else:
            rgb = tuple((c * a + k * (255 - a) + 127) // 255 for c, k in zip((r, g, b), cream))
            if rgb == key:  # never let the picture itself turn see-through
                rgb = (255, 1, 255)
        row += bytes((rgb[2], rgb[1], rgb[0]))
    pixels += row + bytes(stride - len(row))
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
open(out, 'wb').write(head + info + bytes(pixels))
PY
echo "art written under $root"
