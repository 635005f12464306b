#!/usr/bin/env python3
"""Writes the PNG fixtures of the decoder tests into this folder.

Run it from anywhere: python3 tests/data/png/make_fixtures.py
The files are small and committed; the tests know the pixels listed below.

  rgba_3x2.png      valid 3 x 2 RGBA, 8 bits, pixels RGBA_PIXELS (alpha 255, 128, 0)
  palette_trns.png  valid 3 x 1 indexed image whose tRNS makes entries 1 and 2
                    half and fully transparent
  truncated.png     rgba_3x2.png cut off in the middle of its IDAT data
  no_iend.png       rgba_3x2.png without its closing IEND chunk
  bad_crc.png       rgba_3x2.png with one byte of the IDAT checksum flipped
  empty.png         zero bytes
  not_png.png       a line of text
  huge_header.png   a well-formed header claiming 20000 x 20000 RGBA, then a
                    few bytes of image data
  huge_chunk.png    a valid header, then a text chunk whose length field
                    claims almost 2 GiB, then nothing
  text_bomb.png     a valid 1 x 1 image whose compressed text chunk inflates to
                    24 MiB, more than the decoder keeps for such chunks
  huge_gray4.png    20000 x 20000 4-bit grey with all its (zero) pixel data:
                    a decoder that believed the header would fill 200 MB
  idat_bomb.png     a valid 1 x 1 RGBA image whose pixel data inflates to 16 MiB
                    of zeros, far beyond the 5 bytes the image needs
  stored.png        valid 64 x 64 RGBA whose pixel data is stored uncompressed,
                    so slightly larger than the raw image
  interlaced.png    valid 5 x 3 RGBA, Adam7-interlaced and stored uncompressed,
                    pixels INTERLACED_PIXELS
  big_profile.png   a valid 1 x 1 image carrying a 3.2 MiB colour profile
  cap_2560x1.png    valid RGBA images exactly at the side cap, pixels cap_pixel
  cap_1x2560.png
  over_2561x1.png   valid RGBA images one pixel beyond the side cap, far below
  over_1x2561.png   the pixel cap, pixels cap_pixel
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Top row first, (R, G, B, A).
RGBA_PIXELS = [
    [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0)],
    [(16, 32, 48, 255), (200, 100, 50, 128), (255, 255, 255, 0)],
]

PALETTE = [(10, 20, 30), (40, 50, 60), (70, 80, 90)]
PALETTE_ALPHA = [255, 128, 0]  # tRNS for entries 0, 1, 2


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def ihdr(width, height, bit_depth, colour_type):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))


def rgba_png():
    raw = b"".join(
        b"\x00" + b"".join(bytes(p) for p in row) for row in RGBA_PIXELS
    )  # filter type 0 on every row
    return (
        SIGNATURE
        + ihdr(len(RGBA_PIXELS[0]), len(RGBA_PIXELS), 8, 6)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def palette_png():
    raw = b"\x00" + bytes(range(len(PALETTE)))
    return (
        SIGNATURE
        + ihdr(len(PALETTE), 1, 8, 3)
        + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
        + chunk(b"tRNS", bytes(PALETTE_ALPHA))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def idat_span(png):
    """(start of the IDAT data, end of its CRC) in a file with one IDAT."""
    at = len(SIGNATURE)
    while at < len(png):
        (length,) = struct.unpack(">I", png[at : at + 4])
        if png[at + 4 : at + 8] == b"IDAT":
            return at + 8, at + 8 + length + 4
        at += 12 + length
    raise ValueError("no IDAT")


def truncated_png():
    png = rgba_png()
    start, end = idat_span(png)
    return png[: start + (end - 4 - start) // 2]


def bad_crc_png():
    png = bytearray(rgba_png())
    _, end = idat_span(png)
    png[end - 1] ^= 0x5A
    return bytes(png)


def huge_header_png():
    return SIGNATURE + ihdr(20000, 20000, 8, 6) + chunk(b"IDAT", zlib.compress(b"\x00" * 64))


def huge_chunk_png():
    return SIGNATURE + ihdr(2, 2, 8, 6) + struct.pack(">I", 0x7FFFFFF0) + b"tEXt" + b"Title\x00"


def text_bomb_png():
    text = b"Comment\x00\x00" + zlib.compress(b"\x00" * (24 << 20), 9)
    return (
        SIGNATURE
        + ihdr(1, 1, 8, 6)
        + chunk(b"zTXt", text)
        + chunk(b"IDAT", zlib.compress(b"\x00\x01\x02\x03\x04"))
        + chunk(b"IEND", b"")
    )


def huge_gray4_png():
    width = height = 20000
    z = zlib.compressobj(9)
    row = b"\x00" * (1 + width // 2)
    data = b"".join(z.compress(row) for _ in range(height)) + z.flush()
    return (
        SIGNATURE
        + ihdr(width, height, 4, 0)
        + chunk(b"IDAT", data)
        + chunk(b"IEND", b"")
    )


def idat_bomb_png():
    return (
        SIGNATURE
        + ihdr(1, 1, 8, 6)
        + chunk(b"IDAT", zlib.compress(b"\x00" * (16 << 20), 9))
        + chunk(b"IEND", b"")
    )


def stored_png():
    raw = b"".join(
        b"\x00" + b"".join(bytes((x * 4, y * 4, 128, 255)) for x in range(64)) for y in range(64)
    )
    return SIGNATURE + ihdr(64, 64, 8, 6) + chunk(b"IDAT", zlib.compress(raw, 0)) + chunk(b"IEND", b"")


# Top row first, (R, G, B, A); 5 x 3 so that every Adam7 pass but the last
# two rows' ones holds pixels.
INTERLACED_PIXELS = [
    [(10 * x + y, 100 + x, 200 - y, 255 - 20 * x) for x in range(5)] for y in range(3)
]

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def interlaced_png():
    width, height = len(INTERLACED_PIXELS[0]), len(INTERLACED_PIXELS)
    raw = b""
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, height, dy):
            row = [INTERLACED_PIXELS[y][x] for x in range(x0, width, dx)]
            if row:
                raw += b"\x00" + b"".join(bytes(p) for p in row)
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 1))
    return SIGNATURE + header + chunk(b"IDAT", zlib.compress(raw, 0)) + chunk(b"IEND", b"")


def big_profile_png():
    # An ICC header (size, then "acsp" at 36) and 3.2 MiB of table data.
    body = (b"\x00" * 128 + bytes(range(256)) * 16) * 800
    profile = struct.pack(">I", len(body)) + body[4:36] + b"acsp" + body[40:]
    return (
        SIGNATURE
        + ihdr(1, 1, 8, 6)
        + chunk(b"iCCP", b"Editor profile\x00\x00" + zlib.compress(profile, 9))
        + chunk(b"IDAT", zlib.compress(b"\x00\x01\x02\x03\x04"))
        + chunk(b"IEND", b"")
    )


def cap_pixel(x, y):
    """(R, G, B, A) of the images at and beyond the caps: every pixel differs
    from its neighbours in each channel's own way."""
    return (x & 255, y & 255, (x >> 8) | (y >> 8) << 4, 255 - ((x + y) & 127))


def cap_png(width, height):
    raw = b"".join(
        b"\x00" + b"".join(bytes(cap_pixel(x, y)) for x in range(width)) for y in range(height)
    )
    return (
        SIGNATURE
        + ihdr(width, height, 8, 6)
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


FIXTURES = {
    "rgba_3x2.png": rgba_png(),
    "palette_trns.png": palette_png(),
    "truncated.png": truncated_png(),
    "no_iend.png": rgba_png()[:-12],
    "bad_crc.png": bad_crc_png(),
    "empty.png": b"",
    "not_png.png": b"This is a text file, not an image.\n",
    "huge_header.png": huge_header_png(),
    "huge_chunk.png": huge_chunk_png(),
    "text_bomb.png": text_bomb_png(),
    "huge_gray4.png": huge_gray4_png(),
    "idat_bomb.png": idat_bomb_png(),
    "stored.png": stored_png(),
    "interlaced.png": interlaced_png(),
    "big_profile.png": big_profile_png(),
    "cap_2560x1.png": cap_png(2560, 1),
    "cap_1x2560.png": cap_png(1, 2560),
    "over_2561x1.png": cap_png(2561, 1),
    "over_1x2561.png": cap_png(1, 2561),
}


def main():
    for name, data in FIXTURES.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
