#!/usr/bin/env python3
"""Draws the Tools palette's bitmaps, icons and cursors as PNG files.

Buttons (normal and pushed, opaque): a grey face with a dark border, raised
(light top-left, dark bottom-right edge) when normal and sunk (darker face,
symbol one pixel lower and to the right) when pushed. The eight tools are
26 x 23 (arrow, constellation selection, grabber hand, location scroller,
magnifier, angular separation, picture area, movie camera), the four palette
switches 16 x 16 (clock, planet, coordinates, toggles; off raised, on sunk),
the elevation buttons and 'Return Home' 16 x 17, the zoom buttons and
'Standard Field of View' 16 x 15. The movie strip's buttons: pause (two
bars) and finish (a square) 15 x 15, record (a red dot) 27 x 15. tools-switch-labels.png (29 x 64, light
letters on the palettes' dark grey) names the four switches beside it, one
line each at the switches' heights.

Stepper arrows: 32 x 32 colour icons whose arrow lies in the 11 x 10 pixels
at the top-left (the square's frame clips the rest); up and down, plain and
pressed. Screen modes: 32 x 32 colour icons whose glyph (a monitor showing a
window, a full screen with a menu bar, a full screen) lies within the
13 x 16 pixels at the top-left, clear of the bottom three rows where the
button underlines the mode in force.

Cursors: 16 x 16, dark ink with a white rim so that they read on the black
sky and on light windows; their hot spots are entered with the resources.

Letters are the bold DejaVu Sans glyphs (package fonts-dejavu-core). Run by
hand, never by the build:
    tools_palette_art.py OUTPUT_FOLDER [FONT_FILE]
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import TrueTypeFont
from picture_painter import band, box, disc, paint, polygon
from toolbar_images import (BLUE, FONT_FILE, GREEN, GREY, INK, LIGHT_BLUE, PAPER, RED, TAN, YELLOW,
                            Lettering, clock, ellipse, globe, minus, rectangle, ring, stroke, union)

BORDER = (70, 72, 84)
FACE = (206, 208, 214)
PUSHED_FACE = (150, 156, 176)
LIGHT_EDGE = (250, 250, 252)
DARK_EDGE = (128, 130, 142)
WHITE = (255, 255, 255)
# The tool palettes' window background, on which the switches' labels are
# drawn as an opaque bitmap, and the labels' light lettering.
PALETTE_GREY = (68, 68, 68)
LABEL_INK = (225, 225, 225)
CURSOR_INK = (0, 0, 0)
STAR = (250, 210, 60)
BROWN_RING = (150, 100, 60)


def moved(layers, dx, dy, scale=1.0):
    """The layers shifted by (dx, dy) after scaling about the origin."""
    def place(inside):
        return lambda x, y: inside((x - dx) / scale, (y - dy) / scale)
    return [(place(inside), colour) for inside, colour in layers]


def button(width, height, glyph, pushed, scale=1.0):
    """A bevelled button with the glyph (drawn on a 16 x 16 square) scaled and centred."""
    inner = box(1, 1, width - 1, height - 1)
    if pushed:
        edges = [(box(1, 1, width - 1, 2), DARK_EDGE), (box(1, 1, 2, height - 1), DARK_EDGE)]
        face = PUSHED_FACE
    else:
        edges = [(box(1, height - 2, width - 1, height - 1), DARK_EDGE),
                 (box(width - 2, 1, width - 1, height - 1), DARK_EDGE),
                 (box(1, 1, width - 1, 2), LIGHT_EDGE), (box(1, 1, 2, height - 1), LIGHT_EDGE)]
        face = FACE
    shift = 1 if pushed else 0
    dx = (width - 16 * scale) / 2 + shift
    dy = (height - 16 * scale) / 2 + shift
    return paint(width, height, [(box(0, 0, width, height), BORDER), (inner, face)] + edges
                 + moved(glyph, dx, dy, scale))


# The tools' symbols on a 16 x 16 square.

POINTER = [(4.0, 1.5), (4.0, 13.5), (7.0, 10.6), (9.2, 15.0), (11.0, 14.1), (8.9, 9.8), (12.8, 9.8)]


def pointer_tool():
    return [(polygon(POINTER), INK)]


def star(cx, cy, r=1.5):
    return [(disc(cx, cy, r + 0.6), INK), (disc(cx, cy, r), STAR)]


def constellation_tool():
    points = [(1.5, 12.0), (5.0, 6.0), (9.5, 8.5), (13.0, 2.5), (14.5, 13.0)]
    lines = union(*[band(x0, y0, x1, y1, 0.55) for (x0, y0), (x1, y1) in zip(points, points[1:])])
    layers = [(lines, BLUE)]
    for x, y in points:
        layers += star(x, y, 1.3)
    return layers


def finger(x, top, bottom, half_width):
    return band(x, top, x, bottom, half_width)


HAND_FINGERS = [(4.3, 4.0), (6.9, 1.8), (9.5, 2.0), (12.0, 4.0)]
HAND_PALM = [(3.0, 8.0), (13.2, 8.0), (13.2, 11.5), (11.0, 15.0), (5.0, 15.0), (3.0, 12.0)]


def hand_shape(widening):
    """The open hand, its outline pushed out by widening pixels."""
    return union(*[finger(x, top, 10, 0.95 + widening) for x, top in HAND_FINGERS],
                 band(1.3, 7.2, 4.0, 11.0, 0.95 + widening), polygon(HAND_PALM), stroke(HAND_PALM, widening + 0.05))


CLOSED_HAND_KNUCKLES = [(4.6, 6.4), (7.0, 5.6), (9.4, 5.6), (11.8, 6.4)]


def closed_hand_shape(widening):
    """The hand gripping: fingers folded to their knuckles, the thumb along the palm."""
    return union(*[finger(x, top, 10, 0.95 + widening) for x, top in CLOSED_HAND_KNUCKLES],
                 band(3.0, 9.6, 6.0, 10.4, 0.95 + widening), polygon(HAND_PALM), stroke(HAND_PALM, widening + 0.05))


def hand_tool():
    return [(hand_shape(0.8), INK), (hand_shape(0.0), TAN)]


def scroller_tool():
    left = polygon([(0.2, 8.0), (3.0, 5.2), (3.0, 10.8)])
    right = polygon([(15.8, 8.0), (13.0, 5.2), (13.0, 10.8)])
    return globe(8.0, 8.0, 5.6) + [(union(left, right), INK)]


def magnifier(sign=None):
    layers = [(disc(6.5, 6.5, 4.4), LIGHT_BLUE), (ring(6.5, 6.5, 5.4, 4.0), INK),
              (band(10.3, 10.3, 14.5, 14.5, 1.7), INK)]
    if sign in ("+", "-"):
        layers.append((box(3.6, 5.6, 9.4, 7.4), INK))
    if sign == "+":
        layers.append((box(5.6, 3.6, 7.4, 9.4), INK))
    return layers


def sector(cx, cy, outer, inner, ends):
    """The part of a ring between the directions from (cx, cy) to the two ends."""
    first, second = sorted(math.atan2(y - cy, x - cx) for x, y in ends)
    shape = ring(cx, cy, outer, inner)
    return lambda x, y: shape(x, y) and first <= math.atan2(y - cy, x - cx) <= second


def separation_tool():
    vertex = (2.5, 13.0)
    ends = [(14.0, 11.5), (9.5, 2.5)]
    rays = union(*[band(vertex[0], vertex[1], x, y, 0.55) for x, y in ends])
    arc = sector(vertex[0], vertex[1], 7.0, 5.8, ends)
    layers = [(rays, INK), (arc, RED)]
    for x, y in ends:
        layers += star(x, y, 1.4)
    return layers


def picture_tool():
    dashes = union(*[box(x, 1.5, x + 2.0, 2.7) for x in (1.0, 4.5, 8.0, 11.5)]
                   + [box(x, 13.3, x + 2.0, 14.5) for x in (2.8, 6.3, 9.8, 13.3)]
                   + [box(1.0, y, 2.2, y + 2.0) for y in (3.8, 7.3, 10.8)]
                   + [box(13.8, y, 15.0, y + 2.0) for y in (2.8, 6.3, 9.8)])
    mountains = polygon([(3.5, 12.0), (6.5, 6.5), (8.5, 9.5), (10.0, 7.5), (12.5, 12.0)])
    return [(dashes, INK), (mountains, GREEN), (disc(10.8, 4.8, 1.3), YELLOW)]


def movie_tool():
    body = rectangle(1.5, 7.0, 11.0, 14.0)
    lens = [(11.0, 9.0), (15.0, 6.8), (15.0, 14.2), (11.0, 12.0)]
    return [(ring(4.0, 4.2, 2.8, 0.9), INK), (ring(9.0, 4.2, 2.8, 0.9), INK),
            (polygon(body), GREY), (stroke(body, 0.6), INK), (polygon(lens), INK)]


# The switches' symbols.

def planet_switch():
    back = minus(ellipse(8.0, 8.0, 6.4, 2.0, -0.35), ellipse(8.0, 8.0, 5.0, 1.1, -0.35))
    front = lambda x, y: back(x, y) and y > 8.0 - (x - 8.0) * 0.36
    return [(back, BROWN_RING), (disc(8.0, 8.0, 4.2), TAN), (ring(8.0, 8.0, 4.2, 3.4), BROWN_RING),
            (front, BROWN_RING)]



def coordinates_switch():
    grid = union(band(2, 5.5, 14, 5.5, 0.35), band(2, 10.5, 14, 10.5, 0.35),
                 band(5.5, 2, 5.5, 14, 0.35), band(10.5, 2, 10.5, 14, 0.35))
    arrow = moved([(polygon(POINTER), WHITE), (stroke(POINTER, 0.5), INK)], 4.5, 4.0, 0.65)
    return [(box(1.5, 1.5, 14.5, 14.5), (20, 30, 70)), (grid, (110, 140, 210))] + arrow


def toggles_switch():
    layers = []
    for top, on in ((2.5, True), (9.0, False)):
        pill = union(disc(4.5, top + 2.25, 2.25), disc(11.5, top + 2.25, 2.25), box(4.5, top, 11.5, top + 4.5))
        knob = disc(11.5 if on else 4.5, top + 2.25, 1.6)
        layers += [(pill, GREEN if on else GREY), (knob, PAPER)]
    return layers


# The other buttons' symbols.

def elevation_button(up):
    tip, base = (2.0, 9.5) if up else (12.5, 5.0)
    head = polygon([(8.0, tip), (12.5, base), (3.5, base)])
    ground = box(2.0, 14.0, 14.0, 15.2)
    stem = box(6.6, 9.0, 9.4, 13.0) if up else box(6.6, 1.5, 9.4, 5.5)
    return [(union(head, stem), BLUE), (stroke([(8.0, tip), (12.5, base), (3.5, base)], 0.35), INK),
            (ground, GREEN)]


def home_button():
    house = [(8.0, 2.0), (14.5, 8.0), (12.5, 8.0), (12.5, 14.0), (3.5, 14.0), (3.5, 8.0), (1.5, 8.0)]
    return [(polygon(house), PAPER), (stroke(house, 0.6), INK), (box(6.8, 10.0, 9.2, 14.0), RED)]


def pause_button():
    return [(union(box(4.0, 3.0, 7.0, 13.0), box(9.0, 3.0, 12.0, 13.0)), INK)]


def finish_button():
    return [(box(3.5, 3.5, 12.5, 12.5), INK)]


def record_button():
    return [(disc(8.0, 8.0, 5.2), INK), (disc(8.0, 8.0, 4.4), RED)]


def standard_field_button():
    corners = union(box(2, 2, 6, 3.2), box(2, 2, 3.2, 6), box(10, 2, 14, 3.2), box(12.8, 2, 14, 6),
                    box(2, 12.8, 6, 14), box(2, 10, 3.2, 14), box(10, 12.8, 14, 14), box(12.8, 10, 14, 14))
    return [(corners, INK), (disc(8.0, 8.0, 1.6), BLUE)]


# The switches' labels.

SWITCH_LABELS = ["Time", "Planets", "Info", "Display"]
SWITCH_CENTRES = [4, 22, 40, 58]


def switch_labels(lettering):
    layers = [(box(0, 0, 29, 64), PALETTE_GREY)]
    for text, centre in zip(SWITCH_LABELS, SWITCH_CENTRES):
        layers.append((lettering.text(text, 1.0, centre - 2.5, 5.0, 0.5), LABEL_INK))
    return paint(29, 64, layers)


# Colour icons.

def stepper_arrow(up, pressed):
    face = PUSHED_FACE if pressed else FACE
    ink = WHITE if pressed else INK
    points = [(5.5, 2.0), (9.0, 7.0), (2.0, 7.0)] if up else [(2.0, 3.0), (9.0, 3.0), (5.5, 8.0)]
    return paint(32, 32, [(box(0, 0, 11, 10), BORDER), (box(1, 1, 10, 9), face), (polygon(points), ink)],
                 transparent=True)


def screen_mode_icon(mode):
    screen = [(box(1, 1, 12, 10), INK), (box(2, 2, 11, 9), LIGHT_BLUE)]
    stand = [(box(5, 10, 8, 11.5), INK), (box(3.5, 11.5, 9.5, 12.5), INK)]
    if mode == 0:
        inside = [(box(3.5, 3.5, 9.5, 7.5), INK), (box(4.2, 4.8, 8.8, 6.8), PAPER)]
    elif mode == 1:
        inside = [(box(2, 2, 11, 3.5), INK)]
    else:
        inside = []
    return paint(32, 32, screen + inside + stand, transparent=True)


# Cursors: a white rim round the ink.

def cursor(ink, rim):
    return paint(16, 16, [(rim, WHITE), (ink, CURSOR_INK)], transparent=True)


def magnifier_cursor(sign):
    lens = ring(6.0, 6.0, 5.0, 3.6)
    handle = band(9.6, 9.6, 14.0, 14.0, 1.4)
    ink = union(lens, handle)
    if sign in ("+", "-"):
        ink = union(ink, band(4.0, 6.0, 8.0, 6.0, 0.6))
    if sign == "+":
        ink = union(ink, band(6.0, 4.0, 6.0, 8.0, 0.6))
    rim = union(disc(6.0, 6.0, 6.1), band(9.6, 9.6, 14.2, 14.2, 2.4))
    inside = disc(6.0, 6.0, 3.6)
    return paint(16, 16, [(rim, WHITE), (inside, WHITE), (ink, CURSOR_INK)], transparent=True)


def crosshair_cursor():
    ink = union(box(7, 0, 8, 5), box(7, 10, 8, 15), box(0, 7, 5, 8), box(10, 7, 15, 8), box(7, 7, 8, 8))
    rim = union(box(6, 0, 9, 6), box(6, 9, 9, 16), box(0, 6, 6, 9), box(9, 6, 16, 9), box(6, 6, 9, 9))
    return cursor(ink, rim)


def hand_cursor():
    layers = [(hand_shape(1.7), WHITE)] + hand_tool()
    return paint(16, 16, moved(layers, 0.5, 0.3, 0.94), transparent=True)


def closed_hand_cursor():
    folds = union(*[band(x, 5.6, x, 8.4, 0.3) for x in (5.8, 8.2, 10.6)])
    layers = [(closed_hand_shape(1.7), WHITE), (closed_hand_shape(0.8), INK), (closed_hand_shape(0.0), TAN),
              (folds, INK)]
    return paint(16, 16, moved(layers, 0.5, 0.3, 0.94), transparent=True)


def separator_cursor():
    ends = [(14.5, 13.5), (11.0, 2.0)]
    rays = [band(1.5, 13.5, x, y, 0.6) for x, y in ends]
    rims = [band(1.5, 13.5, x, y, 1.7) for x, y in ends]
    ink = union(*rays, sector(1.5, 13.5, 7.5, 6.4, ends))
    rim = union(*rims, sector(1.5, 13.5, 8.6, 5.3, ends))
    return cursor(ink, rim)


def triangle_cursor():
    points = [(7.5, 3.0), (13.0, 12.0), (2.0, 12.0)]
    return paint(16, 16, [(polygon([(7.5, 0.8), (15.0, 13.4), (0.0, 13.4)]), WHITE), (polygon(points), CURSOR_INK)],
                 transparent=True)


def pointer_cursor(badge):
    arrow = [(x - 3.0, y - 1.0) for x, y in POINTER]
    layers = [(stroke(arrow, 1.1), WHITE), (polygon(arrow), CURSOR_INK)]
    return paint(16, 16, layers + moved(badge, 8.5, 8.5, 0.45), transparent=True)


def scroller_cursor():
    return paint(16, 16, [(disc(8.0, 8.0, 7.4), WHITE)] + globe(8.0, 8.0, 6.0), transparent=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: tools_palette_art.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    lettering = Lettering(TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes()))
    pictures = {"tools-switch-labels.png": switch_labels(lettering)}
    tools = {"arrow": pointer_tool, "constellation": constellation_tool, "hand": hand_tool,
             "scroller": scroller_tool, "magnifier": magnifier, "separation": separation_tool,
             "picture": picture_tool, "movie": movie_tool}
    for name, glyph in tools.items():
        pictures[f"tool-{name}.png"] = button(26, 23, glyph(), False)
        pictures[f"tool-{name}-pushed.png"] = button(26, 23, glyph(), True)
    switches = {"clock": clock(8.0, 8.0, 6.0), "planet": planet_switch(), "coordinates": coordinates_switch(),
                "toggles": toggles_switch()}
    for name, glyph in switches.items():
        pictures[f"switch-{name}-off.png"] = button(16, 16, glyph, False)
        pictures[f"switch-{name}-on.png"] = button(16, 16, glyph, True)
    buttons = {"down": (17, elevation_button(False)), "up": (17, elevation_button(True)),
               "zoom-out": (15, magnifier("-")), "zoom-in": (15, magnifier("+")),
               "home": (17, home_button()), "standard-field": (15, standard_field_button())}
    for name, (height, glyph) in buttons.items():
        scale = 0.8 if height < 16 else 1.0
        pictures[f"button-{name}.png"] = button(16, height, glyph, False, scale)
        pictures[f"button-{name}-pushed.png"] = button(16, height, glyph, True, scale)
    for name, (width, glyph) in {"pause": (15, pause_button()), "finish": (15, finish_button()),
                                 "record": (27, record_button())}.items():
        pictures[f"movie-{name}.png"] = button(width, 15, glyph, False, 0.8)
        pictures[f"movie-{name}-pushed.png"] = button(width, 15, glyph, True, 0.8)
    for name, up in (("up", True), ("down", False)):
        pictures[f"field-arrow-{name}.png"] = stepper_arrow(up, False)
        pictures[f"field-arrow-{name}-pressed.png"] = stepper_arrow(up, True)
    for mode, name in enumerate(("normal", "with-menu", "full")):
        pictures[f"screen-mode-{name}.png"] = screen_mode_icon(mode)
    pictures.update({
        "cursor-zoom-in.png": magnifier_cursor("+"),
        "cursor-zoom-out.png": magnifier_cursor("-"),
        "cursor-cant-zoom.png": magnifier_cursor(None),
        "cursor-picture.png": crosshair_cursor(),
        "cursor-hand.png": hand_cursor(),
        "cursor-closed-hand.png": closed_hand_cursor(),
        "cursor-separator.png": separator_cursor(),
        "cursor-field.png": triangle_cursor(),
        "cursor-scroller.png": scroller_cursor(),
        "cursor-constellation.png": pointer_cursor(constellation_tool()),
        "cursor-object.png": pointer_cursor(star(8.0, 8.0, 5.0)),
    })
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
