#!/usr/bin/env python3
"""Draws the Toggler palette's bitmaps as PNG files.

Toggles (opaque, 13 pixels high, 52 wide beside an options button and 64
without one) in the Tools palette's button style: a raised grey face when
normal and a sunk, darker face when pressed, the look of a shown layer. A
small lamp at the left end, dark when normal and lit green when pressed,
leaves the rest of the face clear for the title the button writes from
x = 7. Options buttons (13 x 13): a raised and a sunk button with a small
downward triangle.

Column labels (opaque, 13 pixels wide, light letters on the palettes' dark
grey with a thin rule at the right): the word set sideways, reading upwards.
"Guides" beside the guide toggles (13 x 106), "Sky" beside the daylight and
horizon toggles (13 x 40), and "Data" at the top of a 300 pixel strip that
the palette shows as far as it has grown.

Letters are the bold DejaVu Sans glyphs (package fonts-dejavu-core). Run by
hand, never by the build:
    toggler_art.py OUTPUT_FOLDER [FONT_FILE]
"""

import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import TrueTypeFont
from picture_painter import box, disc, paint, polygon
from toolbar_images import FONT_FILE, INK, Lettering
from tools_palette_art import LABEL_INK, PALETTE_GREY, button

LAMP_OFF = (90, 92, 104)
LAMP_ON = (70, 200, 90)
LETTER_HEIGHT = 6.0
LABEL_WIDTH = 13


def toggle(width, pushed):
    """The button with its lamp 3.5 pixels into the face; button() centres a
    16 x 16 glyph square in the face, so the lamp is placed on that square."""
    lamp = disc(3.5 - (width - 16) / 2.0, 8.0, 1.6)
    return button(width, 13, [(lamp, LAMP_ON if pushed else LAMP_OFF)], pushed)


def options_button(pushed):
    triangle = [(4.5, 6.0), (11.5, 6.0), (8.0, 10.5)]
    return button(13, 13, [(polygon(triangle), INK)], pushed, 1.0)


def text_extent(shape, width, height):
    """The leftmost and rightmost columns the shape covers."""
    columns = [x for x in range(width) for y in range(height) if shape(x + 0.5, y + 0.5)]
    return min(columns), max(columns) + 1


def sideways_label(lettering, word, length, at_top):
    """The word written along a strip of the length, reading upwards; laid out
    lying down first (the strip's top is the lying picture's right end), then
    turned a quarter to the left."""
    probe = lettering.text(word, 0.0, 0.0, LETTER_HEIGHT, 0.6)
    first, last = text_extent(probe, 200, 12)
    text_width = last - first
    left = length - text_width - 4.0 if at_top else (length - text_width) / 2.0
    top = (LABEL_WIDTH - 1 - LETTER_HEIGHT) / 2.0
    layers = [(box(0, 0, length, LABEL_WIDTH), PALETTE_GREY),
              (box(0, LABEL_WIDTH - 1, length, LABEL_WIDTH), LABEL_INK),
              (lettering.text(word, left - first, top, LETTER_HEIGHT, 0.6), LABEL_INK)]
    lying = paint(length, LABEL_WIDTH, layers)
    return [[lying[x][length - 1 - y] for x in range(LABEL_WIDTH)] for y in range(length)]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: toggler_art.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    lettering = Lettering(TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes()))
    pictures = {
        "toggler-toggle.png": toggle(52, False),
        "toggler-toggle-pressed.png": toggle(52, True),
        "toggler-wide-toggle.png": toggle(64, False),
        "toggler-wide-toggle-pressed.png": toggle(64, True),
        "toggler-options.png": options_button(False),
        "toggler-options-pressed.png": options_button(True),
        "toggler-label-guides.png": sideways_label(lettering, "Guides", 106, False),
        "toggler-label-sky.png": sideways_label(lettering, "Sky", 40, False),
        "toggler-label-data.png": sideways_label(lettering, "Data", 300, True),
    }
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
