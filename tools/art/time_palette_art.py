#!/usr/bin/env python3
"""Draws the Time palette's button bitmaps and its daylight-saving check box
icons as PNG files.

Buttons (normal and pushed, opaque) in the Tools palette's style: a grey face
with a dark border, raised when normal and sunk (darker face, symbol one
pixel lower and to the right) when pushed. 'Set time to now' is a clock face
(15 x 16); flow back, flow forward, single step back and single step forward
are a left triangle, a right triangle, a bar with a left triangle and a right
triangle with a bar (15 x 15); real time is a right triangle beside a clock
(20 x 15). The stop button reuses the movie strip's finish square.

Check box icons: 32 x 32 colour icons whose box lies within the 15 x 15
pixels at the top-left (the button's frame clips the rest): an empty white
box when off and the box with a tick when on. Run by hand, never by the
build:
    time_palette_art.py OUTPUT_FOLDER
"""

import sys
from pathlib import Path

from alert_icons import png_bytes
from picture_painter import band, box, paint, polygon
from tools_palette_art import BORDER, WHITE, button
from toolbar_images import INK, clock, union

# The palette's buttons are 15 pixels high: their 16 x 16 symbols are scaled
# down as the movie strip's are.
SMALL = 0.8
CLOCK_SCALE = 0.9
TICK = (30, 110, 50)

LEFT_TRIANGLE = [(2.5, 8.0), (12.5, 2.5), (12.5, 13.5)]
RIGHT_TRIANGLE = [(3.5, 2.5), (13.5, 8.0), (3.5, 13.5)]


def flow_back():
    return [(polygon(LEFT_TRIANGLE), INK)]


def flow_forward():
    return [(polygon(RIGHT_TRIANGLE), INK)]


def real_time():
    """A right triangle and a clock side by side, spread over the button's 20 pixels."""
    triangle = [(-2.0, 2.5), (7.0, 8.0), (-2.0, 13.5)]
    return [(polygon(triangle), INK)] + clock(13.3, 8.0, 5.2)


def step_back():
    triangle = [(5.0, 8.0), (14.0, 2.5), (14.0, 13.5)]
    return [(union(box(1.5, 2.5, 4.0, 13.5), polygon(triangle)), INK)]


def step_forward():
    triangle = [(2.0, 2.5), (11.0, 8.0), (2.0, 13.5)]
    return [(union(polygon(triangle), box(12.0, 2.5, 14.5, 13.5)), INK)]


def check_box(on):
    layers = [(box(1, 1, 12, 12), BORDER), (box(2, 2, 11, 11), WHITE)]
    if on:
        layers.append((union(band(3.5, 6.5, 5.8, 9.2, 0.9), band(5.8, 9.2, 9.8, 3.3, 0.9)), TICK))
    return paint(32, 32, layers, transparent=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: time_palette_art.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    buttons = {"now": (15, 16, clock(8.0, 8.0, 6.6), CLOCK_SCALE),
               "flow-back": (15, 15, flow_back(), SMALL), "flow-forward": (15, 15, flow_forward(), SMALL),
               "real-time": (20, 15, real_time(), SMALL),
               "step-back": (15, 15, step_back(), SMALL), "step-forward": (15, 15, step_forward(), SMALL)}
    pictures = {}
    for name, (width, height, glyph, scale) in buttons.items():
        pictures[f"time-{name}.png"] = button(width, height, glyph, False, scale)
        pictures[f"time-{name}-pushed.png"] = button(width, height, glyph, True, scale)
    pictures["daylight-saving-off.png"] = check_box(False)
    pictures["daylight-saving-on.png"] = check_box(True)
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
