#!/usr/bin/env python3
"""Draws the slider thumb icon (32 x 32 PNG).

The slider draws the icon in a square centred on its frame's top edge, so
only the lower half shows. The visible thumb is a small knob centred in the
lower half, as tall as the slider's band (rows 21-29) and five pixels wide
(columns 14-18), so that redrawing the band covers every pixel of a thumb
that moved. Usage:
    slider_thumb.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import SIZE, png_bytes

OUTLINE = (30, 30, 40, 255)
FILL = (80, 104, 160, 255)
LIGHT = (176, 196, 236, 255)
CLEAR = (0, 0, 0, 0)


def thumb():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(21, 30):
        for x in range(14, 19):
            edge = y in (21, 29) or x in (14, 18)
            pixels[y][x] = OUTLINE if edge else (LIGHT if x == 15 else FILL)
    return pixels


def main():
    folder = Path(sys.argv[1])
    (folder / "slider-thumb.png").write_bytes(png_bytes(thumb()))


if __name__ == "__main__":
    main()
