#!/usr/bin/env python3
"""Draws the eight 32 x 32 print icons of the custom objects' pixel symbols
(custom-symbol-0.png to custom-symbol-7.png), black on transparent.

Each icon is its pixel symbol enlarged: every pixel of the symbol becomes a
round dot, three and a half times as far from the centre as on the screen,
so that a printed chart shows the same shapes as the screen. Usage:
    custom_symbol_icons.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import disc, png_bytes, render

# The pixel symbols as (dx, dy) offsets from the object, as the sky layer
# draws them (skydata/custom/custom_object_symbols.cpp).
SYMBOLS = [
    [(0, 0), (3, -3), (3, 3), (-3, 3), (-3, -3)],
    [(0, -4), (3, -3), (4, 0), (3, 3), (0, 4), (-3, 3), (-4, 0), (-3, -3)],
    [(0, 0), (1, 1), (1, 0), (0, 1), (0, -3), (3, -2), (4, 1), (3, 4), (0, 5), (-3, 4), (-4, 1), (-3, -2)],
    [(0, 0), (-2, 0), (2, 0), (0, -2), (0, 2)],
    [(-1, 0), (-1, 1), (0, 2), (1, 2), (2, 1), (2, 0), (1, -1), (0, -1), (0, -3), (-3, 0), (1, 4), (4, -1)],
    [(0, -1), (-1, -1), (-2, -2), (-1, -3), (0, -3), (1, -2)],
    [(0, 0), (-2, 0), (2, 0), (0, -2), (0, 2), (-4, 0), (4, 0), (0, -4), (0, 4)],
    [(0, 0)],
]
SPACING = 3.5
DOT_RADIUS = 1.9
BLACK = (0, 0, 0)


def icon(offsets):
    # The symbol's own middle goes to the icon's middle.
    xs = [dx for dx, _ in offsets]
    ys = [dy for _, dy in offsets]
    mx = (min(xs) + max(xs)) / 2
    my = (min(ys) + max(ys)) / 2
    radius = DOT_RADIUS * (2.2 if len(offsets) == 1 else 1.0)
    return render([(disc(16 + (dx - mx) * SPACING, 16 + (dy - my) * SPACING, radius), BLACK)
                   for dx, dy in offsets])


def main():
    folder = Path(sys.argv[1])
    for number, offsets in enumerate(SYMBOLS):
        (folder / f"custom-symbol-{number}.png").write_bytes(png_bytes(icon(offsets)))


if __name__ == "__main__":
    main()
