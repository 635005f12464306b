#!/usr/bin/env bash
# Regenerates every shipped picture from the SVG sources beside this script:
#   Skins/{Default,Shadow,Ring,Large}.png and their masters <Name>@1.5x.png and <Name>@2x.png,
#   resources/icons/zentick.ico (16 to 64 px), tray32.png and tree0..4.ico (the settings
#   dialog's tree, 32, 48 and 64 px),
#   resources/about/about.bmp and its masters about@1.5x.bmp and about@2x.bmp.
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

# Icon: 16, 20, 24, 32, 48 and 64 px, each drawn for its size, so that the small icon (16,
# 20, 24, 32) and the large one (32, 48, 64) find an exact image at 96, 120, 144 and 192 DPI;
# 32-bit with alpha in the classic DIB form, which every version of the system's icon loader
# reads.
mkdir -p "$root/resources/icons"
icon_sizes=(16 20 24 32 48 64)
for size in "${icon_sizes[@]}"; do
  render "$here/icon$size.svg" "$work/icon$size.png"
  rgba "$work/icon$size.png" "$work/icon$size.rgba"
done
cp "$work/icon32.png" "$root/resources/icons/tray32.png"
python3 "$here/write_ico.py" "$root/resources/icons/zentick.ico" \
  $(for size in "${icon_sizes[@]}"; do echo "$size:$work/icon$size.rgba"; done)

# The settings dialog's tree icons, one .ico apiece: 32 px as drawn, and 48 and 64 px for
# 144 and 192 DPI rendered from the same source at 1.5 and 2 times. At 1.5 times an edge on
# an odd pixel line of the 32 px grid lands between two pixels; node 1's frame has all four
# outer edges there, so its 48 px image is moved up and left by half a pixel, which puts
# them on whole pixels again.
declare -A shift48=([1]=-0.5)
for n in 0 1 2 3 4; do
  svg="$here/tree/tree$n.svg"
  render "$svg" "$work/tree$n-32.png"
  off="${shift48[$n]:-0}"
  rsvg-convert --format=png --zoom=1.5 --left="${off}px" --top="${off}px" \
    --page-width=48px --page-height=48px "$svg" -o "$work/tree$n-48.png"
  render "$svg" "$work/tree$n-64.png" 2
  for size in 32 48 64; do
    [ "$(size_of "$work/tree$n-$size.png")" = "$size $size" ] ||
      { echo "tree$n: not $size px" >&2; exit 1; }
    rgba "$work/tree$n-$size.png" "$work/tree$n-$size.rgba"
  done
  python3 "$here/write_ico.py" "$root/resources/icons/tree$n.ico" \
    "32:$work/tree$n-32.rgba" "48:$work/tree$n-48.rgba" "64:$work/tree$n-64.rgba"
done

# About picture: 24-bit BMP, 150 x 214 (the about box's picture at 96 DPI), and its masters
# for 144 and 192 DPI drawn from the same source at 1.5 and 2 times (225 x 321, 300 x 428).
# The illustration's soft edges are blended into the about box's cream (255, 251, 240);
# pixels it leaves untouched get the key colour magenta, which the box makes see-through
# because the bottom-left pixel has it.
mkdir -p "$root/resources/about"
for entry in about:1 about@1.5x:1.5 about@2x:2; do
  name=${entry%:*} zoom=${entry#*:}
  render "$here/about.svg" "$work/$name.png" "$zoom"
  check_scaled "$work/about.png" "$work/$name.png" "$zoom"
  rgba "$work/$name.png" "$work/$name.rgba"
  python3 - "$work/$name.rgba" "$root/resources/about/$name.bmp" $(size_of "$work/$name.png") <<'PY'
import struct, sys
src, out = sys.argv[1], sys.argv[2]
w, h = int(sys.argv[3]), int(sys.argv[4])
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
done
echo "art written under $root"
