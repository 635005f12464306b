#!/usr/bin/env python3
"""Writes the MS-ADPCM decoder fixtures into this folder, with sox as the
reference decoder.

Run it from anywhere: python3 tests/data/voice/make_fixtures.py
Needs sox on PATH. The files are small and committed, so the tests need no sox.

  G1.s16              sox's decoding of resources/voice/G1.wav (mono, the
                      standard coefficient table, a fact chunk): 16-bit
                      signed little-endian samples, every frame of every block
  stereo_custom.wav   0.25 s of stereo MS-ADPCM made by sox (G1 on the left, G1
                      reversed on the right), then given a coefficient table of
                      its own, its fact chunk dropped and its last block cut to
                      300 bytes
  stereo_custom.s16   sox's decoding of stereo_custom.wav, channels interleaved
"""

import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
G1 = os.path.join(ROOT, "resources", "voice", "G1.wav")

# Weaker than the standard seven pairs, so that every prediction rounds
# differently from them.
CUSTOM_COEFFICIENTS = [(240, 0), (480, -240), (0, 0), (180, 60), (225, 0), (431, -195), (368, -218)]


def sox(*args):
    subprocess.run(["sox", *args], check=True)


def decode(wav, raw):
    sox(wav, "-t", "raw", "-e", "signed", "-b", "16", "-L", raw)


def chunks(data):
    pos = 12
    while pos + 8 <= len(data):
        kind, size = data[pos : pos + 4], struct.unpack("<I", data[pos + 4 : pos + 8])[0]
        yield kind, data[pos + 8 : pos + 8 + size]
        pos += 8 + size + (size & 1)


def custom_stereo(made):
    parts = dict(chunks(made))
    fmt = bytearray(parts[b"fmt "])
    assert struct.unpack("<H", fmt[20:22])[0] == len(CUSTOM_COEFFICIENTS)
    for i, (first, second) in enumerate(CUSTOM_COEFFICIENTS):
        fmt[22 + 4 * i : 30 + 4 * i] = struct.pack("<hh", first, second)
    block_align = struct.unpack("<H", fmt[12:14])[0]
    data = parts[b"data"]
    data = data[: (len(data) // block_align - 1) * block_align + 300]
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + bytes(fmt)
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    decode(G1, os.path.join(HERE, "G1.s16"))
    with tempfile.TemporaryDirectory() as work:
        left, right, made = (os.path.join(work, n) for n in ("l.wav", "r.wav", "st.wav"))
        sox(G1, "-e", "signed", "-b", "16", left, "trim", "0", "0.25")
        sox(G1, "-e", "signed", "-b", "16", right, "reverse", "trim", "0", "0.25")
        sox("-M", left, right, "-e", "ms-adpcm", made)
        with open(made, "rb") as f:
            stereo = custom_stereo(f.read())
    wav = os.path.join(HERE, "stereo_custom.wav")
    with open(wav, "wb") as f:
        f.write(stereo)
    decode(wav, os.path.join(HERE, "stereo_custom.s16"))


if __name__ == "__main__":
    main()
