#!/usr/bin/env python3
"""Draws the outline's disclosure triangles as 32 x 32 PNG files.

The triangle lies within the top-left 11 x 11 pixels, the rest stays
transparent: collapsed (pointing right), half-turned (pointing down and to
the right) and expanded (pointing down), each plain and pressed (dark).
Usage:
    disclosure_triangles.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes, polygon, render

# The box the triangle must stay inside, in pixels from the top-left corner.
BOX = 11
MARGIN = 0.6
OUTLINE = (40, 40, 40)
PLAIN_FILL = (150, 150, 150)
PRESSED_FILL = (30, 30, 30)
EDGE = 1.2

# Pointing right: tip on the right, base on the left.
RIGHTWARD = [(2.0, 1.0), (10.0, 5.5), (2.0, 10.0)]


def incentre(points):
    (ax, ay), (bx, by), (cx, cy) = points
    a = math.dist((bx, by), (cx, cy))
    b = math.dist((ax, ay), (cx, cy))
    c = math.dist((ax, ay), (bx, by))
    total = a + b + c
    centre = ((a * ax + b * bx + c * cx) / total, (a * ay + b * by + c * cy) / total)
    area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
    return centre, 2 * area / total


def turned(degrees):
    """The rightward triangle turned clockwise (y grows downwards), moved and,
    when it has grown, shrunk so that it fits the box."""
    (cx, cy), _ = incentre(RIGHTWARD)
    angle = math.radians(degrees)
    points = [(cx + (x - cx) * math.cos(angle) - (y - cy) * math.sin(angle),
               cy + (x - cx) * math.sin(angle) + (y - cy) * math.cos(angle)) for x, y in RIGHTWARD]
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    extent = max(max(xs) - min(xs), max(ys) - min(ys))
    scale = min(1.0, (BOX - 2 * MARGIN) / extent)
    mid_x = (max(xs) + min(xs)) / 2
    mid_y = (max(ys) + min(ys)) / 2
    return [(BOX / 2 + (x - mid_x) * scale, BOX / 2 + (y - mid_y) * scale) for x, y in points]


def shrunk(points, by):
    (cx, cy), radius = incentre(points)
    factor = (radius - by) / radius
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in points]


def triangle(degrees, fill):
    points = turned(degrees)
    return render([(polygon(points), OUTLINE), (polygon(shrunk(points, EDGE)), fill)])


ICONS = {
    "disclosure-collapsed": (0, PLAIN_FILL),
    "disclosure-collapsed-pressed": (0, PRESSED_FILL),
    "disclosure-half-turned": (45, PLAIN_FILL),
    "disclosure-expanded": (90, PLAIN_FILL),
    "disclosure-expanded-pressed": (90, PRESSED_FILL),
}


def main():
    folder = Path(sys.argv[1])
    for name, (degrees, fill) in ICONS.items():
        (folder / f"{name}.png").write_bytes(png_bytes(triangle(degrees, fill)))


if __name__ == "__main__":
    main()
