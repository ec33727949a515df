#!/usr/bin/env python3
"""Draws the pattern that fills the sky view when the observer is inside a body (8 x 8 PNG).

A dark brown (0x40, 0x20, 0x10) diagonal hatch on black: one line per tile
running from the bottom-left to the top-right, so repeated tiles join into
continuous diagonals. Usage:
    inside_planet_pattern.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import png_bytes

SIZE = 8
HATCH = (0x40, 0x20, 0x10, 255)
BLACK = (0, 0, 0, 255)


def tile():
    return [[HATCH if x + y == SIZE - 1 else BLACK for x in range(SIZE)] for y in range(SIZE)]


def main():
    folder = Path(sys.argv[1])
    (folder / "inside-planet-pattern.png").write_bytes(png_bytes(tile()))


if __name__ == "__main__":
    main()
