#!/usr/bin/env python3
"""Writes the viewport's built-in textures into resources/Images/textures/.

  ground.png  64 x 64, a grass-green pattern that tiles seamlessly
  red.png, green.png, blue.png  8 x 8 solid colours
  blank.png   64 x 64, a 2 x 2 checkerboard of 32-pixel squares, magenta at top left

Only the standard library is used; the output is the same on every run.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Images", "textures")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def noise(x, y, seed):
    # Small integer hash, periodic in 64 so the ground tiles without seams.
    n = ((x % 64) * 374761393 + (y % 64) * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def ground(x, y):
    # Two octaves of blocky noise plus a fine per-pixel speckle.
    coarse = noise(x // 8, y // 8, 1)
    medium = noise(x // 2, y // 2, 2)
    fine = noise(x, y, 3)
    shade = 0.55 * coarse + 0.3 * medium + 0.15 * fine
    r = int(40 + 35 * shade)
    g = int(95 + 70 * shade)
    b = int(25 + 20 * shade)
    return (r, g, b)


def solid(colour):
    return lambda x, y: colour


def blank(x, y):
    magenta = (x < 32) == (y < 32)
    return (255, 0, 255) if magenta else (255, 255, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "ground.png"), 64, 64, ground)
    write_png(os.path.join(OUT, "red.png"), 8, 8, solid((255, 0, 0)))
    write_png(os.path.join(OUT, "green.png"), 8, 8, solid((0, 255, 0)))
    write_png(os.path.join(OUT, "blue.png"), 8, 8, solid((0, 0, 255)))
    write_png(os.path.join(OUT, "blank.png"), 64, 64, blank)


if __name__ == "__main__":
    main()
