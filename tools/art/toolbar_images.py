#!/usr/bin/env python3
"""Draws the sky window's toolbar images and the status panes' icons as PNGs.

toolbar-images.png is one strip of 47 cells of 16 x 16 pixels, image n in
cell n (x from 16 n): simple symbols in dark ink with a few colours on
transparency, so that they read on the toolbar's light background. Their
meanings, by cell: cut, copy, paste, undo, redo, new, open, save, options,
find, print, time, location, zoom in, zoom out, standard field of view,
lower and raise the viewing elevation, return home, move up, down, right and
left, local, equatorial, ecliptic and galactic guides, look north, south,
east and west, four diagonal arrows (cells that no button offers), daylight,
horizontal and vertical flip, constellations, stars, Messier objects,
planets, chart view, horizon, get info, go to, zenith.

The status panes draw a 12 x 12 icon at their left (status-clock.png for
time, status-globe.png for location) and, in the time pane, a flow icon in
a 32 x 32 square whose top is one pixel above the 17-pixel pane, so the
symbol lies in rows 3 to 14 and columns 2 to 20 (flow-rewind.png,
flow-stop.png, flow-play.png, flow-real-time.png); the rest is transparent.

Letters are the bold DejaVu Sans glyphs (package fonts-dejavu-core). Shapes
are painted by picture_painter at 3 x 3 samples a pixel. Run by hand, never
by the build:
    toolbar_images.py OUTPUT_FOLDER [FONT_FILE]
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import TrueTypeFont, flatten
from picture_painter import band, box, disc, paint, polygon

CELL = 16
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

INK = (30, 40, 70)
PAPER = (250, 250, 250)
BLUE = (50, 110, 210)
LIGHT_BLUE = (190, 220, 255)
YELLOW = (245, 200, 50)
GREEN = (60, 150, 70)
RED = (205, 55, 45)
GREY = (140, 140, 150)
BROWN = (170, 120, 70)
PURPLE = (170, 130, 220)
TAN = (225, 190, 130)


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def ring(cx, cy, outer, inner):
    return minus(disc(cx, cy, outer), disc(cx, cy, inner))


def ellipse(cx, cy, a, b, angle=0.0):
    c, s = math.cos(angle), math.sin(angle)

    def inside(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = -(x - cx) * s + (y - cy) * c
        return (u / a) ** 2 + (v / b) ** 2 <= 1.0
    return inside


def stroke(points, half_width=0.6, closed=True):
    """The outline through the points, as bands along its edges."""
    pairs = list(zip(points, points[1:] + points[:1] if closed else points[1:]))
    return union(*[band(x0, y0, x1, y1, half_width) for (x0, y0), (x1, y1) in pairs])


def framed(points, fill):
    """A filled polygon with an ink outline: two layers."""
    return [(polygon(points), fill), (stroke(points), INK)]


def rectangle(left, top, right, bottom):
    return [(left, top), (right, top), (right, bottom), (left, bottom)]


def turned(points, angle, cx=8.0, cy=8.0):
    """The points turned clockwise (y down) by the angle about (cx, cy)."""
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


UP_ARROW = [(8.0, 1.5), (14.0, 7.5), (10.3, 7.5), (10.3, 14.5), (5.7, 14.5), (5.7, 7.5), (2.0, 7.5)]


def arrow(angle, fill=BLUE):
    """An arrow pointing up turned by the angle."""
    return framed(turned(UP_ARROW, angle), fill)


class Lettering:
    """Glyph shapes of one font, placed by their box."""

    def __init__(self, font):
        self.font = font

    def text(self, characters, left, top, height, gap=0.8):
        """The characters set side by side, capitals height pixels high from top."""
        shapes = []
        cap = self.cap_height()
        for character in characters:
            contours = self.font.contours(self.font.glyph_index(character))
            polygons = [flatten(contour) for contour in contours if len(contour) > 1]
            if not polygons:
                sys.exit(f"the font has no glyph for {character}")
            xs = [x for points in polygons for x, _ in points]
            scale = height / cap
            placed = [[(left + (x - min(xs)) * scale, top + (cap - y) * scale) for x, y in points]
                      for points in polygons]
            shapes.append(even_odd(placed))
            left += (max(xs) - min(xs)) * scale + gap
        return union(*shapes)

    def cap_height(self):
        polygons = [flatten(contour) for contour in self.font.contours(self.font.glyph_index("H"))]
        return max(y for points in polygons for _, y in points)


def even_odd(polygons):
    tests = [polygon(points) for points in polygons]
    return lambda x, y: sum(1 for test in tests if test(x, y)) % 2 == 1


def magnifier():
    return [(disc(6.5, 6.5, 4.2), LIGHT_BLUE), (ring(6.5, 6.5, 5.3, 3.9), INK),
            (band(10.3, 10.3, 14.5, 14.5, 1.7), INK)]


def clock(cx, cy, radius):
    return [(disc(cx, cy, radius), PAPER), (ring(cx, cy, radius, radius - 1.1), INK),
            (band(cx, cy, cx, cy - radius * 0.7, 0.7), INK), (band(cx, cy, cx + radius * 0.55, cy, 0.7), INK)]


def globe(cx, cy, radius):
    return [(disc(cx, cy, radius), BLUE),
            (ellipse(cx - radius * 0.25, cy - radius * 0.2, radius * 0.35, radius * 0.5, 0.4), GREEN),
            (ellipse(cx + radius * 0.4, cy + radius * 0.35, radius * 0.3, radius * 0.25), GREEN),
            (minus(ellipse(cx, cy, radius * 0.45, radius), ellipse(cx, cy, radius * 0.45 - 0.9, radius - 0.9)),
             LIGHT_BLUE),
            (band(cx - radius, cy, cx + radius, cy, 0.45), LIGHT_BLUE),
            (ring(cx, cy, radius, radius - 1.0), INK)]


def page(left, top, right, bottom, fold=3.0):
    return framed([(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)], PAPER)


def curved_arrow(mirror):
    """The undo arrow: an arc over the top with its head at the left, pointing down."""
    arc = minus(ring(9.0, 10.0, 6.0, 3.2), box(0, 10.0, 16, 16))
    head = polygon([(0.8, 9.5), (8.2, 9.5), (4.5, 14.5)])
    shape = union(arc, head)
    if mirror:
        return [(lambda x, y: shape(16 - x, y), BLUE)]
    return [(shape, BLUE)]


def sun():
    rays = [band(8 + 4.8 * math.cos(k * math.pi / 4), 8 + 4.8 * math.sin(k * math.pi / 4),
                 8 + 7.3 * math.cos(k * math.pi / 4), 8 + 7.3 * math.sin(k * math.pi / 4), 0.8) for k in range(8)]
    return [(union(*rays), (230, 150, 20)), (disc(8, 8, 4.0), YELLOW), (ring(8, 8, 4.0, 3.2), (230, 150, 20))]


def flip(vertical):
    solid = [(1.0, 8.0), (6.8, 2.5), (6.8, 13.5)]
    hollow = [(15.0, 8.0), (9.2, 2.5), (9.2, 13.5)]
    dashes = union(*[box(7.5, top, 8.5, top + 2.0) for top in (0.5, 4.0, 7.5, 11.0, 14.5)])
    angle = math.pi / 2 if vertical else 0.0
    return [(dashes if not vertical else lambda x, y: dashes(y, x), GREY),
            (polygon(turned(solid, angle)), BLUE), (stroke(turned(hollow, angle)), BLUE)]


def star_points(cx, cy, outer, inner):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
             cy - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5)) for k in range(10)]


def guides(lettering, letters, colour):
    grid = union(band(1, 5, 15, 5, 0.4), band(1, 11, 15, 11, 0.4), band(5, 1, 5, 15, 0.4), band(11, 1, 11, 15, 0.4))
    return [(grid, (200, 200, 210)), (lettering.text(letters, 1.5, 4.0, 8.0, 0.6), colour)]


def toolbar_cells(lettering):
    """The 47 images, each a list of layers, in cell order."""
    constellation = [(2.0, 13.0), (5.0, 6.5), (9.0, 8.5), (13.0, 2.5), (14.0, 12.5)]
    cells = [
        # 0 cut
        [(band(5.8, 9.5, 11.5, 1.2, 0.9), GREY), (band(10.2, 9.5, 4.5, 1.2, 0.9), GREY),
         (ring(4.5, 12.0, 2.8, 1.4), RED), (ring(11.5, 12.0, 2.8, 1.4), RED)],
        # 1 copy
        page(1.5, 1.5, 10.5, 11.0, 2.5) + page(5.5, 5.0, 14.5, 14.5, 2.5),
        # 2 paste
        framed(rectangle(2.0, 2.5, 14.0, 15.0), BROWN) + framed(rectangle(4.5, 5.5, 11.5, 13.5), PAPER)
        + framed(rectangle(5.5, 1.0, 10.5, 4.0), GREY),
        # 3 undo, 4 redo
        curved_arrow(False),
        curved_arrow(True),
        # 5 new
        page(3.0, 1.0, 13.0, 15.0) + [(union(band(5.5, 9, 10.5, 9, 0.8), band(8, 6.5, 8, 11.5, 0.8)), BLUE)],
        # 6 open
        framed([(1.0, 3.0), (6.0, 3.0), (7.5, 4.5), (14.0, 4.5), (14.0, 13.5), (1.0, 13.5)], YELLOW)
        + framed([(3.5, 7.5), (15.5, 7.5), (13.5, 13.5), (1.0, 13.5)], (250, 225, 120)),
        # 7 save
        framed([(1.5, 1.5), (12.5, 1.5), (14.5, 3.5), (14.5, 14.5), (1.5, 14.5)], BLUE)
        + [(box(4.0, 2.3, 12.0, 7.0), PAPER), (box(5.0, 10.0, 11.0, 14.5), INK)],
        # 8 options
        [(union(band(2, 4, 14, 4, 0.5), band(2, 8, 14, 8, 0.5), band(2, 12, 14, 12, 0.5)), INK),
         (union(disc(5, 4, 2.0), disc(11, 8, 2.0), disc(7, 12, 2.0)), BLUE)],
        # 9 find
        magnifier(),
        # 10 print
        framed(rectangle(4.0, 1.0, 12.0, 6.5), PAPER) + framed(rectangle(1.0, 6.0, 15.0, 12.0), GREY)
        + framed(rectangle(4.0, 10.0, 12.0, 15.0), PAPER) + [(disc(12.5, 8, 0.9), GREEN)],
        # 11 time, 12 location
        clock(8.0, 8.0, 7.2),
        globe(8.0, 8.0, 7.2),
        # 13 zoom in, 14 zoom out, 15 standard field of view
        magnifier() + [(union(band(4.3, 6.5, 8.7, 6.5, 0.7), band(6.5, 4.3, 6.5, 8.7, 0.7)), INK)],
        magnifier() + [(band(4.3, 6.5, 8.7, 6.5, 0.7), INK)],
        magnifier() + [(union(band(4.5, 5.3, 8.5, 5.3, 0.55), band(4.5, 7.7, 8.5, 7.7, 0.55)), INK)],
        # 16 lower, 17 raise the viewing elevation
        [(box(1, 13.5, 15, 15.5), GREEN)] + framed([(8.0, 12.5), (13.0, 7.5), (10.0, 7.5), (10.0, 1.5),
                                                    (6.0, 1.5), (6.0, 7.5), (3.0, 7.5)], BLUE),
        [(box(1, 13.5, 15, 15.5), GREEN)] + framed([(8.0, 1.5), (13.0, 6.5), (10.0, 6.5), (10.0, 12.5),
                                                    (6.0, 12.5), (6.0, 6.5), (3.0, 6.5)], BLUE),
        # 18 return home
        framed(rectangle(3.0, 8.0, 13.0, 15.0), PAPER) + framed([(8.0, 1.5), (15.0, 8.5), (1.0, 8.5)], RED)
        + [(box(6.8, 10.5, 9.2, 15.0), BROWN)],
        # 19 to 22 move up, down, right, left
        arrow(0.0),
        arrow(math.pi),
        arrow(math.pi / 2),
        arrow(-math.pi / 2),
        # 23 to 26 local, equatorial, ecliptic and galactic guides
        guides(lettering, "Lo", GREEN),
        guides(lettering, "Eq", BLUE),
        guides(lettering, "Ec", (200, 140, 0)),
        guides(lettering, "Ga", PURPLE),
        # 27 to 30 look north, south, east and west
        [(lettering.text("N", 3.0, 2.0, 12.0), INK)],
        [(lettering.text("S", 3.5, 2.0, 12.0), INK)],
        [(lettering.text("E", 3.5, 2.0, 12.0), INK)],
        [(lettering.text("W", 0.5, 2.0, 12.0), INK)],
        # 31 to 34 diagonal arrows
        arrow(math.pi / 4, GREY),
        arrow(-math.pi / 4, GREY),
        arrow(3 * math.pi / 4, GREY),
        arrow(-3 * math.pi / 4, GREY),
        # 35 daylight
        sun(),
        # 36 horizontal flip, 37 vertical flip
        flip(False),
        flip(True),
        # 38 constellations
        [(stroke(constellation, 0.5, closed=False), BLUE),
         (union(*[disc(x, y, 1.5) for x, y in constellation]), INK)],
        # 39 stars
        framed(star_points(8.0, 8.5, 7.5, 3.1), YELLOW),
        # 40 Messier objects
        [(ellipse(8, 8, 7.3, 3.3, -0.5), PURPLE), (ellipse(8, 8, 4.5, 1.8, -0.5), (215, 190, 245)),
         (disc(8, 8, 1.6), PAPER)],
        # 41 planets
        [(disc(8, 8, 4.6), TAN), (minus(ellipse(8, 8, 7.6, 2.4, -0.35), ellipse(8, 8, 5.4, 1.2, -0.35)),
                                  BROWN),
         (minus(disc(8, 8, 4.6), lambda x, y: (y - 8) > -0.37 * (x - 8)), TAN)],
        # 42 chart view
        framed(rectangle(1.5, 1.5, 14.5, 14.5), PAPER)
        + [(union(disc(5, 5, 1.3), disc(10.5, 4, 0.9), disc(7.5, 9, 1.0), disc(12, 11, 1.4), disc(4, 12, 0.8)),
            INK)],
        # 43 horizon
        [(box(1, 1, 15, 15), LIGHT_BLUE),
         (polygon([(1, 10), (5, 7.5), (9, 9.5), (12, 8), (15, 9), (15, 15), (1, 15)]), GREEN),
         (stroke(rectangle(1, 1, 15, 15)), INK)],
        # 44 get info
        [(disc(8, 8, 7.3), BLUE), (union(disc(8, 4.3, 1.4), box(6.8, 6.8, 9.2, 12.8)), PAPER)],
        # 45 go to
        [(disc(9, 9, 6.5), RED), (disc(9, 9, 4.5), PAPER), (disc(9, 9, 2.4), RED),
         (band(1.5, 1.5, 8.0, 8.0, 0.9), INK), (polygon([(9.0, 9.0), (3.5, 6.5), (6.5, 3.5)]), INK)],
        # 46 zenith
        [(band(4.5, 3, 4.5, 15, 1.1), BLUE), (polygon([(4.5, 0.8), (8.5, 6.0), (0.5, 6.0)]), BLUE),
         (lettering.text("Z", 8.0, 4.0, 9.0), INK)],
    ]
    return cells


def strip(cells):
    rows = [[] for _ in range(CELL)]
    for layers in cells:
        for y, row in enumerate(paint(CELL, CELL, layers, transparent=True)):
            rows[y].extend(row)
    return rows


def flow_icon(layers):
    return paint(32, 32, layers, transparent=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: toolbar_images.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    lettering = Lettering(TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes()))
    cells = toolbar_cells(lettering)
    if len(cells) != 47:
        sys.exit(f"{len(cells)} toolbar images, not 47")
    pictures = {
        "toolbar-images.png": strip(cells),
        "status-clock.png": paint(12, 12, clock(6.0, 6.0, 5.7), transparent=True),
        "status-globe.png": paint(12, 12, globe(6.0, 6.0, 5.7), transparent=True),
        "flow-rewind.png": flow_icon(framed([(2.0, 9.0), (9.0, 3.5), (9.0, 14.5)], BLUE)
                                     + framed([(9.0, 9.0), (16.0, 3.5), (16.0, 14.5)], BLUE)),
        "flow-stop.png": flow_icon(framed(rectangle(4.0, 4.5, 13.0, 13.5), RED)),
        "flow-play.png": flow_icon(framed([(4.0, 3.5), (13.0, 9.0), (4.0, 14.5)], GREEN)),
        "flow-real-time.png": flow_icon(framed([(2.0, 3.5), (10.0, 9.0), (2.0, 14.5)], GREEN)
                                        + clock(15.5, 9.0, 5.0)),
    }
    for name, pixels in pictures.items():
        (folder / name).write_bytes(png_bytes(pixels))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
