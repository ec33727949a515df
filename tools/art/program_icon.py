#!/usr/bin/env python3
"""Draws the program's icon at 16 x 16, 48 x 48 and 256 x 256 pixels (PNG).

A round night sky, blue and deepening towards its rim, holding a golden
planet lit from the upper left, a pale orbit that swings round the planet
(its far half behind it) and a four-pointed star in the upper right. The
same shapes are drawn at each size on transparency, sampled 4 x 4 times
per pixel. The files are the window icons ('wICN' 150 and 128) and the
desktop's icons. Run by hand, never by the build:
    program_icon.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes

SIZES = [16, 48, 256]
SAMPLES = 4
SKY_RADIUS = 0.48
SKY_CENTRE = (10, 34, 92)
SKY_RIM = (4, 10, 36)
RIM_COLOUR = (120, 150, 210)
PLANET_CENTRE = (0.47, 0.53)
PLANET_RADIUS = 0.19
PLANET_LIT = (255, 214, 120)
PLANET_DARK = (150, 84, 20)
ORBIT_COLOUR = (190, 215, 255)
ORBIT_AXES = (0.36, 0.11)
ORBIT_TILT = -0.35
ORBIT_HALF_WIDTH = 0.022
STAR_CENTRE = (0.74, 0.25)
STAR_COLOUR = (255, 255, 240)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def orbit_distance(x, y):
    """The distance from the orbit ellipse (approximate) and whether the
    point lies on its far half."""
    dx, dy = x - PLANET_CENTRE[0], y - PLANET_CENTRE[1]
    u = dx * math.cos(ORBIT_TILT) + dy * math.sin(ORBIT_TILT)
    v = -dx * math.sin(ORBIT_TILT) + dy * math.cos(ORBIT_TILT)
    a, b = ORBIT_AXES
    level = math.hypot(u / a, v / b)
    gradient = math.hypot(u / (a * a), v / (b * b)) / max(level, 1e-9)
    return abs(level - 1.0) / max(gradient, 1e-9), v < 0


def star_inside(x, y, size):
    dx, dy = abs(x - STAR_CENTRE[0]), abs(y - STAR_CENTRE[1])
    arm = 0.13 if size > 16 else 0.16
    waist = 0.022 if size > 16 else 0.05
    return dx * waist + dy * arm <= arm * waist * 1.0 + 1e-9 or dy * waist + dx * arm <= arm * waist + 1e-9


def sample(x, y, size):
    """(r, g, b, covered) at a point of the unit square, y pointing down."""
    r = math.hypot(x - 0.5, y - 0.5)
    if r > SKY_RADIUS:
        return None
    colour = mix(SKY_CENTRE, SKY_RIM, (r / SKY_RADIUS) ** 2)
    rim_width = 1.2 / size if size > 16 else 0.0
    if r > SKY_RADIUS - rim_width:
        colour = RIM_COLOUR
    orbit, far = orbit_distance(x, y)
    on_orbit = orbit <= ORBIT_HALF_WIDTH * (1.6 if size <= 16 else 1.0)
    if on_orbit and far:
        colour = ORBIT_COLOUR
    pr = math.hypot(x - PLANET_CENTRE[0], y - PLANET_CENTRE[1])
    if pr <= PLANET_RADIUS:
        light = ((PLANET_CENTRE[0] - x) + (PLANET_CENTRE[1] - y)) / (PLANET_RADIUS * 1.6) + 0.45
        colour = mix(PLANET_DARK, PLANET_LIT, max(0.0, min(1.0, light)))
    if on_orbit and not far:
        colour = ORBIT_COLOUR
    if star_inside(x, y, size):
        colour = STAR_COLOUR
    return colour


def icon(size):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = sample((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size, size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(v / covered) for v in total) + (round(255 * covered / SAMPLES ** 2),))
        rows.append(row)
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: program_icon.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    for size in SIZES:
        path = folder / f"program-{size}.png"
        path.write_bytes(png_bytes(icon(size)))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
