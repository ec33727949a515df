#!/usr/bin/env python3
"""Draws the sky view's glow picture, the halo added round the Sun (256 x 256 PNG).

Each channel of a pixel is round(255 x w x tint), with w = (1 - rho)^2.2,
rho being the distance of the pixel's centre from the picture's centre
divided by 128, and 0 beyond rho = 1 (black, which the blit skips). The
tint (1.00, 0.95, 0.85) warms the halo slightly. Usage:
    glow_picture.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes

SIZE = 256
HALF = SIZE / 2
FALLOFF = 2.2
TINT = (1.00, 0.95, 0.85)


def glow_pixel(x, y):
    rho = math.hypot(x + 0.5 - HALF, y + 0.5 - HALF) / HALF
    weight = (1.0 - rho) ** FALLOFF if rho <= 1.0 else 0.0
    return tuple(round(255 * weight * tint) for tint in TINT) + (255,)


def picture():
    return [[glow_pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]


def main():
    folder = Path(sys.argv[1])
    (folder / "glow.png").write_bytes(png_bytes(picture()))


if __name__ == "__main__":
    main()
