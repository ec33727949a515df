#!/usr/bin/env python3
"""Draws the eight compass-point icons (N, S, E, W, NW, NE, SW, SE) as 32 x 32 PNG icons.

The letters are the bold DejaVu Sans glyphs (package fonts-dejavu-core) in the
horizon's compass colour with a one-pixel dark outline, centred across the
icon in its top 14 rows; the rest is transparent. The icon hangs below its
point on the horizon, so the letters sit just under the horizon line. Plain
Python over the glyph reader and scan-line filling of body_symbols.py. Run by
hand, never by the build:
    compass_icons.py OUTPUT_FOLDER [FONT_FILE]
"""

import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import SIZE, TrueTypeFont, flatten, outlined_icon

GOLD = (0xDD, 0xAA, 0x00)
DARK = (0x1A, 0x1A, 0x1A)
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# The capitals fill rows 1 to 12; the outline takes rows 0 and 13.
CAP_TOP = 1.0
CAP_HEIGHT = 12.0
LETTER_GAP = 1.5

# (file, letters), in the order of their ids 6500 to 6507
ICONS = [
    ("compass-n.png", "N"),
    ("compass-s.png", "S"),
    ("compass-e.png", "E"),
    ("compass-w.png", "W"),
    ("compass-nw.png", "NW"),
    ("compass-ne.png", "NE"),
    ("compass-sw.png", "SW"),
    ("compass-se.png", "SE"),
]


def letter_polygons(font, letter):
    glyph = font.glyph_index(letter)
    if glyph == 0:
        sys.exit(f"the font has no glyph for {letter}")
    return [flatten(contour) for contour in font.contours(glyph) if len(contour) > 1]


def placed_letters(font, letters):
    """The letters' polygons side by side, capitals CAP_HEIGHT high from
    CAP_TOP, the whole centred across the icon; y points down."""
    base = letter_polygons(font, "H")
    base_ys = [y for polygon in base for _, y in polygon]
    scale = CAP_HEIGHT / (max(base_ys) - min(base_ys))
    cap = max(base_ys)
    placed = []
    x = 0.0
    for letter in letters:
        polygons = letter_polygons(font, letter)
        left = min(px for polygon in polygons for px, _ in polygon)
        right = max(px for polygon in polygons for px, _ in polygon)
        placed.extend([[(x + (px - left) * scale, CAP_TOP + (cap - py) * scale) for px, py in polygon]
                       for polygon in polygons])
        x += (right - left) * scale + LETTER_GAP
    width = x - LETTER_GAP
    shift = (SIZE - width) / 2
    return [[(px + shift, py) for px, py in polygon] for polygon in placed]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: compass_icons.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    font = TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes())
    for name, letters in ICONS:
        (folder / name).write_bytes(png_bytes(outlined_icon(placed_letters(font, letters), GOLD)))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
