#!/usr/bin/env python3
"""Draws the planet list's icons as 32 x 32 PNG files.

Each icon keeps its visible part in the square's top-left corner (10 x 10
pixels, 12 x 10 for "You Are Here"), since the list draws the squares
clipped to its 13-pixel rows; the rest stays transparent:
    planet-list-lock.png         'cicn' 7700, the lock on the locked body
    planet-list-centre.png       'cicn' 7701, the centre button's target
    planet-list-lock-inside.png  'cicn' 7702, the lock held inside a collapsed row
    planet-list-you-are-here.png 'cicn' 8070, the observer's body
Usage:
    planet_list_art.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import box, disc, png_bytes, polygon, render

INK = (20, 20, 20)
BRASS = (214, 170, 40)
DARK_BRASS = (120, 90, 10)
GREY = (110, 110, 110)
RED = (200, 30, 30)
WHITE = (255, 255, 255)


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def shackle(cx, top, outer, inner, bottom):
    """An arch: the upper half of a ring, with straight legs down to bottom."""
    arch = ring(cx, top + outer, outer, inner)
    legs = lambda x, y: top + outer <= y < bottom and inner < abs(x - cx) <= outer
    return lambda x, y: (y <= top + outer and arch(x, y)) or legs(x, y)


def lock(body, edge):
    """The list draws the lock's square 3 pixels above its row, so the lock
    keeps to the lower 7 of its 10 rows."""
    return render([
        (shackle(5.0, 3.0, 2.6, 1.5, 6.0), edge),
        (box(1.0, 5.6, 9.0, 10.0), edge),
        (box(2.0, 6.6, 8.0, 9.0), body),
        (box(4.5, 7.0, 5.5, 8.6), INK),
    ])


def centre():
    return render([
        (ring(5.0, 5.0, 4.6, 3.4), INK),
        (disc(5.0, 5.0, 1.4), RED),
        (box(4.5, 0.0, 5.5, 2.2), INK),
        (box(4.5, 7.8, 5.5, 10.0), INK),
        (box(0.0, 4.5, 2.2, 5.5), INK),
        (box(7.8, 4.5, 10.0, 5.5), INK),
    ])


def you_are_here():
    """A map pin beside a small ground line."""
    return render([
        (box(0.0, 9.0, 12.0, 10.0), GREY),
        (polygon([(3.0, 4.5), (9.0, 4.5), (6.0, 9.5)]), RED),
        (disc(6.0, 3.6, 3.3), RED),
        (disc(6.0, 3.6, 1.3), WHITE),
    ])


ICONS = {
    "planet-list-lock": lambda: lock(BRASS, DARK_BRASS),
    "planet-list-centre": centre,
    "planet-list-lock-inside": lambda: lock((190, 190, 190), GREY),
    "planet-list-you-are-here": you_are_here,
}


def main():
    folder = Path(sys.argv[1])
    for name, draw in ICONS.items():
        (folder / f"{name}.png").write_bytes(png_bytes(draw()))


if __name__ == "__main__":
    main()
