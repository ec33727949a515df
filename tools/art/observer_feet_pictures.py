#!/usr/bin/env python3
"""Draws the observer's feet, seen from above as when looking straight down:
'PICT' 3000, walking boots on a surface, and 'PICT' 3001, the boots of a
space suit (each 240 x 160 PNG).

Each boot is an outline along its own axis, toes up and splayed outward by
7 degrees: an elliptical toe out to the ball, a straight taper to the heel
and a rounded heel. The upper is the sole's outline 4 pixels in, shaded
darker towards its sides; the legs come down from the ankles to the bottom
edge. Everything else is transparent. Usage:
    observer_feet_pictures.py OUTPUT_FOLDER
"""

import math
import sys
from pathlib import Path

from alert_icons import png_bytes
from picture_painter import band, paint, scaled

WIDTH = 240
HEIGHT = 160
SPLAY = math.radians(7.0)
SOLE_TOP = 6.0
SOLE_LENGTH = 148.0
BALL = 0.28
HEEL = 0.86


class Boot:
    """One boot's frame: local (u across, s along from toe 0 to heel 1)."""

    def __init__(self, centre_x, side, ball_width, heel_width):
        self.centre_x = centre_x
        self.angle = side * SPLAY
        self.ball_width = ball_width
        self.heel_width = heel_width

    def local(self, x, y):
        cy = SOLE_TOP + SOLE_LENGTH / 2
        dx, dy = x - self.centre_x, y - cy
        cos, sin = math.cos(self.angle), math.sin(self.angle)
        u = dx * cos - dy * sin
        v = dx * sin + dy * cos
        return u, (v + SOLE_LENGTH / 2) / SOLE_LENGTH

    def half_width(self, s, inset=0.0):
        """Half the boot's width at s, the outline moved in by inset pixels; negative outside."""
        toe = inset / SOLE_LENGTH
        heel = 1.0 - toe
        if s < toe or s > heel:
            return -1.0
        ball_width = self.ball_width - inset
        heel_width = self.heel_width - inset
        if s < BALL:
            return ball_width * math.sqrt(max(0.0, 1.0 - ((BALL - s) / (BALL - toe)) ** 2))
        if s < HEEL:
            return ball_width + (heel_width - ball_width) * (s - BALL) / (HEEL - BALL)
        return heel_width * math.sqrt(max(0.0, 1.0 - ((s - HEEL) / (heel - HEEL)) ** 2))

    def outline(self, inset=0.0, s_end=1.0):
        """The boot's outline moved in by inset pixels, down to s_end."""
        def inside(x, y):
            u, s = self.local(x, y)
            return s <= s_end and abs(u) <= self.half_width(s, inset)
        return inside

    def region(self, s0, s1, half):
        """The strip from s0 to s1 along the boot, half wide on each side of its axis."""
        def inside(x, y):
            u, s = self.local(x, y)
            return s0 <= s <= s1 and abs(u) <= half
        return inside

    def shaded(self, rgb):
        def colour(x, y):
            u, s = self.local(x, y)
            edge = min(1.0, abs(u) / max(1.0, self.half_width(min(max(s, 0.0), 1.0))))
            return scaled(rgb, 1.0 - 0.45 * edge ** 2)
        return colour

    def leg(self, s_top, half):
        """The leg from the ankle (s_top) down to the picture's bottom edge, with a rounded top."""
        def inside(x, y):
            u, s = self.local(x, y)
            if s >= s_top + half / SOLE_LENGTH:
                return abs(u) <= half
            ds = (s - s_top) * SOLE_LENGTH - half
            return ds * ds + u * u <= half * half and s >= s_top
        return inside

    def point(self, u, s):
        cy = SOLE_TOP + SOLE_LENGTH / 2
        v = s * SOLE_LENGTH - SOLE_LENGTH / 2
        cos, sin = math.cos(self.angle), math.sin(self.angle)
        return self.centre_x + u * cos + v * sin, cy - u * sin + v * cos


def leg_colour(boot, rgb):
    def colour(x, y):
        u, _ = boot.local(x, y)
        return scaled(rgb, 1.0 - 0.5 * min(1.0, abs(u) / 34.0) ** 2)
    return colour


def walking_boots():
    layers = []
    for boot in (Boot(76.0, 1, 31.0, 24.0), Boot(164.0, -1, 31.0, 24.0)):
        layers += [
            (boot.outline(), (0x3A, 0x30, 0x28)),
            (boot.outline(4.0), boot.shaded((0x8A, 0x58, 0x30))),
            (boot.outline(11.0), boot.shaded((0x7A, 0x4C, 0x28))),
            (boot.outline(8.0, 0.24), boot.shaded((0x5E, 0x3A, 0x1E))),
            (boot.region(0.30, 0.66, 9.0), boot.shaded((0x9C, 0x6A, 0x3C))),
        ]
        for step in range(6):
            s = 0.32 + step * 0.055
            for (u0, s0), (u1, s1) in (((-10.0, s), (10.0, s + 0.045)), ((10.0, s), (-10.0, s + 0.045))):
                start, end = boot.point(u0, s0), boot.point(u1, s1)
                layers.append((band(start[0], start[1], end[0], end[1], 1.3), (0xD8, 0xC8, 0x90)))
        layers += [
            (boot.leg(0.64, 33.0), leg_colour(boot, (0x3C, 0x58, 0x8C))),
            (boot.leg(0.66, 31.0), leg_colour(boot, (0x4A, 0x68, 0xA0))),
        ]
    return paint(WIDTH, HEIGHT, layers, transparent=True)


def space_boots():
    layers = []
    for boot in (Boot(74.0, 1, 35.0, 29.0), Boot(166.0, -1, 35.0, 29.0)):
        layers += [
            (boot.outline(), (0x60, 0x64, 0x6C)),
            (boot.outline(5.0), boot.shaded((0xE4, 0xE6, 0xEA))),
            (boot.outline(9.0, 0.22), boot.shaded((0xC8, 0xCC, 0xD4))),
        ]
        for step in range(4):
            s = 0.30 + step * 0.08
            left = boot.point(-26.0, s)
            right = boot.point(26.0, s)
            layers.append((band(left[0], left[1], right[0], right[1], 1.6), (0xA0, 0xA4, 0xAC)))
        buckle = boot.point(0.0, 0.44)
        layers.append((band(buckle[0] - 6, buckle[1], buckle[0] + 6, buckle[1], 4.0), (0xD0, 0x70, 0x20)))
        layers += [
            (boot.leg(0.62, 38.0), leg_colour(boot, (0x88, 0x8C, 0x94))),
            (boot.leg(0.64, 36.0), leg_colour(boot, (0xB8, 0xBC, 0xC4))),
            (boot.leg(0.72, 36.0), leg_colour(boot, (0xF0, 0xF0, 0xEE))),
        ]
    return paint(WIDTH, HEIGHT, layers, transparent=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: observer_feet_pictures.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    for name, make in (("feet-on-surface.png", walking_boots), ("feet-in-space.png", space_boots)):
        (folder / name).write_bytes(png_bytes(make()))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
