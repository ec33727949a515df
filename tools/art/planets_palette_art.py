#!/usr/bin/env python3
"""Draws the Planets palette's column headings as a PNG file.

Column headings (34 x 12, opaque on the palette's dark grey): four small
light symbols over the list's four narrow columns: a target ring for the
lock-on column, a ring round a sun for the orbit, an arc over a horizon line
for the local path and an arc of dots for the celestial path.

Run by hand, never by the build:
    planets_palette_art.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from picture_painter import box, disc, paint

PALETTE_GREY = (0x44, 0x44, 0x44)
LIGHT = (225, 225, 200)
# The middle of each column's heading, from the left of the picture: the
# list's right edge lies 32 pixels right of the picture's left, and its lock-on
# column mostly left of the picture, so that heading is squeezed in.
COLUMN_MIDDLES = (2.3, 9.0, 17.0, 27.0)


def ring(cx, cy, outer, inner, sx=1.0):
    def inside(x, y):
        d = math.hypot((x - cx) / sx, y - cy)
        return inner <= d <= outer
    return inside


def arc_dots(cx, cy, r, count):
    dots = []
    for i in range(count):
        angle = math.pi * (0.15 + 0.7 * i / (count - 1))
        dots.append(disc(cx - r * math.cos(angle), cy - r * math.sin(angle) + r * 0.6, 0.75))
    return lambda x, y: any(dot(x, y) for dot in dots)


def headings():
    lock, orbit, local, celestial = COLUMN_MIDDLES
    layers = [(box(0, 0, 34, 12), PALETTE_GREY),
              (ring(lock, 6.0, 2.2, 1.4), LIGHT), (disc(lock, 6.0, 0.6), LIGHT),
              (ring(orbit, 6.0, 3.2, 2.4, 1.0), LIGHT), (disc(orbit, 6.0, 1.0), LIGHT),
              (ring(local, 9.0, 4.0, 3.1), lambda x, y: LIGHT if y < 9.0 else PALETTE_GREY),
              (box(local - 4.5, 9.5, local + 4.5, 10.5), LIGHT),
              (arc_dots(celestial, 5.0, 3.6, 5), LIGHT)]
    return paint(34, 12, layers)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: planets_palette_art.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    pictures = {"planets-column-headings.png": headings()}
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
