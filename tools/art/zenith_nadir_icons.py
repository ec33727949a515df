#!/usr/bin/env python3
"""Draws the zenith and nadir markers as 32 x 32 PNG icons.

The sky view draws the zenith icon with its left edge on the zenith's point
and its top 15 pixels above it, so its upward arrow stands at the left, over
the point; it draws the nadir icon in the square that ends at the nadir's
point, so its downward arrow stands at the right with its tip in the
bottom-right corner. Beside each arrow is its letter, "Z" or "N", the bold
DejaVu Sans glyph (package fonts-dejavu-core). Arrow and letter are pale cyan
with a one-pixel dark outline on transparency, painted as the compass icons
are. Run by hand, never by the build:
    zenith_nadir_icons.py OUTPUT_FOLDER [FONT_FILE]
"""

import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import TrueTypeFont, flatten, outlined_icon

CYAN = (0x88, 0xDD, 0xFF)
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LETTER_TOP = 9.0
LETTER_HEIGHT = 14.0


def up_arrow(centre, tip, foot):
    """An arrow along a column, from its foot to its tip (tip < foot: upward)."""
    head = 9.0 if tip < foot else -9.0
    return [(centre, tip), (centre + 5.5, tip + head), (centre + 2.0, tip + head), (centre + 2.0, foot),
            (centre - 2.0, foot), (centre - 2.0, tip + head), (centre - 5.5, tip + head)]


def letter(font, character, left):
    """The capital's polygons LETTER_HEIGHT high from LETTER_TOP, its left edge at left; y points down."""
    polygons = [flatten(contour) for contour in font.contours(font.glyph_index(character)) if len(contour) > 1]
    if not polygons:
        sys.exit(f"the font has no glyph for {character}")
    xs = [x for polygon in polygons for x, _ in polygon]
    ys = [y for polygon in polygons for _, y in polygon]
    scale = LETTER_HEIGHT / (max(ys) - min(ys))
    return [[(left + (x - min(xs)) * scale, LETTER_TOP + (max(ys) - y) * scale) for x, y in polygon]
            for polygon in polygons]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: zenith_nadir_icons.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    font = TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes())
    icons = [
        ("zenith.png", [up_arrow(6.5, 1.5, 30.0)] + letter(font, "Z", 15.0)),
        ("nadir.png", [up_arrow(25.0, 30.5, 2.0)] + letter(font, "N", 2.5)),
    ]
    for name, polygons in icons:
        (folder / name).write_bytes(png_bytes(outlined_icon(polygons, CYAN)))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
