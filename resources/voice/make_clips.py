#!/usr/bin/env python3
"""Regenerates the 52 voice clips, the chime and clips.rc from espeak-ng Mandarin and sox.

Each word is spoken on its own (citation tones), trimmed of silence, sped up
only as far as it must be to end 40 ms before its shortest slot, levelled to a
common loudness and written in its voice's format:
  B (male):           PCM, mono, 11025 Hz, 8-bit unsigned; only fmt and data.
  G (female) and BT1: MS ADPCM, mono, 22050 Hz, 4-bit, 512-byte blocks,
                      with fact and a LIST INFO chunk.
T1 is a soft tone, the same file for both voices.
CHIME, played before a phrase if the user wants it, is two bell-like notes
computed here: PCM, mono, 22050 Hz, 16-bit; only fmt and data.

Usage: make_clips.py [--out DIR] [--keep-work DIR]
Needs espeak-ng (with the cmn data) and sox on PATH.

It also writes voice packs, the folders of Voices\\ beside Zentick.exe: one
file per word, named after the word without the voice letter (TIMENOW.wav,
T0.wav, ..., T1.wav), at most 10 s and 5 MB each, of any length.
  make_clips.py pack --from DIR --out DIR   recordings (any format sox reads,
                                            named after the words), trimmed
                                            of silence and levelled
  make_clips.py pack --demo --out DIR       the words from another espeak-ng voice
  make_clips.py pack --tones --out DIR      a test pack: word i of the catalogue a
                                            sine of 400 + 50 i Hz for 150 + 54 i ms
Options: --rate HZ (8000-48000, default 22050), --bits 8|16 (default 16),
--silence-db DB (the level trimmed away, default -45), --tone-t1 (T1 from the
built-in soft tone when DIR holds no T1). Writes PCM mono, only fmt and data.
"""

import argparse
import array
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

TICK_MS = 200
MARGIN_MS = 40
# Kept back from the hard limit so that resampling and block rounding can
# never push a clip over it.
SAFETY_MS = 6

# The plain "cmn" voice hands the dictionary's pinyin to English rules and
# reads the tone digits as English numbers; this one reads them as tones.
# The words are given in pinyin so that every tone is the one intended
# (the dictionary doubles a syllable of 凌晨, and 晚上 wants a neutral tone).
LANGUAGE = "cmn-latn-pinyin"
VOICES = {
    "B": {"variant": "m3", "speed": 135},
    "G": {"variant": "f2", "speed": 140},
}

# name, pinyin, characters, shortest slot in ticks
WORDS = [
    ("TIMENOW", "xian4 zai4 shi2 ke4", "现在时刻", 10),
    ("T0", "ling2 chen2", "凌晨", 5),
    ("AM", "shang4 wu3", "上午", 5),
    ("PM", "xia4 wu3", "下午", 5),
    ("EM", "wan3 shang5", "晚上", 5),
    ("0", "ling2", "零", 3),
    ("1", "yi1", "一", 3),
    ("2", "er4", "二", 3),
    ("3", "san1", "三", 3),
    ("4", "si4", "四", 3),
    ("5", "wu3", "五", 3),
    ("6", "liu4", "六", 3),
    ("7", "qi1", "七", 3),
    ("8", "ba1", "八", 3),
    ("9", "jiu3", "九", 3),
    ("10", "shi2", "十", 3),
    ("11", "shi2 yi1", "十一", 3),
    ("12", "shi2 er4", "十二", 3),
    ("T2", "liang3", "两", 3),
    ("20", "er4 shi2", "二十", 5),
    ("30", "san1 shi2", "三十", 5),
    ("40", "si4 shi2", "四十", 5),
    ("50", "wu3 shi2", "五十", 5),
    ("POINT", "dian3", "点", 3),
    ("MIN", "fen1", "分", 5),
]

# Loudness: speech at a common RMS level, peaks kept below full scale.
SPEECH_RMS_DB = -16.0
PEAK_CEILING_DB = -1.0
TONE_RMS_DB = -20.0
TONE_MS = 190

# Two soft bells a fourth apart (G5, then C6), each a quick rise and an
# exponential fall; a raised-cosine fade takes the tail to true silence.
# 16-bit: at 8 bits the quantisation floor stays put while the bells fade
# under it, so the tail turns to hiss and cannot end in silence.
CHIME_RATE = 22050
CHIME_MS = 900
CHIME_NOTES = ((0, 783.99), (250, 1046.50))  # start in ms, frequency in Hz
# Partials as (ratio to the note, amplitude, decay relative to the note's):
# a quiet octave and a fainter inharmonic partial give the bell its ring.
CHIME_PARTIALS = ((1.0, 1.0, 1.0), (2.0, 0.18, 0.55), (2.76, 0.07, 0.3))
CHIME_DECAY_S = 0.17
CHIME_ATTACK_MS = 4
CHIME_FADE_MS = 150
CHIME_PEAK_DB = -6.0

WORK_RATE = 22050
MSADPCM_COEFS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]
MSADPCM_BLOCK_ALIGN = 512
MSADPCM_SAMPLES_PER_BLOCK = 1012
INFO_SOFTWARE = b"Zentick clip maker (espeak-ng, sox)"


def run(*args):
    # Repeatable runs: sox seeds its dither with a fixed number under -R.
    if args[0] == "sox":
        args = ("sox", "-R") + args[1:]
    subprocess.run([str(a) for a in args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def read_pcm16(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2, path
        samples = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            samples.byteswap()
        return samples, w.getframerate()


def duration_ms(path):
    samples, rate = read_pcm16(path)
    return 1000.0 * len(samples) / rate


def levels_db(path):
    samples, _ = read_pcm16(path)
    peak = max(abs(s) for s in samples) / 32768.0
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768.0
    return 20 * math.log10(peak), 20 * math.log10(rms)


def trim(src, dst, threshold_db=-48):
    # Normalise first so the silence threshold means the same for every word.
    threshold = f"{threshold_db:g}d"
    run("sox", src, dst, "highpass", "60", "norm", "-3", "silence", "1", "0.004", threshold,
        "reverse", "silence", "1", "0.004", threshold, "reverse")


def fit(src, dst, work, budget_ms):
    """Copies src to dst, sped up (pitch kept) only if it would not fit budget_ms."""
    natural = duration_ms(src)
    if natural <= budget_ms:
        shutil.copyfile(src, dst)
        return 1.0
    # Re-trimming after the stretch makes the result shorter than the factor
    # alone predicts, so home in on the gentlest factor that fits.
    factor, best = natural / budget_ms, None
    stretched = os.path.join(work, "stretched.wav")
    candidate = os.path.join(work, "candidate.wav")
    for _ in range(10):
        run("sox", src, stretched, "tempo", "-s", f"{factor:.4f}")
        trim(stretched, candidate)
        got = duration_ms(candidate)
        if got <= budget_ms and (best is None or factor < best):
            best = factor
            shutil.copyfile(candidate, dst)
        if budget_ms - 3 <= got <= budget_ms:
            break
        factor *= got / budget_ms
    if best is None:
        raise RuntimeError(f"{src}: cannot fit {budget_ms} ms")
    return best


def level(src, dst, rms_target_db):
    peak_db, rms_db = levels_db(src)
    gain = min(rms_target_db - rms_db, PEAK_CEILING_DB - peak_db)
    # Short fades so no clip starts or ends with a click.
    run("sox", src, dst, "gain", f"{gain:.2f}", "fade", "q", "0.004", "-0", "0.008")
    return gain


def chunks(data):
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    pos, found = 12, {}
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        found[cid] = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    return found


def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) & 1 else b"")


def riff(parts):
    body = b"WAVE" + b"".join(parts)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write_pcm8(src, dst, work):
    tmp = os.path.join(work, "pcm8.wav")
    run("sox", src, "-r", "11025", "-c", "1", "-b", "8", "-e", "unsigned-integer", tmp)
    data = chunks(open(tmp, "rb").read())[b"data"]
    fmt = struct.pack("<HHIIHH", 1, 1, 11025, 11025, 1, 8)
    with open(dst, "wb") as f:
        f.write(riff([chunk(b"fmt ", fmt), chunk(b"data", data)]))
    return 1000.0 * len(data) / 11025


def write_msadpcm(src, dst, work):
    tmp = os.path.join(work, "adpcm.wav")
    run("sox", src, "-r", "22050", "-c", "1", "-e", "ms-adpcm", tmp)
    found = chunks(open(tmp, "rb").read())
    samples = struct.unpack("<I", found[b"fact"][:4])[0]
    data = found[b"data"]
    tag, channels, rate, _, block, bits, extra, per_block, ncoef = struct.unpack_from(
        "<HHIIHHHHH", found[b"fmt "])
    coefs = list(struct.iter_unpack("<hh", found[b"fmt "][22:22 + 4 * ncoef]))
    expected = (2, 1, 22050, MSADPCM_BLOCK_ALIGN, 4, 32, MSADPCM_SAMPLES_PER_BLOCK, 7)
    got = (tag, channels, rate, block, bits, extra, per_block, ncoef)
    if got != expected or coefs != MSADPCM_COEFS or len(data) % MSADPCM_BLOCK_ALIGN:
        raise RuntimeError(f"sox wrote an unexpected ADPCM layout {got}")
    fmt = struct.pack("<HHIIHHHHH", 2, 1, 22050,
                      22050 * MSADPCM_BLOCK_ALIGN // MSADPCM_SAMPLES_PER_BLOCK,
                      MSADPCM_BLOCK_ALIGN, 4, 32, MSADPCM_SAMPLES_PER_BLOCK, 7)
    fmt += b"".join(struct.pack("<hh", *c) for c in MSADPCM_COEFS)
    info = b"INFO" + chunk(b"ISFT", INFO_SOFTWARE + b"\0")
    with open(dst, "wb") as f:
        f.write(riff([chunk(b"fmt ", fmt), chunk(b"fact", struct.pack("<I", samples)),
                      chunk(b"data", data), chunk(b"LIST", info)]))
    return 1000.0 * samples / 22050


def pcm_wave(frames, rate, bits):
    """A mono PCM WAVE file of only fmt and data; 8-bit frames are unsigned."""
    size = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * size, size, bits)
    return riff([chunk(b"fmt ", fmt), chunk(b"data", frames)])


def make_chime(dst):
    """Writes the chime; returns its length in ms and its peak and RMS in dBFS."""
    count = CHIME_MS * CHIME_RATE // 1000
    mix = [0.0] * count
    for start_ms, freq in CHIME_NOTES:
        first = start_ms * CHIME_RATE // 1000
        for i in range(first, count):
            t = (i - first) / CHIME_RATE
            # A raised-cosine rise: fast enough to strike, slow enough not to click.
            rise = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t * 1000 / CHIME_ATTACK_MS))
            mix[i] += rise * sum(amp * math.exp(-t / (CHIME_DECAY_S * decay)) *
                                 math.sin(2 * math.pi * freq * ratio * t)
                                 for ratio, amp, decay in CHIME_PARTIALS)
    fade = CHIME_FADE_MS * CHIME_RATE // 1000
    for k in range(fade):
        mix[count - fade + k] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / fade)
    scale = 10 ** (CHIME_PEAK_DB / 20) * 32768 / max(abs(v) for v in mix)
    samples = array.array("h", (round(v * scale) for v in mix))
    if sys.byteorder == "big":
        samples.byteswap()
    with open(dst, "wb") as f:
        f.write(pcm_wave(samples.tobytes(), CHIME_RATE, 16))
    peak = max(abs(v) for v in samples) / 32768.0
    rms = math.sqrt(sum(v * v for v in samples) / count) / 32768.0
    return 1000.0 * count / CHIME_RATE, 20 * math.log10(peak), 20 * math.log10(rms)


def shape_tone(work):
    """Makes T1 in the work folder, levelled, 16-bit at WORK_RATE; returns its path."""
    partials = os.path.join(work, "tone_partials.wav")
    raw = os.path.join(work, "tone_raw.wav")
    # A soft chime: the fundamental with a quiet octave, quick to rise, slow to fade.
    run("sox", "-n", "-r", WORK_RATE, "-c", "2", "-b", "16", partials,
        "synth", f"{TONE_MS / 1000:.3f}", "sine", "880", "sine", "1760")
    run("sox", partials, "-c", "1", raw, "remix", "1v0.8,2v0.2",
        "fade", "h", "0.012", "-0", "0.070")
    shaped = os.path.join(work, "tone.wav")
    level(raw, shaped, TONE_RMS_DB)
    return shaped


def make_tone(dst, work):
    return write_msadpcm(shape_tone(work), dst, work)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=here)
    parser.add_argument("--keep-work")
    args = parser.parse_args()
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found")

    os.makedirs(args.out, exist_ok=True)
    work = args.keep_work or tempfile.mkdtemp(prefix="zentick-clips-")
    os.makedirs(work, exist_ok=True)
    rows = []
    try:
        for prefix, voice in VOICES.items():
            for name, pinyin, _, ticks in WORDS:
                clip = prefix + name
                limit = ticks * TICK_MS - MARGIN_MS
                raw = os.path.join(work, clip + "_raw.wav")
                trimmed = os.path.join(work, clip + "_trim.wav")
                fitted = os.path.join(work, clip + "_fit.wav")
                final = os.path.join(work, clip + ".wav")
                run("espeak-ng", "-v", f"{LANGUAGE}+{voice['variant']}", "-s", voice["speed"],
                    "-w", raw, pinyin)
                trim(raw, trimmed)
                natural = duration_ms(trimmed)
                factor = fit(trimmed, fitted, work, limit - SAFETY_MS)
                level(fitted, final, SPEECH_RMS_DB)
                peak_db, rms_db = levels_db(final)
                writer = write_pcm8 if prefix == "B" else write_msadpcm
                length = writer(final, os.path.join(args.out, clip + ".wav"), work)
                if length > limit:
                    raise RuntimeError(f"{clip}: {length:.0f} ms exceeds {limit} ms")
                rows.append((clip, natural, factor, length, limit, peak_db, rms_db))

        tone = os.path.join(args.out, "GT1.wav")
        length = make_tone(tone, work)
        shutil.copyfile(tone, os.path.join(args.out, "BT1.wav"))
        peak_db, rms_db = levels_db(os.path.join(work, "tone.wav"))
        for clip in ("BT1", "GT1"):
            rows.append((clip, TONE_MS, 1.0, length, None, peak_db, rms_db))

        length, peak_db, rms_db = make_chime(os.path.join(args.out, "CHIME.wav"))
        rows.append(("CHIME", CHIME_MS, 1.0, length, None, peak_db, rms_db))
    finally:
        if not args.keep_work:
            shutil.rmtree(work, ignore_errors=True)

    names = [p + n for p in VOICES for n, *_ in WORDS] + ["BT1", "GT1"]
    with open(os.path.join(args.out, "clips.rc"), "w", newline="\n") as rc:
        rc.write("// The voice clips; generated by voice/make_clips.py.\n")
        rc.write("LANGUAGE 4, 2\n")
        for clip in sorted(names, key=lambda n: (n[0], names.index(n))):
            rc.write(f'{clip} WAVE "voice/{clip}.wav"\n')
        rc.write("// Played before a phrase when the user asks for it.\n")
        rc.write('CHIME WAVE "voice/CHIME.wav"\n')

    heading = ("clip", "natural", "tempo", "length", "limit", "peak", "rms")
    print(f"{heading[0]:10}" + "".join(f" {h:>7}" for h in heading[1:]))
    for clip, natural, factor, length, limit, peak_db, rms_db in rows:
        print(f"{clip:10} {natural:7.0f} {factor:7.3f} {length:7.1f} {limit or '-':>7} "
              f"{peak_db:7.1f} {rms_db:7.1f}")


# A voice pack holds the words in the program's catalogue order (voice/phrase.h).
PACK_WORDS = ("TIMENOW", "T0", "AM", "PM", "EM", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
              "10", "11", "12", "20", "30", "40", "50", "T2", "POINT", "MIN", "T1")
assert sorted(PACK_WORDS) == sorted([w[0] for w in WORDS] + ["T1"])
PACK_MAX_MS = 10000
# 5 MB in its stricter reading, so that no reader of the limit refuses a written clip.
PACK_MAX_BYTES = 5 * 1000 * 1000
PACK_SILENCE_DB = -45
# Quieter than this a recording is taken for silence: levelling would only raise its noise.
PACK_QUIET_DB = -50
# The demonstration voice: neither built-in variant, and slower, so that its
# clips run past the built-in slots.
DEMO_VOICE = {"variant": "f4", "speed": 115}
# The test pack: word i a sine of 400 + 50 i Hz lasting 150 + 54 i ms, peak
# -6 dBFS, with 5 ms raised-cosine ends.
TEST_TONE_HZ = (400, 50)
TEST_TONE_MS = (150, 54)
TEST_TONE_PEAK = 0.5
TEST_TONE_RAMP_MS = 5


class PackError(Exception):
    pass


def test_tone(index, rate):
    """Word index's test tone as floats in [-1, 1]."""
    freq = TEST_TONE_HZ[0] + TEST_TONE_HZ[1] * index
    count = (TEST_TONE_MS[0] + TEST_TONE_MS[1] * index) * rate // 1000
    ramp = TEST_TONE_RAMP_MS * rate // 1000
    out = []
    for i in range(count):
        edge = min(i, count - 1 - i)
        gain = 1.0 if edge >= ramp else 0.5 - 0.5 * math.cos(math.pi * edge / ramp)
        out.append(TEST_TONE_PEAK * gain * math.sin(2 * math.pi * freq * i / rate))
    return out


def quantise(values, bits):
    if bits == 8:
        return bytes(128 + round(127 * v) for v in values)
    samples = array.array("h", (round(32767 * v) for v in values))
    if sys.byteorder == "big":
        samples.byteswap()
    return samples.tobytes()


def encode(src, rate, bits, work):
    """The data chunk of src as mono PCM at rate and bits."""
    tmp = os.path.join(work, "encoded.wav")
    encoding = "unsigned-integer" if bits == 8 else "signed-integer"
    run("sox", src, "-r", rate, "-c", "1", "-b", bits, "-e", encoding, tmp)
    return chunks(open(tmp, "rb").read())[b"data"]


def find_recordings(folder):
    """Maps each word to its recording in folder; returns that and the files that name none."""
    words = {w.upper(): w for w in PACK_WORDS}
    found, stray = {}, []
    for entry in sorted(os.listdir(folder)):
        path = os.path.join(folder, entry)
        stem, ext = os.path.splitext(entry)
        if entry.startswith(".") or not os.path.isfile(path):
            continue
        word = words.get(stem.upper()) if ext else None
        if word is None:
            stray.append(entry)
        elif word in found:
            first = os.path.basename(found[word])
            raise PackError(f"two recordings of {word}: {first} and {entry}")
        else:
            found[word] = path
    return found, stray


def prepare_recording(word, path, work, silence_db):
    """Decodes, trims and levels one recording; returns the 16-bit file at WORK_RATE."""
    name = os.path.basename(path)
    decoded = os.path.join(work, word + "_in.wav")
    trimmed = os.path.join(work, word + "_trim.wav")
    final = os.path.join(work, word + "_level.wav")
    try:
        run("sox", path, "-c", "1", "-r", WORK_RATE, "-b", "16", "-e", "signed-integer", decoded)
    except subprocess.CalledProcessError as e:
        detail = (e.stderr.decode(errors="replace").strip().splitlines() or ["no reason given"])
        raise PackError(f"{name}: sox cannot read it ({detail[-1]})")
    samples, _ = read_pcm16(decoded)
    peak = max((abs(v) for v in samples), default=0)
    if peak < 32768 * 10 ** (PACK_QUIET_DB / 20):
        raise PackError(f"{name}: silent (nothing reaches {PACK_QUIET_DB} dBFS)")
    trim(decoded, trimmed, silence_db)
    samples, rate = read_pcm16(trimmed)
    if not samples:
        raise PackError(f"{name}: nothing in it is louder than {-silence_db:g} dB below its peak")
    if 1000.0 * len(samples) / rate > PACK_MAX_MS:
        raise PackError(f"{name}: {len(samples) / rate:.1f} s after trimming the silence at its "
                        f"ends; a clip may last at most {PACK_MAX_MS // 1000} s")
    level(trimmed, final, TONE_RMS_DB if word == "T1" else SPEECH_RMS_DB)
    return final


def checked_clip(word, data, rate, bits):
    """The WAVE file of one clip, refused if the program would refuse it."""
    length_ms = 1000.0 * len(data) / (rate * bits // 8)
    if not data:
        raise PackError(f"{word}: empty")
    if length_ms > PACK_MAX_MS:
        raise PackError(f"{word}: {length_ms / 1000:.2f} s; a clip may last at most "
                        f"{PACK_MAX_MS // 1000} s")
    wave_file = pcm_wave(data, rate, bits)
    if len(wave_file) > PACK_MAX_BYTES:
        raise PackError(f"{word}: {len(wave_file)} bytes; a clip may be at most "
                        f"{PACK_MAX_BYTES} bytes")
    return wave_file, length_ms


def pack_main(argv):
    parser = argparse.ArgumentParser(
        prog="make_clips.py pack",
        description="Writes a voice pack: the 26 clips that a folder of Voices\\ beside "
        "Zentick.exe holds.")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--from", dest="src", metavar="DIR",
                        help="recordings named after the words (TIMENOW.wav, T0.flac, ...), "
                        "in any format sox reads")
    source.add_argument("--demo", action="store_true",
                        help=f"the words spoken by espeak-ng's voice variant "
                        f"{DEMO_VOICE['variant']}")
    source.add_argument("--tones", action="store_true",
                        help="a test pack: word i of the catalogue a sine of "
                        f"{TEST_TONE_HZ[0]} + {TEST_TONE_HZ[1]} i Hz lasting "
                        f"{TEST_TONE_MS[0]} + {TEST_TONE_MS[1]} i ms")
    parser.add_argument("--out", required=True, metavar="DIR", help="the pack's folder")
    parser.add_argument("--rate", type=int, default=22050, help="8000 to 48000 Hz")
    parser.add_argument("--bits", type=int, choices=(8, 16), default=16)
    parser.add_argument("--silence-db", type=float, default=PACK_SILENCE_DB,
                        help="with --from, the level relative to a recording's peak below "
                        f"which its ends are trimmed (default {PACK_SILENCE_DB})")
    parser.add_argument("--tone-t1", action="store_true",
                        help="with --from, T1 from the built-in soft tone if DIR has no T1")
    args = parser.parse_args(argv)
    if not 8000 <= args.rate <= 48000:
        parser.error("--rate must be from 8000 to 48000")
    if args.silence_db >= 0:
        parser.error("--silence-db must be below 0")
    if args.tone_t1 and not args.src:
        parser.error("--tone-t1 goes with --from")
    needed = () if args.tones else ("sox", "espeak-ng") if args.demo else ("sox",)
    for tool in needed:
        if not shutil.which(tool):
            sys.exit(f"{tool} not found")
    try:
        write_pack(args)
    except PackError as e:
        sys.exit(f"make_clips.py pack: {e}; nothing written")


def write_pack(args):
    if args.src:
        if not os.path.isdir(args.src):
            raise PackError(f"{args.src} is not a folder")
        if os.path.isdir(args.out) and os.path.samefile(args.src, args.out):
            raise PackError("--out is the recordings' folder; the clips would overwrite them")
        recordings, stray = find_recordings(args.src)
        missing = [w for w in PACK_WORDS
                   if w not in recordings and not (w == "T1" and args.tone_t1)]
        if missing:
            hint = " (or give --tone-t1 for the built-in tone)" if "T1" in missing else ""
            raise PackError(f"{args.src} has no recording of {', '.join(missing)}{hint}; every "
                            f"word needs a file named after it, such as {missing[0]}.wav")
        for entry in stray:
            print(f"ignored: {entry} (named after no word)")

    work = tempfile.mkdtemp(prefix="zentick-pack-")
    rows, files = [], {}
    try:
        for index, word in enumerate(PACK_WORDS):
            if args.tones:
                source = f"{TEST_TONE_HZ[0] + TEST_TONE_HZ[1] * index} Hz tone"
                data = quantise(test_tone(index, args.rate), args.bits)
            else:
                if word == "T1" and (args.demo or "T1" not in recordings):
                    source, prepared = "built-in tone", shape_tone(work)
                elif args.demo:
                    source = f"espeak-ng {DEMO_VOICE['variant']}"
                    raw = os.path.join(work, word + "_raw.wav")
                    trimmed = os.path.join(work, word + "_trim.wav")
                    prepared = os.path.join(work, word + "_level.wav")
                    pinyin = next(p for n, p, *_ in WORDS if n == word)
                    run("espeak-ng", "-v", f"{LANGUAGE}+{DEMO_VOICE['variant']}", "-s",
                        DEMO_VOICE["speed"], "-w", raw, pinyin)
                    trim(raw, trimmed)
                    level(trimmed, prepared, SPEECH_RMS_DB)
                else:
                    source = os.path.basename(recordings[word])
                    prepared = prepare_recording(word, recordings[word], work, args.silence_db)
                data = encode(prepared, args.rate, args.bits, work)
            files[word], length_ms = checked_clip(word, data, args.rate, args.bits)
            rows.append((word, source, length_ms, len(files[word])))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # Only a whole pack is written, never half of one.
    os.makedirs(args.out, exist_ok=True)
    for word, wave_file in files.items():
        with open(os.path.join(args.out, word + ".wav"), "wb") as f:
            f.write(wave_file)
    print(f"{'file':12} {'length':>8} {'bytes':>7}  from")
    for word, source, length_ms, size in rows:
        print(f"{word + '.wav':12} {length_ms:6.0f} ms {size:7}  {source}")
    print(f"{len(files)} clips, PCM {args.rate} Hz {args.bits}-bit mono, in {args.out}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["pack"]:
        pack_main(sys.argv[2:])
    else:
        main()
