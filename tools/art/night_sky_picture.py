#!/usr/bin/env python3
"""Draws the movie settings dialog's test picture (240 x 160 PNG).

A night sky that deepens from a warm horizon glow at the bottom to dark
blue at the top, a dark ground strip, and a scatter of stars of a few
brightnesses placed by a fixed pseudo-random sequence, so the file is the
same on every run. Usage:
    night_sky_picture.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import png_bytes

WIDTH = 240
HEIGHT = 160
HORIZON = 136
ZENITH = (6, 10, 34)
GLOW = (214, 120, 64)
GROUND = (14, 16, 12)
STAR_COUNT = 70


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def sky_colour(y):
    t = (y / HORIZON) ** 3
    return mix(ZENITH, GLOW, t)


def stars():
    seed = 12345
    for _ in range(STAR_COUNT):
        seed = (seed * 1103515245 + 12345) % 2**31
        x = seed % WIDTH
        seed = (seed * 1103515245 + 12345) % 2**31
        y = seed % (HORIZON - 30)
        seed = (seed * 1103515245 + 12345) % 2**31
        yield x, y, 140 + seed % 116


def picture():
    pixels = []
    for y in range(HEIGHT):
        colour = sky_colour(y) if y < HORIZON else GROUND
        pixels.append([colour + (255,)] * WIDTH)
    for x, y, level in stars():
        pixels[y][x] = (level, level, min(255, level + 20), 255)
        if level > 230:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < WIDTH:
                    pixels[y + dy][x + dx] = (level // 2, level // 2, level // 2 + 10, 255)
    return pixels


def main():
    folder = Path(sys.argv[1])
    (folder / "night-sky.png").write_bytes(png_bytes(picture()))


if __name__ == "__main__":
    main()
