#!/usr/bin/env python3
"""Draws the About window's picture, which is also the splash (480 x 300 PNG).

The program's name in the bold DejaVu Sans glyphs (package fonts-dejavu-core),
pale gold over a night sky that deepens towards the top, with a faint band
of the Milky Way, a thin orbit that swings round the name with a small planet
on it, and stars of a few brightnesses placed by a fixed pseudo-random
sequence, so the file is the same on every run. The strip along the bottom,
where the start-up progress texts are drawn and the Credits button lies, is
plain PLAIN_STRIP_COLOUR. Plain Python over the glyph reader of
body_symbols.py; the name is filled scan line by scan line with exact
coverage along each line. Run by hand, never by the build:
    about_picture.py OUTPUT_FILE [FONT_FILE]
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from body_symbols import TrueTypeFont, flatten, spans

WIDTH = 480
HEIGHT = 300
NAME = "Orvanta"
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# The capitals stand CAP_HEIGHT pixels high on the baseline NAME_BASELINE.
CAP_HEIGHT = 58.0
NAME_BASELINE = 140.0
LETTER_SPACING = 3.0
LINES_PER_PIXEL = 6
# The bottom strip from this row down is plain: the progress texts are
# drawn there (box top 254, left 316, bottom 275, right 446).
PLAIN_STRIP_TOP = 244
PLAIN_STRIP_COLOUR = (10, 12, 30)
ZENITH = (2, 3, 12)
NAME_TOP_COLOUR = (255, 244, 214)
NAME_BOTTOM_COLOUR = (230, 178, 86)
ORBIT_COLOUR = (120, 160, 230)
PLANET_COLOUR = (150, 200, 255)
STAR_COUNT = 260
# The caption under the name (window rows 166 to 184) keeps the stars dim.
CAPTION_ROWS = (164, 186)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sky_colour(x, y):
    t = min(1.0, y / PLAIN_STRIP_TOP) ** 1.5
    colour = mix(ZENITH, PLAIN_STRIP_COLOUR, t)
    # The Milky Way: a soft band from the lower left to the upper right.
    distance = abs((y - 250.0) + 0.42 * x) / math.hypot(1.0, 0.42)
    fade = max(0.0, min(1.0, (PLAIN_STRIP_TOP - y) / 60.0))
    glow = math.exp(-(distance / 38.0) ** 2) * 0.9 * fade
    ripple = 0.75 + 0.25 * math.sin(x * 0.043 + y * 0.021) * math.sin(x * 0.017 - y * 0.037)
    return mix(colour, (40, 44, 70), glow * ripple)


def stars():
    seed = 20261216
    for _ in range(STAR_COUNT):
        seed = (seed * 1103515245 + 12345) % 2**31
        x = (seed >> 8) % WIDTH
        seed = (seed * 1103515245 + 12345) % 2**31
        y = (seed >> 8) % (PLAIN_STRIP_TOP - 6)
        seed = (seed * 1103515245 + 12345) % 2**31
        level = (seed >> 8) % 1000 / 1000.0
        seed = (seed * 1103515245 + 12345) % 2**31
        tint = (seed >> 8) % 3
        yield x, y, level ** 3, tint


STAR_TINTS = [(255, 255, 255), (200, 220, 255), (255, 230, 190)]


def add_star(pixels, x, y, level, tint):
    if CAPTION_ROWS[0] <= y <= CAPTION_ROWS[1]:
        level *= 0.3
    radius = 0.6 + 1.6 * level
    colour = STAR_TINTS[tint]
    for py in range(max(0, int(y - 3)), min(PLAIN_STRIP_TOP, int(y + 4))):
        for px in range(max(0, int(x - 3)), min(WIDTH, int(x + 4))):
            d = math.hypot(px + 0.5 - (x + 0.5), py + 0.5 - (y + 0.5))
            weight = max(0.0, 1.0 - d / radius) * (0.35 + 0.65 * level)
            if weight > 0.0:
                pixels[py][px] = mix(pixels[py][px], colour, min(1.0, weight))


def orbit_point(angle):
    """A point of the orbit ellipse round the name, tilted a little."""
    a, b, tilt = 205.0, 38.0, -0.12
    x, y = a * math.cos(angle), b * math.sin(angle)
    return (240.0 + x * math.cos(tilt) - y * math.sin(tilt), 118.0 + x * math.sin(tilt) + y * math.cos(tilt))


def draw_orbit(pixels, in_front):
    """The half of the orbit behind the name (in_front False) or before it."""
    steps = 2400
    for step in range(steps):
        angle = 2 * math.pi * step / steps
        if (math.sin(angle) > 0) != in_front:
            continue
        x, y = orbit_point(angle)
        for py in (int(y), int(y) + 1):
            for px in (int(x), int(x) + 1):
                if 0 <= px < WIDTH and 0 <= py < PLAIN_STRIP_TOP:
                    weight = max(0.0, 1.0 - math.hypot(px + 0.5 - x, py + 0.5 - y)) * 0.5
                    pixels[py][px] = mix(pixels[py][px], ORBIT_COLOUR, weight)


def draw_planet(pixels):
    cx, cy = orbit_point(2.25)
    radius = 5.0
    for py in range(int(cy - radius - 2), int(cy + radius + 3)):
        for px in range(int(cx - radius - 2), int(cx + radius + 3)):
            d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
            cover = max(0.0, min(1.0, radius + 0.5 - d))
            if cover > 0.0:
                lit = 0.55 + 0.45 * max(0.0, ((cx - (px + 0.5)) + (cy - (py + 0.5))) / (radius * 1.5))
                pixels[py][px] = mix(pixels[py][px], tuple(c * lit for c in PLANET_COLOUR), cover)


def name_polygons(font):
    """The name's polygons, capitals CAP_HEIGHT high on NAME_BASELINE, centred
    across the picture; y points down."""
    capital = [flatten(c) for c in font.contours(font.glyph_index("H")) if len(c) > 1]
    scale = CAP_HEIGHT / max(y for polygon in capital for _, y in polygon)
    placed = []
    pen = 0.0
    for letter in NAME:
        glyph = font.glyph_index(letter)
        if glyph == 0:
            sys.exit(f"the font has no glyph for {letter}")
        polygons = [flatten(c) for c in font.contours(glyph) if len(c) > 1]
        left = min(x for polygon in polygons for x, _ in polygon)
        right = max(x for polygon in polygons for x, _ in polygon)
        placed.extend([[(pen + (x - left) * scale, NAME_BASELINE - y * scale) for x, y in polygon]
                       for polygon in polygons])
        pen += (right - left) * scale + LETTER_SPACING
    shift = (WIDTH - (pen - LETTER_SPACING)) / 2
    return [[(x + shift, y) for x, y in polygon] for polygon in placed]


def name_coverage(polygons):
    cover = [[0.0] * WIDTH for _ in range(HEIGHT)]
    for line in range(HEIGHT * LINES_PER_PIXEL):
        row = cover[line // LINES_PER_PIXEL]
        for start, end in spans(polygons, (line + 0.5) / LINES_PER_PIXEL):
            for column in range(max(0, math.floor(start)), min(WIDTH, math.ceil(end))):
                row[column] += (min(end, column + 1) - max(start, column)) / LINES_PER_PIXEL
    return cover


def picture(font):
    pixels = [[sky_colour(x + 0.5, y + 0.5) if y < PLAIN_STRIP_TOP else PLAIN_STRIP_COLOUR
               for x in range(WIDTH)] for y in range(HEIGHT)]
    for x, y, level, tint in stars():
        add_star(pixels, x, y, level, tint)
    draw_orbit(pixels, in_front=False)
    cover = name_coverage(name_polygons(font))
    top = NAME_BASELINE - CAP_HEIGHT
    for y in range(HEIGHT):
        # A dark halo under the letters keeps them apart from the stars.
        for x in range(WIDTH):
            near = max(cover[yy][xx] for yy in range(max(0, y - 1), min(HEIGHT, y + 2))
                       for xx in range(max(0, x - 1), min(WIDTH, x + 2))) if 60 < y < 160 else 0.0
            if near > 0.0:
                pixels[y][x] = mix(pixels[y][x], ZENITH, min(1.0, near) * 0.8)
            if cover[y][x] > 0.0:
                t = max(0.0, min(1.0, (y + 0.5 - top) / CAP_HEIGHT))
                pixels[y][x] = mix(pixels[y][x], mix(NAME_TOP_COLOUR, NAME_BOTTOM_COLOUR, t), min(1.0, cover[y][x]))
    draw_orbit(pixels, in_front=True)
    draw_planet(pixels)
    return [[tuple(max(0, min(255, round(c))) for c in pixel) + (255,) for pixel in row] for row in pixels]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: about_picture.py OUTPUT_FILE [FONT_FILE]")
    font = TrueTypeFont(Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE).read_bytes())
    output = Path(sys.argv[1])
    output.write_bytes(png_bytes(picture(font)))
    print(f"wrote {output}")


if __name__ == "__main__":
    main()
