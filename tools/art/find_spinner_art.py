#!/usr/bin/env python3
"""Draws the Find dialog's search spinner: eight 32 x 32 PNG icons, one turn of
a ring of eight dots whose bright dot moves on by one eighth each frame.

The dots sit on a circle around the icon's centre; the bright one is a warm
gold, those behind it fade through grey to a pale trail, so that the ring
seems to turn clockwise when the frames follow one another. Plain Python with
the anti-aliased renderer of alert_icons.py. Run by hand, never by the build:
    find_spinner_art.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import SIZE, png_bytes, render

FRAMES = 8
RING_RADIUS = 10.5
DOT_RADIUS = 3.2
CENTRE = SIZE / 2
BRIGHT = (0xE8, 0xB0, 0x20)
TRAIL = [(0x70, 0x70, 0x70), (0x90, 0x90, 0x90), (0xA8, 0xA8, 0xA8), (0xBC, 0xBC, 0xBC),
         (0xCC, 0xCC, 0xCC), (0xD8, 0xD8, 0xD8), (0xE2, 0xE2, 0xE2)]


def dot(angle):
    """The inside test of one dot at the angle (0 at the top, clockwise)."""
    cx = CENTRE + RING_RADIUS * math.sin(angle)
    cy = CENTRE - RING_RADIUS * math.cos(angle)
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= DOT_RADIUS ** 2


def frame(index):
    """The layers of frame index: the bright dot at position index, the trail
    behind it."""
    layers = []
    for step in range(FRAMES - 1, 0, -1):
        position = (index - step) % FRAMES
        layers.append((dot(2 * math.pi * position / FRAMES), TRAIL[step - 1]))
    layers.append((dot(2 * math.pi * index / FRAMES), BRIGHT))
    return layers


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: find_spinner_art.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    for index in range(FRAMES):
        path = folder / f"find-spinner-{index + 1}.png"
        path.write_bytes(png_bytes(render(frame(index))))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
