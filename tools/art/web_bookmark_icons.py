#!/usr/bin/env python3
"""Draws the icons of the web bookmarks and of the Mouse Info palette (PNG).

    online-image.png          'cicn' 8000, 32 x 32: a survey photograph of a
                              small patch of sky, stars and a galaxy on a
                              dark plate in a grey mount; the Tools palette's
                              field-of-view indicator shows it while an
                              online image of the view can be opened
    bookmark.png              'cicn' 8001, 16 x 16: a red ribbon bookmark
    mouse-info-altitude.png   'cicn' 2000, 12 x 12: a ray rising from the
                              horizon, with the angle's arc
    mouse-info-azimuth.png    'cicn' 2001: a compass ring with its needle
    mouse-info-constellation.png 'cicn' 2002: four stars joined by lines
    mouse-info-star.png       'cicn' 2003: a five-pointed star
    mouse-info-messier.png    'cicn' 2004: a tilted galaxy with a bright core
    mouse-info-body.png       'cicn' 2005: a ringed planet
    mouse-info-custom.png     'cicn' 2006: a diamond marker around a point

The small icons stand on the palette's light grey, so they are drawn in
dark or saturated ink on transparency. Usage:
    web_bookmark_icons.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from picture_painter import band, box, disc, paint, polygon

INK = (30, 30, 40)
MOUNT = (150, 150, 150)
MOUNT_EDGE = (80, 80, 80)
RIBBON = (200, 30, 40)
RIBBON_EDGE = (110, 10, 20)
GROUND = (40, 120, 40)
RAY = (30, 60, 170)
NEEDLE = (200, 30, 30)
LINE = (60, 80, 150)
STAR_GOLD = (240, 190, 20)
STAR_EDGE = (120, 80, 0)
GALAXY_HALO = (90, 60, 140)
GALAXY_ARM = (150, 120, 200)
GALAXY_CORE = (250, 240, 255)
PLANET = (220, 140, 50)
PLANET_EDGE = (110, 60, 10)
RING = (90, 80, 60)
CUSTOM = (0, 130, 140)

SMALL = 12


def ellipse(cx, cy, rx, ry, degrees):
    """The points inside an ellipse whose x axis is turned by degrees."""
    cos_a, sin_a = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u = dx * cos_a + dy * sin_a
        v = -dx * sin_a + dy * cos_a
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return inside


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner < (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def star_points(cx, cy, outer, inner):
    """A five-pointed star with a point straight up."""
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def plate_sky(x, y):
    """The plate darkens a little towards its lower right corner."""
    t = min(1.0, max(0.0, (x + y - 8) / 40))
    return (round(28 - 12 * t), round(30 - 12 * t), round(52 - 18 * t))


def online_image():
    stars = [(9.0, 9.5, 1.6), (22.5, 7.5, 1.0), (12.5, 21.5, 1.1), (24.0, 23.0, 1.4),
             (6.5, 17.0, 0.7), (18.0, 13.0, 0.7), (26.0, 15.0, 0.6), (15.5, 5.5, 0.6), (7.5, 25.5, 0.6)]
    layers = [
        (box(0, 0, 32, 32), MOUNT_EDGE),
        (box(1, 1, 31, 31), MOUNT),
        (box(3, 3, 29, 29), MOUNT_EDGE),
        (box(4, 4, 28, 28), plate_sky),
        (ellipse(17.5, 19.0, 4.2, 1.6, -30), GALAXY_ARM),
        (ellipse(17.5, 19.0, 1.6, 0.8, -30), GALAXY_CORE),
    ]
    layers += [(disc(x, y, r), (255, 255, 255)) for x, y, r in stars]
    # Diffraction spikes on the brightest star, as survey plates show them.
    layers += [(band(9.0, 6.0, 9.0, 13.0, 0.3), (230, 230, 255)), (band(5.5, 9.5, 12.5, 9.5, 0.3), (230, 230, 255))]
    return paint(32, 32, layers)


def bookmark():
    outline = [(3.5, 0.5), (12.5, 0.5), (12.5, 15.5), (8.0, 11.0), (3.5, 15.5)]
    inside = [(4.5, 1.5), (11.5, 1.5), (11.5, 13.1), (8.0, 9.6), (4.5, 13.1)]
    return paint(16, 16, [(polygon(outline), RIBBON_EDGE), (polygon(inside), RIBBON),
                          (box(5.5, 1.5, 6.5, 10.0), (235, 90, 90))], transparent=True)


def altitude():
    return paint(SMALL, SMALL, [
        (box(0, 10, 12, 11.5), GROUND),
        (lambda x, y: y < 10 and x > 1 and ring(1.0, 10.5, 6.0, 5.0)(x, y) and (10.5 - y) < (x - 1.0) * 0.95, INK),
        (band(1.0, 10.0, 9.5, 2.0, 0.6), RAY),
        (polygon([(11.3, 0.3), (10.8, 4.6), (7.2, 1.2)]), RAY),
    ], transparent=True)


def azimuth():
    return paint(SMALL, SMALL, [
        (ring(6.0, 6.0, 5.6, 4.5), INK),
        (box(5.4, 0.0, 6.6, 2.8), INK),
        (polygon([(9.6, 2.4), (6.9, 6.9), (5.1, 5.1)]), NEEDLE),
        (polygon([(2.4, 9.6), (5.1, 5.1), (6.9, 6.9)]), MOUNT_EDGE),
        (disc(6.0, 6.0, 0.9), INK),
    ], transparent=True)


def constellation():
    points = [(1.6, 4.0), (4.6, 8.6), (7.6, 3.4), (10.4, 8.8)]
    layers = [(band(*a, *b, 0.45), LINE) for a, b in zip(points, points[1:])]
    layers += [(disc(x, y, 1.5), INK) for x, y in points]
    return paint(SMALL, SMALL, layers, transparent=True)


def star():
    return paint(SMALL, SMALL, [
        (polygon(star_points(6.0, 6.4, 6.0, 2.6)), STAR_EDGE),
        (polygon(star_points(6.0, 6.4, 4.4, 1.8)), STAR_GOLD),
    ], transparent=True)


def messier():
    return paint(SMALL, SMALL, [
        (ellipse(6.0, 6.0, 5.8, 2.9, -35), GALAXY_HALO),
        (ellipse(6.0, 6.0, 4.2, 1.9, -35), GALAXY_ARM),
        (disc(6.0, 6.0, 1.3), GALAXY_CORE),
    ], transparent=True)


def body():
    ring_band = lambda x, y: ellipse(6.0, 6.2, 5.9, 1.8, -20)(x, y) and not ellipse(6.0, 6.2, 4.6, 1.0, -20)(x, y)
    upper_half = lambda x, y: (y - 6.2) < (x - 6.0) * math.tan(math.radians(-20))
    return paint(SMALL, SMALL, [
        (lambda x, y: ring_band(x, y) and upper_half(x, y), RING),
        (disc(6.0, 6.2, 3.7), PLANET_EDGE),
        (disc(6.0, 6.2, 2.9), PLANET),
        (lambda x, y: ring_band(x, y) and not upper_half(x, y), RING),
    ], transparent=True)


def custom():
    outer = [(6.0, 0.3), (11.7, 6.0), (6.0, 11.7), (0.3, 6.0)]
    inner = [(6.0, 2.0), (10.0, 6.0), (6.0, 10.0), (2.0, 6.0)]
    within = polygon(inner)
    return paint(SMALL, SMALL, [
        (lambda x, y: polygon(outer)(x, y) and not within(x, y), CUSTOM),
        (disc(6.0, 6.0, 1.4), CUSTOM),
    ], transparent=True)


ICONS = [
    ("online-image.png", online_image),
    ("bookmark.png", bookmark),
    ("mouse-info-altitude.png", altitude),
    ("mouse-info-azimuth.png", azimuth),
    ("mouse-info-constellation.png", constellation),
    ("mouse-info-star.png", star),
    ("mouse-info-messier.png", messier),
    ("mouse-info-body.png", body),
    ("mouse-info-custom.png", custom),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web_bookmark_icons.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    for name, draw in ICONS:
        (folder / name).write_bytes(png_bytes(draw()))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
