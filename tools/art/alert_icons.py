#!/usr/bin/env python3
"""Draws the three 32 x 32 alert icons (stop, note, caution) as PNG files.

Plain Python: shapes are tested per sub-pixel (4 x 4 per pixel) and the
coverage becomes the alpha, so edges come out smooth. Usage:
    alert_icons.py OUTPUT_FOLDER
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 32
SAMPLES = 4


def png_bytes(pixels):
    """pixels: rows of (r, g, b, a) tuples, all rows of one length."""
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(layers):
    """layers: (inside(x, y) -> bool, (r, g, b)) painted in order."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    hit = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            hit = rgb
                    if hit is not None:
                        alpha += 1
                        for i in range(3):
                            colour[i] += hit[i]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / alpha) for c in colour) + (round(255 * alpha / SAMPLES ** 2),))
        pixels.append(row)
    return pixels


def polygon(points):
    def inside(x, y):
        result = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return inside


def regular(sides, radius, rotation, cx=16.0, cy=16.0):
    return [(cx + radius * math.cos(rotation + 2 * math.pi * k / sides),
             cy + radius * math.sin(rotation + 2 * math.pi * k / sides)) for k in range(sides)]


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


WHITE = (255, 255, 255)
BLACK = (20, 20, 20)


def stop():
    octagon = math.pi / 8
    return render([
        (polygon(regular(8, 15.5, octagon)), (120, 0, 0)),
        (polygon(regular(8, 14.0, octagon)), (214, 32, 32)),
        (box(7, 13.5, 25, 18.5), WHITE),
    ])


def note():
    tail = polygon([(9, 24), (15, 26), (6, 31)])
    return render([
        (disc(16, 14, 13.5), (20, 60, 140)),
        (tail, (20, 60, 140)),
        (disc(16, 14, 12.2), (52, 120, 220)),
        (disc(16, 7.5, 2.2), WHITE),
        (box(14, 11, 18, 22), WHITE),
    ])


def caution():
    outer = [(16, 1.5), (31, 29.5), (1, 29.5)]
    inner = [(16, 4.5), (28.4, 28), (3.6, 28)]
    return render([
        (polygon(outer), (90, 70, 0)),
        (polygon(inner), (250, 204, 20)),
        (polygon([(14.3, 11), (17.7, 11), (17, 21), (15, 21)]), BLACK),
        (disc(16, 24.5, 1.9), BLACK),
    ])


def main():
    folder = Path(sys.argv[1])
    for name, make in (("stop", stop), ("note", note), ("caution", caution)):
        (folder / f"{name}.png").write_bytes(png_bytes(make()))


if __name__ == "__main__":
    main()
