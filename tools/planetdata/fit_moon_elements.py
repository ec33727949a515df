#!/usr/bin/python3
"""Fits mean orbital elements of Saturn's and Uranus's major moons.

Run by hand (the build does not run it); it needs Debian's python3-ephem,
python3-numpy and python3-scipy:

    /usr/bin/python3 tools/planetdata/fit_moon_elements.py [output folder]

PyEphem computes Saturn I-VIII and Uranus I-V from the satellite theories
built into its library; each moon's x, y, z is its offset from the planet in
planet radii on the sky: x towards the east, y towards the south, z towards
the Earth. The moon is placed as it was when the light seen at the given
instant left it, so each sample is dated at that earlier instant.

The script samples every moon over 2000-2040 (the span of PyEphem's
satellite tables, see FIT_START), checks the sign conventions on
a known configuration, and fits by least squares the mean elements that the
planet data tool reads for a satellite over its Laplace plane ("KEDS": a, e,
w, M, i and node at an epoch, the mean longitude's rate, the turning periods
of the argument of periapsis and of the node, the plane's pole, and an
acceleration of the mean longitude that bends it along the slow swings of
Mimas, Tethys and Hyperion in their resonances, and for Mimas and Hyperion a
sinusoidal libration of the mean longitude, "KEDL", with for Hyperion the
eccentricity vector that Titan forces on it), evaluated exactly as the
program evaluates them. It writes into the output folder
(default: the current folder)

    moon-elements.json   the fitted "elements" objects, to copy into
                         data/solar-bodies.json
    moon-residuals.txt   each moon's median and worst distance from PyEphem
                         over the fit's span, in percent of its orbit radius
    moon-positions.csv   PyEphem's planetocentric vectors (au, mean equator
                         of J2000.0) at twelve dates 2000-2040, the table the
                         accuracy test of the shipped planet file reads
"""

import json
import math
import os
import sys

import ephem
import numpy as np
from scipy.optimize import least_squares

KM_PER_AU = 149597870.7
DAYS_PER_YEAR = 365.25
LIGHT_DAYS_PER_AU = 0.0057755183
# PyEphem's dates count days from 1899 December 31, 12h.
PYEPHEM_JD_OFFSET = 2415020.0
EPOCH_JD = 2451545.0

# name, PyEphem class, the planet's class, the planet's equatorial radius
# (km, the unit of x, y, z) and J2, the Laplace plane's pole to start from (right
# ascension, declination: the planet's pole, or Iapetus's own plane), and
# whether the pole is fitted as well.
SATURN_POLE = (40.589, 83.537)
SATURN_J2 = 0.016298
URANUS_J2 = 0.003343
# Uranus's moons turn the way the planet spins, backwards about the pole the
# IAU calls north: their planes are given by the opposite pole, so that
# their mean motions are positive.
URANUS_POLE = (77.311, 15.175)
MOONS = [
    ("Mimas", ephem.Mimas, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Enceladus", ephem.Enceladus, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Tethys", ephem.Tethys, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Dione", ephem.Dione, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Rhea", ephem.Rhea, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Titan", ephem.Titan, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Hyperion", ephem.Hyperion, ephem.Saturn, 60268.0, SATURN_J2, SATURN_POLE, False),
    ("Iapetus", ephem.Iapetus, ephem.Saturn, 60268.0, SATURN_J2, (284.7, 78.7), True),
    ("Ariel", ephem.Ariel, ephem.Uranus, 25559.0, URANUS_J2, URANUS_POLE, False),
    ("Umbriel", ephem.Umbriel, ephem.Uranus, 25559.0, URANUS_J2, URANUS_POLE, False),
    ("Titania", ephem.Titania, ephem.Uranus, 25559.0, URANUS_J2, URANUS_POLE, False),
    ("Oberon", ephem.Oberon, ephem.Uranus, 25559.0, URANUS_J2, URANUS_POLE, False),
    ("Miranda", ephem.Miranda, ephem.Uranus, 25559.0, URANUS_J2, URANUS_POLE, False),
]

# The libration of the mean longitude fitted for the moons that a resonance
# swings, from a first guess: amplitude (degrees), period (days) and phase
# (degrees at the epoch). Mimas's resonance with Tethys swings it by some 44
# degrees over about 71 years, Hyperion's with Titan by some 9 degrees over
# 640 days.
# Hyperion's resonance also locks its pericentre to Titan's conjunctions,
# and Titan's own eccentric orbit forces on it an eccentricity vector of
# some 0.02 that stays nearly fixed over the span (Titan's pericentre turns
# once in some 700 years): for Hyperion that vector, (e cos varpi,
# e sin varpi) over its Laplace plane, is fitted as well.
LIBRATIONS = {"Mimas": (44.0, 26000.0, 147.0), "Hyperion": (9.0, 640.0, 100.0, 0.0, 0.0)}

# The turns are counted over a decade that every moon's tables cover.
GUESS_START = ephem.Date("2000/1/1")
GUESS_END = ephem.Date("2010/1/1")
# PyEphem 4.1 follows these moons closely only over the span of its
# satellite tables, 2000-2040 (Uranus's moons from 1999): outside them it
# falls back to a coarser theory for Saturn's moons that disagrees by 5 to
# 30 % of the orbit radius before 2000 and by a whole radius after 2040, and
# gives no position for Uranus's. The fit keeps to the tables' span.
FIT_START = ephem.Date("2000/1/1")
FIT_END = ephem.Date("2040/1/1")
# Dense enough to count Mimas's turns (0.94 days each).
DENSE_STEP_DAYS = 0.2
FIT_SAMPLES = 6000
TABLE_DATES = ["2000/3/1", "2003/9/14", "2007/4/2", "2010/10/20", "2014/5/8", "2017/11/25",
               "2021/6/13", "2024/12/31", "2028/7/19", "2032/2/5", "2035/8/24", "2039/3/13"]


def rz(angle):
    c, s = np.cos(angle), np.sin(angle)
    zero, one = np.zeros_like(c), np.ones_like(c)
    return np.array([[c, -s, zero], [s, c, zero], [zero, zero, one]])


def rx(angle):
    c, s = np.cos(angle), np.sin(angle)
    zero, one = np.zeros_like(c), np.ones_like(c)
    return np.array([[one, zero, zero], [zero, c, -s], [zero, s, c]])


def precession_to_j2000(date):
    """The rotation from the equator of the date to that of J2000.0."""
    columns = []
    for vector in np.eye(3):
        ra = math.atan2(vector[1], vector[0])
        dec = math.asin(max(-1.0, min(1.0, vector[2])))
        moved = ephem.Equatorial(ephem.Equatorial(ra, dec, epoch=date), epoch=ephem.J2000)
        columns.append([math.cos(moved.dec) * math.cos(moved.ra), math.cos(moved.dec) * math.sin(moved.ra),
                        math.sin(moved.dec)])
    return np.array(columns).T


def sample(moon_class, planet_class, radius_km, dates, to_j2000):
    """PyEphem's planetocentric vectors (km, J2000.0 equator, or the equator
    of date when to_j2000 is False) and the dynamical Julian days they hold
    for (the instants the light left the moons). Dates where PyEphem gives
    no position (a zero offset: its tables of Uranus's moons cover 1999 to
    2040 only) or a wild one (Saturn's moons during 2040) are left out."""
    moon, planet = moon_class(), planet_class()
    vectors, days, valid = [], [], []
    for date in dates:
        date = ephem.Date(date)
        planet.compute(date)
        moon.compute(date)
        ra, dec = float(planet.g_ra), float(planet.g_dec)
        towards = np.array([math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec)])
        east = np.array([-math.sin(ra), math.cos(ra), 0.0])
        north = np.cross(towards, east)
        vector = radius_km * (moon.x * east - moon.y * north - moon.z * towards)
        if to_j2000:
            vector = precession_to_j2000(date) @ vector
        vectors.append(vector)
        valid.append(0.1 < math.sqrt(moon.x ** 2 + moon.y ** 2 + moon.z ** 2) < 100.0)
        days.append(float(date) + PYEPHEM_JD_OFFSET + ephem.delta_t(date) / 86400.0
                    - planet.earth_distance * LIGHT_DAYS_PER_AU)
    valid = np.array(valid)
    return np.array(vectors)[valid], np.array(days)[valid]


def check_conventions():
    """Titan on the days around its elongations of 2020 January: it moves
    eastwards behind Saturn and westwards in front of it (prograde), and with
    Saturn's north pole towards the Earth in 2020 the far half of its orbit
    shows north of the planet."""
    titan = ephem.Titan()
    for step in range(32):
        date = ephem.Date(ephem.Date("2020/1/1") + step * 0.5)
        titan.compute(date)
        x0, y0, z0 = titan.x, titan.y, titan.z
        titan.compute(ephem.Date(date + 0.05))
        eastwards = titan.x - x0
        if abs(x0) < 5.0:
            behind = z0 < 0.0
            if behind != (eastwards > 0.0) or behind != (y0 < 0.0):
                sys.exit("PyEphem's x, y, z do not follow the conventions this script assumes")
    print("conventions checked on Titan, 2020 January: x east, y south, z towards the Earth")


def angles(pole_ra, pole_dec):
    return math.radians(pole_ra + 90.0), math.radians(90.0 - pole_dec)


def classical(params):
    """a, e, w, M, i, node from the fitted non-singular set (a, e cos w,
    e sin w, w + M, sin i cos node, sin i sin node), which stays well
    conditioned for the nearly circular and nearly flat orbits."""
    a, k, h, lam, p, q = params[:6]
    w = math.degrees(math.atan2(h, k))
    node = math.degrees(math.atan2(q, p))
    return (a, math.hypot(k, h), w, lam - w, math.degrees(math.asin(min(1.0, math.hypot(p, q)))), node)


def model(params, days, pole, librating):
    """Positions (km) of mean elements as the program evaluates 'KEDS', or
    'KEDL' when librating (its forced eccentricity vector fitted when the
    libration's first guess gives one); the fitted pole follows the other
    parameters."""
    a, e, w, m, inc, node = classical(params)
    n, arg_rate, node_rate, acceleration = params[6:10]
    amplitude, period, phase = params[10:13] if librating else (0.0, 1.0, 0.0)
    forced_k, forced_h = params[13:15] if librating == "forced" else (0.0, 0.0)
    if pole is None:
        pole = params[-2:]
    plane_node, plane_inc = angles(*pole)
    dt = days - EPOCH_JD
    big_omega = np.radians(node + node_rate * dt)
    varpi = big_omega + np.radians(w + arg_rate * dt)
    longitude = varpi + np.radians(m + (n - arg_rate - node_rate) * dt + acceleration * dt * dt
                                   + amplitude * np.sin(2.0 * np.pi * dt / period + math.radians(phase)))
    k = e * np.cos(varpi) + forced_k
    h = e * np.sin(varpi) + forced_h
    e = np.hypot(k, h)
    varpi = np.arctan2(h, k)
    omega = varpi - big_omega
    mean = longitude - varpi
    E = mean.copy()
    for _ in range(30):
        E = E - (E - e * np.sin(E) - mean) / (1.0 - e * np.cos(E))
    inplane = np.array([a * (np.cos(E) - e), a * np.sqrt(1.0 - e * e) * np.sin(E), np.zeros_like(E)])
    r = np.einsum("ijk,jk->ik", rz(omega), inplane)
    r = rx(math.radians(inc)) @ r
    r = np.einsum("ijk,jk->ik", rz(big_omega), r)
    r = rx(plane_inc) @ r
    r = rz(plane_node) @ r
    return r.T


def first_guess(vectors, days, pole):
    """Mean longitude, its rate, inclination and node from the dense samples,
    in the plane of the given pole."""
    plane_node, plane_inc = angles(*pole)
    local = (rx(-plane_inc) @ rz(-plane_node) @ vectors.T).T
    longitude = np.unwrap(np.arctan2(local[:, 1], local[:, 0]))
    dt = days - EPOCH_JD
    rate, start = np.polyfit(dt, longitude, 1)
    normal = np.cross(local[:-1], local[1:]).mean(axis=0)
    normal /= np.linalg.norm(normal)
    inc = math.degrees(math.acos(normal[2]))
    node = math.degrees(math.atan2(normal[0], -normal[1]))
    a = np.linalg.norm(vectors, axis=1).mean()
    return a, math.degrees(start), math.degrees(rate), inc, node


def fit(vectors, days, pole, fit_pole, guess, radius_km, j2, libration):
    """Least squares from the first guess, over a growing span around
    2000-2010 so that the fast turning of the inner moons' orbits is caught
    before the whole span is fitted; the turning starts from the planet's
    oblateness (J2)."""
    a, lon, n, inc, node = guess
    oblateness = 1.5 * n * j2 * (radius_km / a) ** 2
    sin_i = math.sin(math.radians(inc))
    params = np.array([a, 0.01, 0.0, (lon - node) % 360.0, sin_i * math.cos(math.radians(node)),
                       sin_i * math.sin(math.radians(node)), n, 2.0 * oblateness, -oblateness, 0.0]
                      + list(libration or ()) + (list(pole) if fit_pole else []))
    middle = 0.5 * (float(GUESS_START) + float(GUESS_END)) + PYEPHEM_JD_OFFSET
    for half_span in (800.0, 4000.0, np.inf):
        chosen = np.abs(days - middle) <= half_span
        part, part_days = vectors[chosen], days[chosen]

        def residuals(p):
            return (model(p, part_days, None if fit_pole else pole, libration_kind(libration)) - part).ravel()

        params = least_squares(residuals, params, x_scale="jac", method="lm", max_nfev=5000).x
    return params


def libration_kind(libration):
    """The model's libration argument for a first guess: None, True, or
    "forced" when the guess also holds a forced eccentricity vector."""
    if libration is None:
        return None
    return "forced" if len(libration) > 3 else True


def period_years(rate_per_day):
    return 0 if rate_per_day == 0.0 else 360.0 / rate_per_day / DAYS_PER_YEAR


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    print("PyEphem", ephem.__version__, "numpy", np.__version__)
    check_conventions()
    dense_dates = np.arange(float(GUESS_START), float(GUESS_END), DENSE_STEP_DAYS)
    rng = np.random.default_rng(1990)
    fit_dates = np.sort(rng.uniform(float(FIT_START), float(FIT_END), FIT_SAMPLES))
    table_dates = [ephem.Date(text) for text in TABLE_DATES]
    elements, residual_lines, table_lines = {}, [], []
    residual_lines.append("PyEphem %s; mean elements fitted to %d samples %s to %s; distance from PyEphem in "
                          "percent of the orbit radius over %d further samples of the span"
                          % (ephem.__version__, FIT_SAMPLES, FIT_START, FIT_END, FIT_SAMPLES))
    residual_lines.append("%-10s %8s %8s" % ("moon", "median", "worst"))
    table_lines.append("body,date,jd_tt,x_au,y_au,z_au")
    check_dates = np.sort(rng.uniform(float(FIT_START), float(FIT_END), FIT_SAMPLES))
    for name, moon_class, planet_class, radius_km, j2, pole, fit_pole in MOONS:
        dense, dense_days = sample(moon_class, planet_class, radius_km, dense_dates, False)
        guess = first_guess(dense, dense_days, pole)
        vectors, days = sample(moon_class, planet_class, radius_km, fit_dates, True)
        libration = LIBRATIONS.get(name)
        p = fit(vectors, days, pole, fit_pole, guess, radius_km, j2, libration)
        fitted_pole = tuple(p[-2:]) if fit_pole else pole
        check, check_days = sample(moon_class, planet_class, radius_km, check_dates, True)
        a, e, w, m, inc, node = classical(p)
        error = (np.linalg.norm(model(p, check_days, fitted_pole, libration_kind(libration)) - check, axis=1)
                 / a * 100.0)
        residual_lines.append("%-10s %7.2f%% %7.2f%%" % (name, np.median(error), error.max()))
        print(residual_lines[-1])
        elements[name] = {
            "class": "KEDS",
            "frame": 2,
            "epochJulianDay": EPOCH_JD,
            "aKm": round(a, 1),
            "e": round(e, 7),
            "w": round(w % 360.0, 5),
            "M": round(m % 360.0, 5),
            "i": round(inc, 5),
            "node": round(node % 360.0, 5),
            "meanMotionPerDay": round(float(p[6]), 8),
            "apsidalPeriodYears": float("%.9g" % period_years(float(p[7]))),
            "nodalPeriodYears": float("%.9g" % period_years(float(p[8]))),
            "meanLongitudeAccelerationPerDay2": float("%.6e" % p[9]),
            "laplacePole": {"ra": round(float(fitted_pole[0]), 4), "dec": round(float(fitted_pole[1]), 4)},
        }
        if libration is not None:
            amplitude, period, phase = (float(value) for value in p[10:13])
            if amplitude < 0.0:
                amplitude, phase = -amplitude, phase + 180.0
            elements[name]["meanLongitudeLibration"] = {
                "amplitudeDegrees": round(amplitude, 5),
                "periodDays": round(period, 4),
                "phaseDegrees": round(phase % 360.0, 5),
            }
            if libration_kind(libration) == "forced":
                forced_k, forced_h = (float(value) for value in p[13:15])
                elements[name]["meanLongitudeLibration"]["forcedEccentricity"] = {
                    "e": round(math.hypot(forced_k, forced_h), 7),
                    "pericentreLongitudeDegrees": round(math.degrees(math.atan2(forced_h, forced_k)) % 360.0, 5),
                }
        table, table_days = sample(moon_class, planet_class, radius_km, table_dates, True)
        for date, jd, vector in zip(TABLE_DATES, table_days, table):
            au = vector / KM_PER_AU
            table_lines.append("%s,%s,%.6f,%.12e,%.12e,%.12e" % (name, date, jd, au[0], au[1], au[2]))
    with open(os.path.join(out, "moon-elements.json"), "w") as stream:
        json.dump(elements, stream, indent=2)
        stream.write("\n")
    with open(os.path.join(out, "moon-residuals.txt"), "w") as stream:
        stream.write("\n".join(residual_lines) + "\n")
    with open(os.path.join(out, "moon-positions.csv"), "w") as stream:
        stream.write("# PyEphem %s: planetocentric vectors of the moons (au, mean equator of J2000.0) at the "
                     "dynamical Julian day the light left them\n" % ephem.__version__)
        stream.write("\n".join(table_lines) + "\n")


if __name__ == "__main__":
    main()
