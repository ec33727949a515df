"""Paints pictures from shapes, either opaque with pure black (0, 0, 0) as
the key colour or on transparency.

Keyed pictures are copied with black as the transparent colour, so the sky
shows wherever they are black: a pixel's colour is the mean of its samples,
the uncovered ones counting black, and painted colours are kept at 1 or more
in each channel, so only uncovered samples can make a pixel pure black.
Pictures on transparency take the covered share of a pixel's samples as its
alpha and the mean of the covered samples as its colour. Shapes are tested
at 3 x 3 samples per pixel. A layer is (inside(x, y) -> bool, colour),
colour being (r, g, b) or a function (x, y) -> (r, g, b); later layers paint
over earlier ones.
"""

import math

SAMPLES = 3


def paint(width, height, layers, transparent=False):
    """Rows of (r, g, b, a): keyed on black, or on transparency."""
    pixels = []
    for py in range(height):
        row = []
        for px in range(width):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    for inside, colour in reversed(layers):
                        if inside(x, y):
                            rgb = colour(x, y) if callable(colour) else colour
                            for i in range(3):
                                total[i] += max(1, min(255, rgb[i]))
                            covered += 1
                            break
            if not transparent:
                row.append(tuple(round(v / SAMPLES ** 2) for v in total) + (255,))
            elif covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(v / covered) for v in total) + (round(255 * covered / SAMPLES ** 2),))
        pixels.append(row)
    return pixels


def mirrored(pixels):
    return [list(reversed(row)) for row in pixels]


def polygon(points):
    def inside(x, y):
        result = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(left, top, right, bottom):
    return lambda x, y: left <= x < right and top <= y < bottom


def band(x0, y0, x1, y1, half_width):
    """The points within half_width of the segment from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= half_width
    return inside


def scaled(rgb, factor):
    return tuple(round(v * factor) for v in rgb)
