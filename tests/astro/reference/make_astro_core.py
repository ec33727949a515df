#!/usr/bin/python3
"""Writes the reference tables of the astronomy core's accuracy tests.

Run with Debian's own interpreter, which sees the python3-ephem and
python3-erfa packages:

    /usr/bin/python3 tests/astro/reference/make_astro_core.py [table ...]

With no arguments every table is written; otherwise only the named ones.
Each CSV starts with a comment line giving the command and the package
versions. The tests read the committed CSVs and never run this script.

To add a table, write a function that returns (header, rows) and list it in
TABLES under the CSV's name.
"""

import math
import os
import random
import sys

import ephem
import erfa

HERE = os.path.dirname(os.path.abspath(__file__))
DUBLIN_JD_OFFSET = 2415020.0   # ephem.Date counts days from 1899-12-31 12:00


def package_versions():
    return "python3-ephem %s, python3-erfa %s" % (ephem.__version__, erfa.__version__)


def fmt(value):
    """Shortest text that reads back as the same double."""
    return repr(float(value))


# --- calendar -----------------------------------------------------------------

def calendar_dates():
    """Historical dates (Julian before 1582 October 15), as
    (year, month, day, hour, minute, second); -1 is 1 BC."""
    fixed = [
        (-4713, 1, 1, 12, 0, 0),     # Julian day 0
        (-4713, 1, 2, 0, 0, 1),
        (-4001, 2, 29, 6, 30, 15),   # a Julian leap day BC (4001 BC is astronomical -4000)
        (-3001, 12, 31, 23, 59, 58),
        (-1001, 7, 4, 3, 2, 1),
        (-44, 3, 15, 11, 0, 0),      # the Ides of March
        (-1, 1, 1, 0, 0, 0),         # 1 BC
        (-1, 2, 29, 12, 0, 0),       # 1 BC is a Julian leap year
        (-1, 12, 31, 18, 45, 30),
        (1, 1, 1, 0, 0, 0),          # AD 1
        (1, 3, 1, 0, 0, 0),
        (4, 2, 29, 9, 9, 9),
        (100, 2, 29, 1, 2, 3),       # Julian leap day of a century year
        (1000, 6, 15, 15, 15, 15),
        (1500, 2, 29, 12, 0, 0),     # Julian leap day, not Gregorian
        (1582, 10, 4, 0, 0, 0),      # last Julian day
        (1582, 10, 4, 23, 59, 58),
        (1582, 10, 15, 0, 0, 0),     # first Gregorian day
        (1582, 10, 15, 12, 0, 1),
        (1600, 2, 29, 8, 0, 0),
        (1700, 3, 1, 0, 0, 0),       # 1700 not a Gregorian leap year
        (1858, 11, 17, 0, 0, 0),     # MJD 0
        (1899, 12, 31, 12, 0, 0),
        (1900, 2, 28, 23, 0, 0),
        (1970, 1, 1, 0, 0, 0),
        (1999, 12, 31, 23, 59, 58),
        (2000, 1, 1, 12, 0, 0),      # J2000.0
        (2000, 2, 29, 6, 0, 0),      # Gregorian leap day of a 400 year
        (2024, 12, 31, 10, 29, 30),
        (2100, 2, 28, 22, 22, 22),
        (3000, 1, 1, 0, 0, 0),
        (9999, 12, 31, 23, 59, 58),
        (10000, 1, 1, 0, 0, 0),      # the last supported day
    ]
    generator = random.Random(20250101)
    spread = []
    while len(spread) < 40:
        year = generator.randint(-4713, 9999)
        if year == 0:
            continue
        spread.append((year, generator.randint(1, 12), generator.randint(1, 28),
                       generator.randint(0, 23), generator.randint(0, 59), generator.randint(1, 58)))
    return fixed + sorted(spread)


def calendar_table():
    rows = []
    for (year, month, day, hour, minute, second) in calendar_dates():
        # PyEphem reads and gives historical years, as the program does.
        date = ephem.Date((year, month, day, hour, minute, second))
        julian_day = float(date) + DUBLIN_JD_OFFSET
        # The way back through PyEphem must give the same fields.
        y, mo, d, h, mi, s = ephem.Date(julian_day - DUBLIN_JD_OFFSET).tuple()
        if (y, mo, d, h, mi, round(s)) != (year, month, day, hour, minute, second):
            raise SystemExit("PyEphem does not give %r back: %r" % ((year, month, day, hour, minute, second),
                                                                    (y, mo, d, h, mi, s)))
        rows.append([year, month, day, hour, minute, second, fmt(julian_day)])
    return ["year", "month", "day", "hour", "minute", "second", "julian_day"], rows


# --- angle texts ---------------------------------------------------------------

def angle_table():
    """Angles for the formatting round trips, in radians, with a label."""
    def dms(sign, d, m, s):
        return sign * math.radians(d + m / 60.0 + s / 3600.0)

    def hms(sign, h, m, s):
        return sign * math.radians(15.0 * (h + m / 60.0 + s / 3600.0))

    angles = [
        ("-0d30m", dms(-1, 0, 30, 0)),
        ("-12d30m", dms(-1, 12, 30, 0)),
        ("359d59m59.9s", dms(1, 359, 59, 59.9)),
        ("10.9999995d", math.radians(10.9999995)),
        ("23h59m59.9s", hms(1, 23, 59, 59.9)),
        ("6h", hms(1, 6, 0, 0)),
        ("0", 0.0),
        ("1s", dms(1, 0, 0, 1)),
        ("-5s", dms(-1, 0, 0, 5)),
        ("45s", dms(1, 0, 0, 45)),
        ("59m59.9s", dms(1, 0, 59, 59.9)),
        ("1.5d", math.radians(1.5)),
        ("12.5d", math.radians(12.5)),
        ("-0.001d", math.radians(-0.001)),
        ("-89d59m59s", dms(-1, 89, 59, 59)),
        ("90d", math.radians(90.0)),
        ("180d", math.radians(180.0)),
        ("200.123456d", math.radians(200.123456)),
        ("-45d0m0.5s", dms(-1, 45, 0, 0.5)),
        ("0h0m0.5s", hms(1, 0, 0, 0.5)),
        ("-0h10m", hms(-1, 0, 10, 0)),
        ("12h34m56.7s", hms(1, 12, 34, 56.7)),
        ("2d30m", dms(1, 2, 30, 0)),
    ]
    return ["label", "radians"], [[label, fmt(value)] for (label, value) in angles]


TABLES = {
    "calendar.csv": calendar_table,
    "angles.csv": angle_table,
}


def write_table(name, command):
    header, rows = TABLES[name]()
    path = os.path.join(HERE, name)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("# %s (%s)\n" % (command, package_versions()))
        out.write(",".join(header) + "\n")
        for row in rows:
            out.write(",".join(str(item) for item in row) + "\n")
    print("wrote %s: %d rows" % (path, len(rows)))


def main(arguments):
    names = arguments or sorted(TABLES)
    unknown = [name for name in names if name not in TABLES]
    if unknown:
        raise SystemExit("unknown tables: %s (known: %s)" % (", ".join(unknown), ", ".join(sorted(TABLES))))
    command = "/usr/bin/python3 tests/astro/reference/make_astro_core.py"
    if arguments:
        command += " " + " ".join(arguments)
    for name in names:
        write_table(name, command)


if __name__ == "__main__":
    main(sys.argv[1:])
