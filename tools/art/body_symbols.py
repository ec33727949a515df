#!/usr/bin/env python3
"""Draws the symbols of the Sun, the Moon and the planets as 32 x 32 PNG icons.

Each is the DejaVu Sans glyph (package fonts-dejavu-core) in light grey with a
one-pixel dark outline on a transparent background, so that it reads on a
black sky and on a white chart. Plain Python: the glyph's outline is read
from the TrueType file's tables, scaled so that its larger side is 27 pixels,
centred, and filled scan line by scan line (8 lines per pixel, exact
coverage along each line); the outline is the glyph grown by one pixel. Run
by hand, never by the build:
    body_symbols.py OUTPUT_FOLDER [FONT_FILE]
"""

import math
import struct
import sys
from pathlib import Path

from alert_icons import png_bytes

SIZE = 32
GLYPH_EXTENT = 27.0
LINES_PER_PIXEL = 8
CURVE_STEPS = 8
GREY = (0xCC, 0xCC, 0xCC)
DARK = (0x1A, 0x1A, 0x1A)
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# (file, character)
SYMBOLS = [
    ("body-sun.png", "\u2609"),
    ("body-mercury.png", "\u263F"),
    ("body-venus.png", "\u2640"),
    ("body-earth.png", "\u2641"),
    ("body-moon.png", "\u263D"),
    ("body-mars.png", "\u2642"),
    ("body-jupiter.png", "\u2643"),
    ("body-saturn.png", "\u2644"),
    ("body-uranus.png", "\u2645"),
    ("body-neptune.png", "\u2646"),
    ("body-pluto.png", "\u2647"),
]


class TrueTypeFont:
    """The glyph outlines of a TrueType font: cmap format 4, loca and glyf."""

    def __init__(self, data):
        self.data = data
        count = self.u16(4)
        self.tables = {}
        for index in range(count):
            entry = 12 + 16 * index
            tag = data[entry:entry + 4].decode("latin-1")
            self.tables[tag] = (self.u32(entry + 8), self.u32(entry + 12))
        self.long_offsets = self.s16(self.table("head") + 50) == 1
        self.glyph_count = self.u16(self.table("maxp") + 4)

    def u16(self, at):
        return struct.unpack_from(">H", self.data, at)[0]

    def s16(self, at):
        return struct.unpack_from(">h", self.data, at)[0]

    def u32(self, at):
        return struct.unpack_from(">I", self.data, at)[0]

    def table(self, tag):
        if tag not in self.tables:
            raise ValueError(f"the font has no {tag} table")
        return self.tables[tag][0]

    def glyph_index(self, character):
        code = ord(character)
        cmap = self.table("cmap")
        for index in range(self.u16(cmap + 2)):
            record = cmap + 4 + 8 * index
            platform, encoding = self.u16(record), self.u16(record + 2)
            subtable = cmap + self.u32(record + 4)
            if (platform, encoding) in ((3, 1), (0, 3)) and self.u16(subtable) == 4:
                return self.format4_index(subtable, code)
        raise ValueError("the font has no Unicode character map of format 4")

    def format4_index(self, subtable, code):
        segments = self.u16(subtable + 6) // 2
        ends = subtable + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        range_offsets = deltas + 2 * segments
        for segment in range(segments):
            if code > self.u16(ends + 2 * segment):
                continue
            if code < self.u16(starts + 2 * segment):
                return 0
            delta = self.u16(deltas + 2 * segment)
            range_offset = self.u16(range_offsets + 2 * segment)
            if range_offset == 0:
                return (code + delta) & 0xFFFF
            at = range_offsets + 2 * segment + range_offset + 2 * (code - self.u16(starts + 2 * segment))
            glyph = self.u16(at)
            return (glyph + delta) & 0xFFFF if glyph != 0 else 0
        return 0

    def glyph_range(self, glyph):
        if not 0 <= glyph < self.glyph_count:
            raise ValueError(f"glyph {glyph} is out of range")
        loca = self.table("loca")
        if self.long_offsets:
            start, end = self.u32(loca + 4 * glyph), self.u32(loca + 4 * glyph + 4)
        else:
            start, end = 2 * self.u16(loca + 2 * glyph), 2 * self.u16(loca + 2 * glyph + 2)
        return self.table("glyf") + start, end - start

    def contours(self, glyph, depth=0):
        """The glyph's contours: lists of (x, y, on_curve) in font units."""
        if depth > 8:
            raise ValueError("composite glyphs nest too deeply")
        at, length = self.glyph_range(glyph)
        if length == 0:
            return []
        count = self.s16(at)
        if count < 0:
            return self.composite_contours(at + 10, depth)
        ends = [self.u16(at + 10 + 2 * i) for i in range(count)]
        points = ends[-1] + 1 if ends else 0
        at += 10 + 2 * count
        at += 2 + self.u16(at)
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[at]
                at += 1
            flags.extend([flag] * repeat)
        xs, at = self.coordinates(flags, at, 2, 16)
        ys, at = self.coordinates(flags, at, 4, 32)
        result = []
        first = 0
        for end in ends:
            result.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return result

    def coordinates(self, flags, at, short_bit, same_bit):
        values = []
        value = 0
        for flag in flags:
            if flag & short_bit:
                step = self.data[at]
                at += 1
                value += step if flag & same_bit else -step
            elif not flag & same_bit:
                value += self.s16(at)
                at += 2
            values.append(value)
        return values, at

    def composite_contours(self, at, depth):
        result = []
        while True:
            flags, glyph = self.u16(at), self.u16(at + 2)
            at += 4
            if flags & 1:
                dx, dy = self.s16(at), self.s16(at + 2)
                at += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, at)
                at += 2
            if not flags & 2:
                raise ValueError("composite glyphs placed by points are not read")
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = self.s16(at) / 16384.0
                at += 2
            elif flags & 0x40:
                a, d = self.s16(at) / 16384.0, self.s16(at + 2) / 16384.0
                at += 4
            elif flags & 0x80:
                a, b, c, d = (self.s16(at + 2 * i) / 16384.0 for i in range(4))
                at += 8
            for contour in self.contours(glyph, depth + 1):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result


def flatten(contour):
    """A closed polygon through the contour, its quadratic arcs cut in steps."""
    points = list(contour)
    if not any(on for _, _, on in points):
        x0, y0, _ = points[0]
        x1, y1, _ = points[1]
        points.insert(1, ((x0 + x1) / 2, (y0 + y1) / 2, True))
    while not points[0][2]:
        points.append(points.pop(0))
    expanded = []
    for index, point in enumerate(points):
        following = points[(index + 1) % len(points)]
        expanded.append(point)
        if not point[2] and not following[2]:
            expanded.append(((point[0] + following[0]) / 2, (point[1] + following[1]) / 2, True))
    polygon = []
    index = 0
    while index < len(expanded):
        start = expanded[index]
        polygon.append((start[0], start[1]))
        control = expanded[(index + 1) % len(expanded)]
        if control[2]:
            index += 1
            continue
        end = expanded[(index + 2) % len(expanded)]
        for step in range(1, CURVE_STEPS):
            t = step / CURVE_STEPS
            u = 1 - t
            polygon.append((u * u * start[0] + 2 * u * t * control[0] + t * t * end[0],
                            u * u * start[1] + 2 * u * t * control[1] + t * t * end[1]))
        index += 2
    return polygon


def placed_polygons(contours):
    """The polygons scaled to GLYPH_EXTENT and centred, y pointing down."""
    polygons = [flatten(contour) for contour in contours if len(contour) > 1]
    xs = [x for polygon in polygons for x, _ in polygon]
    ys = [y for polygon in polygons for _, y in polygon]
    scale = GLYPH_EXTENT / max(max(xs) - min(xs), max(ys) - min(ys))
    centre_x, centre_y = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    return [[(SIZE / 2 + (x - centre_x) * scale, SIZE / 2 - (y - centre_y) * scale) for x, y in polygon]
            for polygon in polygons]


def spans(polygons, y):
    """The intervals of the scan line at y inside the polygons (non-zero)."""
    crossings = []
    for polygon in polygons:
        for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
            if (y0 <= y < y1) or (y1 <= y < y0):
                crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
    crossings.sort()
    result = []
    winding = 0
    for x, direction in crossings:
        if winding == 0:
            start = x
        winding += direction
        if winding == 0:
            result.append((start, x))
    return result


def merged(intervals):
    result = []
    for start, end in sorted(intervals):
        if result and start <= result[-1][1]:
            result[-1] = (result[-1][0], max(result[-1][1], end))
        else:
            result.append((start, end))
    return result


def coverage(lines):
    """Per pixel, the covered part of its area; lines: intervals per scan line."""
    cover = [[0.0] * SIZE for _ in range(SIZE)]
    for line, intervals in enumerate(lines):
        row = cover[line // LINES_PER_PIXEL]
        for start, end in intervals:
            for column in range(max(0, math.floor(start)), min(SIZE, math.ceil(end))):
                row[column] += (min(end, column + 1) - max(start, column)) / LINES_PER_PIXEL
    return cover


def outlined_icon(polygons, colour):
    """The filled polygons in the colour with a one-pixel dark outline, on transparency."""
    lines = [spans(polygons, (line + 0.5) / LINES_PER_PIXEL) for line in range(SIZE * LINES_PER_PIXEL)]
    # The glyph grown by one pixel: each line takes the intervals of the
    # lines within a pixel, widened to the disc of radius one pixel.
    grown = []
    for line in range(len(lines)):
        intervals = []
        for offset in range(-LINES_PER_PIXEL, LINES_PER_PIXEL + 1):
            if 0 <= line + offset < len(lines):
                reach = math.sqrt(max(0.0, 1.0 - (offset / LINES_PER_PIXEL) ** 2))
                intervals.extend((start - reach, end + reach) for start, end in lines[line + offset])
        grown.append(merged(intervals))
    fill = coverage(lines)
    outline = coverage(grown)
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            glyph = min(1.0, fill[y][x])
            dark = min(1.0, outline[y][x]) * (1.0 - glyph)
            alpha = glyph + dark
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round((g * glyph + d * dark) / alpha) for g, d in zip(colour, DARK)) +
                       (round(255 * alpha),))
        pixels.append(row)
    return pixels


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: body_symbols.py OUTPUT_FOLDER [FONT_FILE]")
    folder = Path(sys.argv[1])
    font_file = Path(sys.argv[2] if len(sys.argv) == 3 else FONT_FILE)
    font = TrueTypeFont(font_file.read_bytes())
    for name, character in SYMBOLS:
        glyph = font.glyph_index(character)
        if glyph == 0:
            sys.exit(f"{font_file} has no glyph for U+{ord(character):04X}")
        (folder / name).write_bytes(png_bytes(outlined_icon(placed_polygons(font.contours(glyph)), GREY)))
        print(f"wrote {folder / name}")


if __name__ == "__main__":
    main()
