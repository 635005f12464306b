#!/usr/bin/env python3
"""Writes the fuzz targets' corpora: seeds from the shipped skins and the test
fixtures, and a reproducer of every hostile file the targets must survive.

  python3 fuzz/make_corpus.py OUT   ->  OUT/<target>/seed/*, OUT/<target>/regress/*

Inputs follow each target's layout:
  settings_file  [key selector][value length][value bytes][file bytes]
  skin           [descriptor length, 4 bytes little-endian][descriptor][PNG]
  dib            the bytes of a .bmp file or a packed DIB
"""

import os
import shutil
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKINS = os.path.join(ROOT, "Skins")
PNGS = os.path.join(ROOT, "tests", "data", "png")
BMP = os.path.join(ROOT, "resources", "bmpclock", "bmpclock.bmp")
SIGNATURE = b"\x89PNG\r\n\x1a\n"
CAP = 1 << 20  # kMaxReadAllBytes


def read(path):
    with open(path, "rb") as f:
        return f.read()


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour, idat):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def one_pixel():
    return png(1, 1, 8, 6, zlib.compress(b"\x00\x10\x20\x30\x80"))


def settings_input(selector, value, file_bytes):
    return bytes([selector, len(value)]) + value + file_bytes


def skin_input(descriptor, image):
    return struct.pack("<I", len(descriptor)) + descriptor + image


def utf16(text):
    return b"\xff\xfe" + text.encode("utf-16-le")


def widest_hands():
    keys = "".join(
        f"{hand}{what}=2147483647\r\n"
        for hand in ("Hour", "Minute", "Second")
        for what in ("Width", "Radius")
    )
    return ("[Settings]\r\n" + keys).encode()


def corpora():
    ini_files = sorted(f for f in os.listdir(SKINS) if f.endswith(".ini"))
    png_files = sorted(f for f in os.listdir(PNGS) if f.endswith(".png"))
    settings = "[MainForm]\r\nLeft=120\r\nTop=80\r\n[Options]\r\nVoiceType=B\r\nBmpFilename=Ring.png\r\nGivetime=3\r\nTailorMinutes=15\r\nAutoRun=1\r\n"
    seeds = {
        "settings_file": {
            "settings.ini": settings_input(0, b"333", settings.encode()),
            "settings_utf16.ini": settings_input(3, b"Default.png", utf16(settings)),
            "settings_utf8bom.ini": settings_input(2, b"G", b"\xef\xbb\xbf" + settings.encode()),
            "settings_ansi.ini": settings_input(
                3, b"x.png", settings.replace("Ring", "Caf\xe9").encode("latin-1")
            ),
            **{
                name: settings_input(13 + i % 4, b"62", read(os.path.join(SKINS, name)))
                for i, name in enumerate(ini_files)
            },
        },
        "skin": {
            **{
                name: skin_input(
                    read(os.path.join(SKINS, name[:-3] + "ini"))
                    if os.path.exists(os.path.join(SKINS, name[:-3] + "ini"))
                    else b"",
                    read(os.path.join(SKINS, name)),
                )
                for name in sorted(f for f in os.listdir(SKINS) if f.endswith(".png"))
            },
            **{
                "fixture_" + name: skin_input(b"", read(os.path.join(PNGS, name)))
                for name in png_files
                if os.path.getsize(os.path.join(PNGS, name)) <= 20000
            },
        },
        "dib": {"bmpclock.bmp": read(BMP), "bmpclock.dib": read(BMP)[14:]},
    }

    huge_gray = read(os.path.join(PNGS, "huge_gray4.png"))
    # 2560 x 1440, 1-bit grey, all zero: the largest skin there may be.
    largest = png(2560, 1440, 1, 0, zlib.compress(b"\x00" * (1440 * (1 + 320)), 9))
    regress = {
        "skin": {
            # A header claiming 20000 x 20000 pixels, with and without the data.
            "huge_header": skin_input(b"", read(os.path.join(PNGS, "huge_header.png"))),
            "huge_gray4": skin_input(b"", huge_gray),
            # 1 x 1 pixel whose pixel data inflates to 16 MiB.
            "idat_bomb": skin_input(b"", read(os.path.join(PNGS, "idat_bomb.png"))),
            # The widest and longest hands on the largest skin.
            "widest_hands": skin_input(widest_hands(), largest),
            "widest_hands_4096": skin_input(widest_hands(), png(4096, 4096, 1, 0, b"")),
            # A pivot at the ends of int.
            "center_max": skin_input(b"[Settings]\r\nCenterX=2147483647\r\nCenterY=-2147483648\r\n", one_pixel()),
            # A descriptor past the size cap, of short lines.
            "descriptor_over_cap": skin_input(
                b"[Settings]\r\nHourWidth=9\r\n" + b"k=1\r\n" * (CAP // 5), one_pixel()
            ),
            # A colour profile of 3.2 MiB.
            "big_profile": skin_input(b"", read(os.path.join(PNGS, "big_profile.png"))),
        },
        "settings_file": {
            "over_cap": settings_input(0, b"300", b"[MainForm]\r\nLeft=1\r\n" + b";" * CAP),
            "utf16_odd_byte": settings_input(0, b"300", utf16("[MainForm]\r\nLeft=1\r\nTop=2") + b"A"),
            "utf16_lone_surrogate": settings_input(
                1, b"300", utf16("[MainForm]\r\nName=a") + b"\x00\xd8" + utf16("b\r\nTop=2\r\n")
            ),
        },
        "dib": {
            "too_large": struct.pack("<IiiHHIIiiII", 40, 100000, 100000, 1, 32, 0, 0, 0, 0, 0, 0),
            "truncated": read(BMP)[:200],
        },
    }
    return seeds, regress


def main():
    out = sys.argv[1]
    seeds, regress = corpora()
    for kind, sets in (("seed", seeds), ("regress", regress)):
        for target, files in sets.items():
            folder = os.path.join(out, target, kind)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            for name, data in files.items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
