#!/usr/bin/env python3
"""Independent reading of the real two-line element sets of the test data.

Cuts the published columns of each set, takes the epoch's UTC Julian date
from the calendar of the datetime module, the semi-major axis from the
Earth's GM and the mean motion, and the geocentric position at the epoch
from Kepler's equation rotated by the argument of perigee, the inclination
and the node (the frame of the elements, no propagation). Writes one CSV row
per set. Standard library only.

    python3 tests/objectui/reference/make_two_line_reference.py \
        tests/objectui/data/two-line-sets.txt > tests/objectui/reference/two_line_sets.csv
"""

import datetime
import math
import sys

GM_EARTH = 398600.4418  # km^3 / s^2
SECONDS_PER_DAY = 86400.0
# Julian date of 0001-01-01 0:00 less the proleptic Gregorian ordinal 1.
ORDINAL_TO_JULIAN_DATE = 1721424.5

COMMAND = ("python3 tests/objectui/reference/make_two_line_reference.py "
           "tests/objectui/data/two-line-sets.txt > tests/objectui/reference/two_line_sets.csv")


def columns(line, first, last):
    """The text of columns first to last, counted from 1."""
    return line[first - 1:last].strip()


def published_real(text):
    """A real as the published format writes it: a leading point allowed."""
    return float(text)


def utc_julian_date(two_digit_year, day):
    year = 2000 + two_digit_year if two_digit_year < 57 else 1900 + two_digit_year
    new_year = datetime.date(year, 1, 1).toordinal() + ORDINAL_TO_JULIAN_DATE
    return year, new_year + day - 1.0


def solve_kepler(mean_anomaly, e):
    E = mean_anomaly if e < 0.8 else math.pi
    for _ in range(100):
        step = (E - e * math.sin(E) - mean_anomaly) / (1.0 - e * math.cos(E))
        E -= step
        if abs(step) < 1e-15:
            break
    return E


def rotate_z(v, angle):
    c, s = math.cos(angle), math.sin(angle)
    return (c * v[0] - s * v[1], s * v[0] + c * v[1], v[2])


def rotate_x(v, angle):
    c, s = math.cos(angle), math.sin(angle)
    return (v[0], c * v[1] - s * v[2], s * v[1] + c * v[2])


def read_sets(path):
    with open(path, encoding="ascii") as source:
        lines = [line.rstrip("\n") for line in source if line.strip()]
    for index in range(0, len(lines), 3):
        yield lines[index].split(",")[0], lines[index + 1], lines[index + 2]


def row(name, one, two):
    catalogue = int(columns(one, 3, 7))
    year_text = columns(one, 19, 20)
    day_text = columns(one, 21, 32)
    decay = published_real(columns(one, 34, 43))
    element_set = int(columns(one, 65, 68))
    inclination = float(columns(two, 9, 16))
    node = float(columns(two, 18, 25))
    eccentricity = int(columns(two, 27, 33)) / 1e7
    perigee = float(columns(two, 35, 42))
    anomaly = float(columns(two, 44, 51))
    mean_motion = float(columns(two, 53, 63))
    revolution = int(columns(two, 64, 68))

    year, julian_date = utc_julian_date(int(year_text), float(day_text))
    n = mean_motion * 2.0 * math.pi / SECONDS_PER_DAY  # radians per second
    a = (GM_EARTH / (n * n)) ** (1.0 / 3.0)
    E = solve_kepler(math.radians(anomaly), eccentricity)
    in_plane = (a * (math.cos(E) - eccentricity), a * math.sqrt(1.0 - eccentricity ** 2) * math.sin(E), 0.0)
    position = rotate_z(rotate_x(rotate_z(in_plane, math.radians(perigee)), math.radians(inclination)),
                        math.radians(node))
    r = math.sqrt(sum(c * c for c in position))
    return [name, str(catalogue), str(year), day_text, repr(decay), str(element_set), repr(inclination),
            repr(node), repr(eccentricity), repr(perigee), repr(anomaly), repr(mean_motion), str(revolution),
            "%.10f" % julian_date, "%.6f" % a, "%.6f" % r] + ["%.15f" % (c / r) for c in position]


def main():
    print("# " + COMMAND)
    print("name,catalogue,year,day,decay,element_set,inclination,node,eccentricity,perigee,anomaly,"
          "mean_motion,revolution,utc_julian_date,a_km,r_km,x,y,z")
    for name, one, two in read_sets(sys.argv[1]):
        print(",".join(row(name, one, two)))


if __name__ == "__main__":
    main()
