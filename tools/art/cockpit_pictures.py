#!/usr/bin/env python3
"""Draws the space-flight cockpit's three pictures (PNG), opaque dark greys
with pure black wherever the sky shows through:

- 'PICT' 4577, 480 x 60, the console along the bottom centre: a sloping
  panel with three dim displays, a row of indicator lamps and screws;
- 'PICT' 4578, 200 x 90, the canopy's top-right corner: the top rail, a
  strut running down to the right edge and a riveted gusset between them;
- 'PICT' 4579, the mirror image of 4578 for the top-left corner.

Usage:
    cockpit_pictures.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import png_bytes
from picture_painter import band, box, disc, mirrored, paint, polygon, scaled

RIM = (0x5A, 0x5C, 0x60)
PANEL = (0x34, 0x36, 0x3A)
STRUT = (0x44, 0x46, 0x4A)
SHADOW = (0x22, 0x23, 0x26)
SCREW = (0x70, 0x72, 0x76)


def vertical_shade(rgb, top, bottom, lighter_at_top=True):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - top) / (bottom - top)))
        return scaled(rgb, 1.15 - 0.4 * t if lighter_at_top else 0.75 + 0.4 * t)
    return colour


def console():
    width, height = 480, 60
    layers = [
        (polygon([(0, height), (70, 10), (410, 10), (width, height)]), RIM),
        (polygon([(5, height), (73, 14), (407, 14), (width - 5, height)]), vertical_shade(PANEL, 14, height)),
        (box(150, 22, 330, height), vertical_shade(SHADOW, 22, height)),
        (box(154, 26, 326, height), vertical_shade(PANEL, 26, height)),
    ]
    displays = [(92, 30, 140, 52, (0x14, 0x3A, 0x22)), (200, 30, 280, 52, (0x3A, 0x2A, 0x0E)),
                (340, 30, 388, 52, (0x14, 0x2A, 0x40))]
    for left, top, right, bottom, glass in displays:
        layers.append((box(left - 2, top - 2, right + 2, bottom + 2), SHADOW))
        layers.append((box(left, top, right, bottom), vertical_shade(glass, top, bottom, False)))
        for row in range(top + 5, bottom - 2, 6):
            layers.append((box(left + 4, row, left + 4 + (right - left - 8) * ((row * 7) % 10 + 4) // 14, row + 2),
                           scaled(glass, 2.2)))
    lamps = [(0x90, 0x20, 0x18), (0x90, 0x70, 0x10), (0x20, 0x80, 0x30), (0x20, 0x80, 0x30), (0x20, 0x50, 0x90)]
    for index, lamp in enumerate(lamps):
        layers.append((disc(216 + index * 12, 20.5, 3.2), SHADOW))
        layers.append((disc(216 + index * 12, 20.5, 2.2), lamp))
    for x in (86, 394):
        layers.append((disc(x, 19, 2.2), SCREW))
    return paint(width, height, layers)


def canopy_corner():
    width, height = 200, 90
    layers = [
        (polygon([(110, 0), (width, 0), (width, 70)]), vertical_shade(PANEL, 0, 70)),
        (band(24, 4, width + 6, 84, 13.0), STRUT),
        (band(24, 4, width + 6, 84, 9.0), vertical_shade(scaled(STRUT, 1.2), 0, height)),
        (band(28, 12, width + 6, 92, 2.0), SHADOW),
        (box(0, 0, width, 9), RIM),
        (box(0, 9, width, 12), SHADOW),
    ]
    for index in range(5):
        layers.append((disc(132 + index * 14, 17 + index * 3.5, 1.8), SCREW))
    for index in range(4):
        layers.append((disc(186, 24 + index * 12, 1.8), SCREW))
    return paint(width, height, layers)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: cockpit_pictures.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    corner = canopy_corner()
    for name, pixels in (("cockpit-bottom.png", console()), ("cockpit-top-right.png", corner),
                         ("cockpit-top-left.png", mirrored(corner))):
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
