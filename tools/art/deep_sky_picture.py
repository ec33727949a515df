#!/usr/bin/env python3
"""Draws the generic deep-sky picture, shown for a deep-sky object too small
on the screen for its own photograph (64 x 64 PNG).

A soft grey elliptical glow on black: each channel of a pixel is
round(200 x (1 - rho^2)^2), rho being the pixel centre's elliptical distance
from the picture's centre, with semi-axes of 30 pixels across and 18 down,
turned 30 degrees; 0 beyond rho = 1 (black, which the blit skips). Usage:
    deep_sky_picture.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes

SIZE = 64
HALF = SIZE / 2
SEMI_MAJOR = 30.0
SEMI_MINOR = 18.0
TURN = math.radians(30.0)
PEAK = 200


def glow_pixel(x, y):
    dx = x + 0.5 - HALF
    dy = y + 0.5 - HALF
    along = dx * math.cos(TURN) + dy * math.sin(TURN)
    across = -dx * math.sin(TURN) + dy * math.cos(TURN)
    rho = math.hypot(along / SEMI_MAJOR, across / SEMI_MINOR)
    level = round(PEAK * (1.0 - rho * rho) ** 2) if rho < 1.0 else 0
    return (level, level, level, 255)


def picture():
    return [[glow_pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]


def main():
    folder = Path(sys.argv[1])
    (folder / "deep-sky.png").write_bytes(png_bytes(picture()))


if __name__ == "__main__":
    main()
