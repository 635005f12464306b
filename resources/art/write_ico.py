"""Writes an .ico of 32-bit images with alpha in the classic DIB form, which
every version of the system's icon loader reads.

    python3 write_ico.py OUT.ico SIZE:RAW [SIZE:RAW ...]

Each RAW is straight 8-bit RGBA, SIZE x SIZE, rows from the top."""
import struct
import sys


def main(out, specs):
    images = []
    for spec in specs:
        size_text, path = spec.split(':', 1)
        size = int(size_text)
        rgba = open(path, 'rb').read()
        assert len(rgba) == size * size * 4, path
        xor = bytearray()
        mask = bytearray()
        mask_stride = ((size + 31) // 32) * 4
        for y in reversed(range(size)):  # DIB rows run bottom-up
            bits = bytearray(mask_stride)
            for x in range(size):
                r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
                xor += bytes((b, g, r, a))
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                             len(xor) + len(mask), 0, 0, 0, 0)
        images.append((size, header + bytes(xor) + bytes(mask)))
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, blob in images:
        data += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, blob in images:
        data += blob
    open(out, 'wb').write(data)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2:])
