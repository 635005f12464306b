#!/usr/bin/env python3
"""Writes the fuzz targets' corpora: seeds from the shipped skins, the voice
clips and the test fixtures, and a reproducer of every hostile file the
targets must survive.

  python3 fuzz/make_corpus.py OUT   ->  OUT/<target>/seed/*, OUT/<target>/regress/*

Inputs follow each target's layout:
  settings_file  [key selector][value length][value bytes][file bytes]
  clock_sections the bytes of a Zentick.ini
  alarm_sections the bytes of a Zentick.ini
  skin           [descriptor length, 4 bytes little-endian][descriptor][PNG]
  dib            the bytes of a .bmp file or a packed DIB
  wave           the bytes of a WAV file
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
CLIPS = os.path.join(ROOT, "resources", "voice")
VOICE_FIXTURES = os.path.join(ROOT, "tests", "data", "voice")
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


def clock_section(number, zone, **keys):
    lines = [f"[Clock{number}]", f"Zone={zone}"] + [f"{k}={v}" for k, v in keys.items()]
    return "\r\n".join(lines) + "\r\n"


def clocks_file():
    return (
        "[MainForm]\r\nLeft=120\r\nTop=80\r\n[Options]\r\nBmpFilename=Default.png\r\n"
        + clock_section(2, "Tokyo Standard Time", Label='" Tokyo "', ShowLabel=0, Skin="Default.png",
                        Left=-1200, Top=40, AlphaBlendValue=180, SecondJump=0, StayOnTop=1,
                        EmbeddedDesktop=1, EnableMouse=0)
        + clock_section(4, "Pacific Standard Time", Skin="Missing.png")
        + "; closed\r\n"
        + clock_section(3, "Foo")
    )


def alarm_section(number, time, days, **keys):
    lines = [f"[Alarm{number}]", f"Time={time}", f"Days={days}"]
    lines += [f"{k}={v}" for k, v in keys.items()]
    return "\r\n".join(lines) + "\r\n"


def alarms_file():
    # 2026-12-11 07:00, where the target's clock starts, is a Friday.
    return (
        "[MainForm]\r\nLeft=120\r\n[Clock2]\r\nZone=UTC\r\n"
        + alarm_section(1, "07:00", "5", Label='" wake "', LastRung="2026-12-10 07:00")
        + alarm_section(2, "07:00", "", Label="once", Enabled=1)
        + alarm_section(3, "06:55", "12345", Enabled=0)
        + "; removed\r\n"
        + alarm_section(5, "08:00", "67", LastRung="2026-12-04 08:00")
    )


def riff_chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pcm_fmt(channels, rate, bits):
    align = channels * bits // 8
    return riff_chunk(b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits))


STANDARD_PAIRS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]


def adpcm_fmt(channels, rate, align, pairs=STANDARD_PAIRS):
    per_block = (align - 7 * channels) * 2 // channels + 2
    fmt = struct.pack("<HHIIHHHHH", 2, channels, rate, rate * align // per_block, align, 4,
                      4 + 4 * len(pairs), per_block, len(pairs))
    return riff_chunk(b"fmt ", fmt + b"".join(struct.pack("<hh", *p) for p in pairs))


def adpcm_blocks(
    channels, align, count, predictor=0, delta=40, nibbles=b"\x17\x9e\x42", samples=(300, -300)
):
    header = bytes([predictor] * channels) + struct.pack("<h", delta) * channels
    header += struct.pack("<h", samples[0]) * channels + struct.pack("<h", samples[1]) * channels
    body = (nibbles * align)[: align - len(header)]
    return (header + body) * count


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
        "clock_sections": {
            "clocks.ini": clocks_file().encode(),
            "clocks_utf16.ini": utf16(clocks_file()),
            "clocks_ansi.ini": clocks_file().replace('" Tokyo "', '" Caf\xe9 "').encode("latin-1"),
            "malformed.ini": (
                "[clock2]\r\nZone=UTC\r\n[Clock2]\r\nZone=Tokyo Standard Time\r\n"
                "[Clock02]\r\nZone=UTC\r\n[Clock5]\r\nZone=A\\B\r\n[Clock6]\r\nZone=\r\n"
                "[Clock12345678901]\r\nZone=UTC\r\n[Clock7\r\nZone=" + "x" * 128 + "\r\n"
            ).encode(),
            "thirteen.ini": "".join(clock_section(n, "UTC") for n in range(2, 15)).encode(),
        },
        "alarm_sections": {
            "alarms.ini": alarms_file().encode(),
            "alarms_utf16.ini": utf16(alarms_file()),
            "alarms_ansi.ini": alarms_file().replace("wake", "Caf\xe9").encode("latin-1"),
            "malformed.ini": (
                "[alarm1]\r\nTime=07:00\r\n[Alarm1]\r\nTime=08:00\r\n[Alarm01]\r\nTime=07:00\r\n"
                "[Alarm2]\r\nTime=7:00\r\n[Alarm3]\r\nTime=07:00\r\nDays=118\r\n"
                "[Alarm4]\r\nTime=07:00\r\nLastRung=2026-02-30 07:00\r\n"
                "[Alarm12345678901]\r\nTime=07:00\r\n[Alarm5\r\nTime=07:00\r\n"
            ).encode(),
            "twentyone.ini": "".join(alarm_section(n, "07:00", "5") for n in range(1, 22)).encode(),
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
        "wave": {
            # 8-bit PCM; MS-ADPCM with fact and LIST; stereo with a table of its own.
            **{
                name: read(os.path.join(CLIPS, name))
                for name in ("B1.wav", "B8.wav", "BT1.wav", "G2.wav")
            },
            "stereo_custom.wav": read(os.path.join(VOICE_FIXTURES, "stereo_custom.wav")),
            "pcm16_stereo.wav": riff(
                pcm_fmt(2, 48000, 16), riff_chunk(b"data", bytes(range(256)) * 4)
            ),
            "data_first.wav": riff(
                riff_chunk(b"LIST", b"INFOab"),
                riff_chunk(b"data", bytes(range(0, 255, 2))),
                riff_chunk(b"junk", b"odd"),
                pcm_fmt(1, 8000, 8),
            ),
            "adpcm_eight_pairs.wav": riff(
                adpcm_fmt(1, 8000, 64, STANDARD_PAIRS + [(-100, 300)]),
                riff_chunk(b"fact", struct.pack("<I", 300)),
                # Three blocks and the header of a fourth with a nibble byte.
                riff_chunk(
                    b"data",
                    adpcm_blocks(1, 64, 3, predictor=7) + b"\x01\x20\x00\x10\0\0\0\0\x12",
                ),
            ),
        },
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
            # ANSI only for the line written; its other bytes would read as UTF-8.
            "ansi_turns_utf8": settings_input(
                3, b"x", b"[Options]\r\nBmpFilename=\xe9\r\nVoiceType=\xc3\xa9\r\n"
            ),
        },
        "clock_sections": {
            # Files just short of the cap, room left for one more clock: a
            # section for each number, every one read and a few reported; one
            # name again and again, of which only the first is read. Then a
            # clock among a quarter of a megabyte of other entries, each of its
            # keys read through them all (a clock read costs the same per byte
            # at the cap, but the checks of this target read it many times).
            "many_sections": "".join(
                f"[Clock{n}]\r\n" for n in range(2, 2 + CAP // 12)
            ).encode()[: CAP - 2048],
            "one_name_again": (clock_section(2, "UTC") * (CAP // 20)).encode()[: CAP - 2048],
            "one_huge_section": (
                clock_section(2, "UTC") + "k=v\r\n" * (CAP // 4 // 5) + "Label=end\r\n"
            ).encode(),
            # A file a clock will not fit in, and one past the cap.
            "full_to_the_cap": (
                clock_section(2, "UTC") + ";" * (CAP - len(clock_section(2, "UTC")))
            ).encode(),
            "over_cap": (clock_section(2, "UTC") + ";" * CAP).encode(),
        },
        "alarm_sections": {
            # As the clocks' sections: a section for each number, one name
            # again and again, one alarm among a quarter of a megabyte of
            # entries, a file an alarm will not fit in.
            "many_sections": "".join(
                f"[Alarm{n}]\r\n" for n in range(1, 1 + CAP // 12)
            ).encode()[: CAP - 2048],
            "one_name_again": (alarm_section(1, "07:00", "") * (CAP // 40)).encode()[: CAP - 2048],
            "one_huge_section": (
                alarm_section(1, "07:00", "") + "k=v\r\n" * (CAP // 4 // 5) + "Label=end\r\n"
            ).encode(),
            "full_to_the_cap": (
                alarm_section(1, "07:00", "") + ";" * (CAP - len(alarm_section(1, "07:00", "")))
            ).encode(),
        },
        "wave": {
            # Chunk sizes of 4 GiB, before and after the sound.
            "huge_data": riff(
                pcm_fmt(1, 8000, 8), b"data" + struct.pack("<I", 0xFFFFFFFF) + b"\x80" * 64
            ),
            "huge_list": riff(pcm_fmt(1, 8000, 8), riff_chunk(b"data", b"\x80" * 64))
            + b"LIST" + struct.pack("<I", 0xFFFFFFFF),
            # The longest clips allowed: 10 s of 48 kHz stereo, 16-bit PCM and
            # MS-ADPCM, the latter in the smallest blocks there are, its delta
            # driven up by the largest nibbles.
            "longest_pcm16": riff(
                pcm_fmt(2, 48000, 16), riff_chunk(b"data", b"\xff\x7f\x00\x80" * 480000)
            ),
            "longest_adpcm_small_blocks": riff(
                adpcm_fmt(2, 48000, 14), riff_chunk(b"data", adpcm_blocks(2, 14, 240000))
            ),
            "adpcm_delta_growth": riff(
                adpcm_fmt(2, 48000, 4096),
                riff_chunk(b"data", adpcm_blocks(2, 4096, 117, delta=32767, nibbles=b"\x88")),
            ),
            "one_frame_over": riff(pcm_fmt(1, 8000, 8), riff_chunk(b"data", b"\x80" * 80001)),
            # Extreme coefficients and samples, the last predictor of a full table.
            "extreme_table": riff(
                adpcm_fmt(1, 8000, 256, [(-32768, -32768)] * 256),
                riff_chunk(
                    b"data",
                    adpcm_blocks(
                        1, 256, 2, predictor=255, delta=-32768, nibbles=b"\x7f",
                        samples=(-32768, -32768),
                    ),
                ),
            ),
            "fact_4g": riff(
                adpcm_fmt(1, 22050, 512),
                riff_chunk(b"fact", struct.pack("<I", 0xFFFFFFFF)),
                riff_chunk(b"data", adpcm_blocks(1, 512, 2)),
            ),
            # 200000 chunks of one byte before the sound.
            "many_chunks": riff(
                *([riff_chunk(b"junk", b"x")] * 200000),
                pcm_fmt(1, 8000, 8),
                riff_chunk(b"data", b"\x80\x90"),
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
