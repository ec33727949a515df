#!/usr/bin/env python3
"""Draws the five star icons (PNG, transparent background).

Odd widths 9, 11, 13, 15 and 19 pixels, so that each centres on a pixel: a
white core fading out radially; the two largest add four short diffraction
spikes along the axes. Usage:
    star_icons.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes

# (file, width, core radius, spike length beyond the glow)
STARS = [
    ("star-a.png", 9, 1.2, 0),
    ("star-b.png", 11, 1.6, 0),
    ("star-d.png", 13, 2.0, 0),
    ("star-c.png", 15, 2.4, 2),
    ("star-f.png", 19, 3.0, 3),
]


def star(width, core, spike):
    centre = width // 2
    glow = centre - spike
    rows = []
    for y in range(width):
        row = []
        for x in range(width):
            dx, dy = x - centre, y - centre
            distance = math.hypot(dx, dy)
            if distance <= core:
                alpha = 1.0
            else:
                alpha = max(0.0, 1.0 - (distance - core) / max(glow - core + 0.5, 0.5)) ** 2
            if spike and (dx == 0 or dy == 0):
                along = abs(dx) + abs(dy)
                alpha = max(alpha, max(0.0, 1.0 - along / (centre + 0.5)) * 0.9)
            row.append((255, 255, 255, round(255 * alpha)))
        rows.append(row)
    return rows


def main():
    folder = Path(sys.argv[1])
    for name, width, core, spike in STARS:
        (folder / name).write_bytes(png_bytes(star(width, core, spike)))


if __name__ == "__main__":
    main()
