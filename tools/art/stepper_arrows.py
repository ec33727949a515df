#!/usr/bin/env python3
"""Draws a pair of stepper arrows (up and down), plain and pressed, as
32 x 32 PNG files.

An icon button draws its icon in a 32 x 32 square at its frame's top-left
corner and its frame clips it, so each arrow lies within the top-left
16 x 12 pixels: a rounded box with a triangle inside, light when plain and
dark when pressed. Usage:
    stepper_arrows.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import box, png_bytes, polygon, render

WIDTH = 16
HEIGHT = 12
EDGE = (70, 70, 80)
PLAIN_FACE = (226, 226, 232)
PRESSED_FACE = (96, 104, 128)
PLAIN_ARROW = (30, 30, 40)
PRESSED_ARROW = (250, 250, 250)

UP = [(8.0, 2.5), (13.0, 9.0), (3.0, 9.0)]
DOWN = [(3.0, 3.0), (13.0, 3.0), (8.0, 9.5)]


def arrow(points, pressed):
    face = PRESSED_FACE if pressed else PLAIN_FACE
    ink = PRESSED_ARROW if pressed else PLAIN_ARROW
    return render([
        (box(0, 0, WIDTH, HEIGHT), EDGE),
        (box(1, 1, WIDTH - 1, HEIGHT - 1), face),
        (polygon(points), ink),
    ])


def main():
    folder = Path(sys.argv[1])
    for name, points in (("up", UP), ("down", DOWN)):
        (folder / f"stepper-{name}.png").write_bytes(png_bytes(arrow(points, False)))
        (folder / f"stepper-{name}-pressed.png").write_bytes(png_bytes(arrow(points, True)))


if __name__ == "__main__":
    main()
