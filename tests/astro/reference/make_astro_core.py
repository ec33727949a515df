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


# --- sky clock: Delta T, obliquity, precession --------------------------------

J2000 = 2451545.0


def jd_of_centuries(t):
    return J2000 + 36525.0 * t


def delta_t_table():
    """TT - UTC on 1 January of every year 1973 to 2024: 32.184 s plus the
    leap seconds. UT1 stays within 0.9 s of UTC, so this is Delta T to 1 s."""
    rows = []
    for year in range(1973, 2025):
        jd0, jd1 = erfa.cal2jd(year, 1, 1)
        rows.append([year, fmt(jd0 + jd1), fmt(32.184 + erfa.dat(year, 1, 1, 0.0))])
    return ["year", "julian_day", "tt_minus_utc"], rows


def obliquity_centuries():
    inner = [-1.9999, -1.5, -1.0, -0.37, 0.0, 0.25, 0.8, 1.3, 1.9999]
    middle = [-20.0, -15.0, -10.0, -5.5, -3.0, -2.0, 2.0, 3.0, 5.5, 10.0, 15.0, 20.0]
    outer = [-67.1, -60.0, -50.0, -40.0, -30.0, -25.0, 25.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0]
    return sorted(inner + middle + outer)


def obliquity_table():
    """Mean obliquity in radians: IAU 1980 (erfa.obl80) and Vondrak's long-term
    model as the angle between the ecliptic pole (erfa.ltpecl) and the
    equator pole (erfa.ltpequ)."""
    rows = []
    for t in obliquity_centuries():
        epoch = 2000.0 + 100.0 * t
        ecliptic_pole = erfa.ltpecl(epoch)
        equator_pole = erfa.ltpequ(epoch)
        cosine = sum(a * b for a, b in zip(ecliptic_pole, equator_pole))
        sine = math.sqrt(sum(c * c for c in (
            ecliptic_pole[1] * equator_pole[2] - ecliptic_pole[2] * equator_pole[1],
            ecliptic_pole[2] * equator_pole[0] - ecliptic_pole[0] * equator_pole[2],
            ecliptic_pole[0] * equator_pole[1] - ecliptic_pole[1] * equator_pole[0])))
        rows.append([fmt(t), fmt(erfa.obl80(jd_of_centuries(t), 0.0)), fmt(math.atan2(sine, cosine))])
    return ["centuries", "obl80", "vondrak"], rows


def matrix_fields(matrix):
    return [fmt(matrix[i][j]) for i in range(3) for j in range(3)]


MATRIX_COLUMNS = ["m%d%d" % (i, j) for i in range(1, 4) for j in range(1, 4)]


def precession_table():
    """The precession matrix P (J2000.0 to date): erfa.pmat76 within two
    centuries, erfa.ltp (Vondrak) beyond."""
    rows = []
    for t in obliquity_centuries():
        if abs(t) < 2.0:
            rows.append([fmt(t), "pmat76"] + matrix_fields(erfa.pmat76(jd_of_centuries(t), 0.0)))
        rows.append([fmt(t), "ltp"] + matrix_fields(erfa.ltp(2000.0 + 100.0 * t)))
    return ["centuries", "model"] + MATRIX_COLUMNS, rows


def frame_dates_table():
    """For the frame tests: three dates with the IAU 1976 precession matrix
    and the IAU 1980 obliquity of each."""
    rows = []
    for (label, year) in (("1900", 1900), ("2025", 2025), ("2150", 2150)):
        jd0, jd1 = erfa.cal2jd(year, 1, 1)
        julian_day = jd0 + jd1
        rows.append([label, fmt(julian_day), fmt(erfa.obl80(julian_day, 0.0))]
                    + matrix_fields(erfa.pmat76(julian_day, 0.0)))
    return ["label", "julian_day", "obl80"] + MATRIX_COLUMNS, rows


def galactic_table():
    """The rotation from ICRS into galactic coordinates, column by column from
    erfa.icrs2g of the three axes, and back from erfa.g2icrs."""
    def to_vector(longitude, latitude):
        return [math.cos(latitude) * math.cos(longitude), math.cos(latitude) * math.sin(longitude),
                math.sin(latitude)]

    axes = [(0.0, 0.0), (math.pi / 2.0, 0.0), (0.0, math.pi / 2.0)]
    forward = [to_vector(*erfa.icrs2g(ra, dec)) for (ra, dec) in axes]
    backward = [to_vector(*erfa.g2icrs(lon, lat)) for (lon, lat) in axes]
    rows = []
    for (name, columns) in (("icrs2g", forward), ("g2icrs", backward)):
        rows.append([name] + [fmt(columns[j][i]) for i in range(3) for j in range(3)])
    return ["direction"] + MATRIX_COLUMNS, rows


TABLES.update({
    "delta_t.csv": delta_t_table,
    "obliquity.csv": obliquity_table,
    "precession.csv": precession_table,
    "frame_dates.csv": frame_dates_table,
    "galactic.csv": galactic_table,
})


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
