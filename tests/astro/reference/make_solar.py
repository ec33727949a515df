#!/usr/bin/python3
"""Writes the solar-system reference tables that come from PyEphem and ERFA.

Run with Debian's own interpreter, which sees the python3-ephem and
python3-erfa packages:

    /usr/bin/python3 tests/astro/reference/make_solar.py

Tables:
  solar_pyephem.csv  geocentric astrometric positions of the Sun, the Moon
                     and Mercury to Neptune at terrestrial-time instants:
                     right ascension and declination on the mean equator of
                     date (PyEphem's a_ra and a_dec with epoch = the date,
                     light time applied) and earth_distance in au, which
                     PyEphem gives without light time (Earth and body at
                     the same instant). PyEphem takes Universal Time,
                     so each TT instant is handed to it as TT - delta T with
                     PyEphem's own delta T (iterated twice).
  sidereal.csv       Greenwich mean sidereal time (erfa.gmst82, UT1 = UT)
                     at Universal-Time instants.

Each CSV starts with a comment line giving the command and the package
versions. The tests read the committed CSVs and never run this script.
"""

import math
import os

import ephem
import erfa

HERE = os.path.dirname(os.path.abspath(__file__))
COMMAND = "/usr/bin/python3 tests/astro/reference/make_solar.py"
DUBLIN_JD_OFFSET = 2415020.0   # ephem.Date counts days from 1899-12-31 12:00
J2000 = 2451545.0
SECONDS_PER_DAY = 86400.0

BODIES = [
    ("Sun", ephem.Sun), ("Moon", ephem.Moon), ("Mercury", ephem.Mercury), ("Venus", ephem.Venus),
    ("Mars", ephem.Mars), ("Jupiter", ephem.Jupiter), ("Saturn", ephem.Saturn), ("Uranus", ephem.Uranus),
    ("Neptune", ephem.Neptune),
]

# Name of the span, first and last year; 13 instants spread over each.
SPANS = [("modern", 1900, 2100), ("long", 1000, 3000)]
DATES_PER_SPAN = 13


def package_versions():
    return "python3-ephem %s, python3-erfa %s" % (ephem.__version__, erfa.__version__)


def fmt(value):
    """Shortest text that reads back as the same double."""
    return repr(float(value))


def julian_day_of_year(year):
    """The Julian day of January 1.0 of a year in PyEphem's calendar."""
    return float(ephem.Date("%d/1/1" % year)) + DUBLIN_JD_OFFSET


def span_instants(first_year, last_year):
    """Instants spread over the span at odd fractions of a day, so no two
    fall at the same time of day."""
    start = julian_day_of_year(first_year)
    end = julian_day_of_year(last_year)
    step = (end - start) / DATES_PER_SPAN
    return [start + (k + 0.37) * step + 0.113 * k for k in range(DATES_PER_SPAN)]


def ephem_date_for_tt(jd_tt):
    """The PyEphem date (Universal Time) whose dynamical time is jd_tt."""
    ut = jd_tt
    for _ in range(2):
        ut = jd_tt - ephem.delta_t(ephem.Date(ut - DUBLIN_JD_OFFSET)) / SECONDS_PER_DAY
    return ephem.Date(ut - DUBLIN_JD_OFFSET)


def positions_table():
    header = ["body", "span", "jd_tt", "ra", "dec", "distance_au"]
    rows = []
    for span, first, last in SPANS:
        for jd_tt in span_instants(first, last):
            date = ephem_date_for_tt(jd_tt)
            for name, make in BODIES:
                body = make()
                body.compute(date, epoch=date)
                rows.append([name, span, fmt(jd_tt), fmt(float(body.a_ra)), fmt(float(body.a_dec)),
                             fmt(body.earth_distance)])
    return header, rows


def sidereal_table():
    header = ["jd_ut", "gmst"]
    start = julian_day_of_year(1900)
    end = julian_day_of_year(2100)
    rows = []
    count = 20
    for k in range(count):
        jd = start + (k + 0.29) * (end - start) / count + 0.0417 * k
        # Two-part date: J2000 plus the days since, as ERFA recommends.
        rows.append([fmt(jd), fmt(erfa.gmst82(J2000, jd - J2000))])
    return header, rows


TABLES = {
    "solar_pyephem.csv": positions_table,
    "sidereal.csv": sidereal_table,
}


def main():
    for name, make in TABLES.items():
        header, rows = make()
        path = os.path.join(HERE, name)
        with open(path, "w", encoding="ascii", newline="\n") as out:
            out.write("# %s (%s)\n" % (COMMAND, package_versions()))
            out.write(",".join(header) + "\n")
            for row in rows:
                out.write(",".join(str(item) for item in row) + "\n")
        print("wrote %s: %d rows" % (path, len(rows)))


if __name__ == "__main__":
    main()
