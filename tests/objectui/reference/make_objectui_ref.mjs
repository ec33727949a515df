// Writes the reference table of the finder and information-window tests on
// the real sky from astronomy-engine.
//
// Run from this folder, with the version pinned in package.json:
//
//     cd tests/objectui/reference && npm ci && node make_objectui_ref.mjs
//
// The scene: Boston (42.3601 N, 71.0589 W, 3 m above sea level) at
// 2024-03-15 02:00 UT. objectui_ref.csv has one row for each of Sirius, M42,
// Mars and the Moon. Angles are degrees unless a column says otherwise;
// times are Julian days of Universal Time; "" where a value does not apply
// or a search finds nothing.
//   object               Sirius, M42, Mars or Moon.
//   ra_hours, dec_deg    right ascension (hours) and declination on the
//                        equator of date, seen from the place. Bodies:
//                        Equator(body, time, observer, ofdate true,
//                        aberration false); light time is applied. Fixed
//                        objects: their J2000.0 direction turned by
//                        Rotation_EQJ_EQD. The engine's equator of date
//                        includes nutation (up to about 20 arc-seconds here),
//                        which it cannot leave out; there is no aberration.
//   ra_j2000_hours,      the same direction on the mean equator of J2000.0
//   dec_j2000_deg        (the catalogue frame): for bodies Equator with
//                        ofdate false, for fixed objects their catalogue
//                        place.
//   altitude_deg,        Horizon of the place of date, without refraction;
//   azimuth_deg          azimuth from the north through the east.
//   constellation,       Constellation of the J2000.0 direction: its name
//   constellation_abbr   and abbreviation as the engine spells them (both
//                        halves of Serpens are "Serpens", "Ser").
//   rise_jd_ut,          the pass an information window shows: culmination
//   culmination_jd_ut,   is the greatest geometric altitude reached by
//   set_jd_ut            climbing from the scene's moment (the nearest upper
//                        meridian transit in the direction in which the
//                        altitude grows, refined by a golden-section
//                        search), rise and set the crossings of the centre
//                        through -34 arc-minutes (SearchAltitude) in the day
//                        before and the day after it. (The engine's searches
//                        take its apparent place, with aberration: a second
//                        or two at most.)
//   next_rise_jd_ut,     the first events after the scene's moment: rise and
//   next_culmination_jd_ut,  set by SearchRiseSet (refraction 34
//   next_set_jd_ut       arc-minutes; the upper limb for the bodies) and the
//                        upper meridian transit by SearchHourAngle.
//   distance_au          bodies: distance from the place (light-time
//                        corrected).
//   illuminated_fraction bodies: the illuminated fraction of the disc,
//                        Illumination's phase_fraction (geocentric).
//   angular_diameter_arcsec  bodies: twice the apparent angular radius of
//                        the equatorial radius (Mars 3396.19 km, the Moon
//                        1737.4 km) at distance_au.
//   magnitude            bodies: Illumination's visual magnitude.
//   elongation_deg       the Moon: MoonPhase, its ecliptic longitude less
//                        the Sun's (0 new, 180 full).
//
// Sirius: Hipparcos J2000.0 place, RA 6h45m08.917s, Dec -16d42'58.02",
// without proper motion, as the program's star catalogue places its stars
// (the motion since 2000 would move it about 13" west and 30" south).
// M42: RA 5h35m17.3s, Dec -5d23'28" (J2000.0). For the rise and set
// searches they are the engine's user-defined stars Star1 and Star2 at
// 8.6 and 1344 light years.
//
// The file starts with a comment line giving the command and the package
// version. The tests read the committed CSV and never run this script.

import { writeFileSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';
import { goldenSectionMaximum } from '../../support/reference/golden_section.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const command = 'cd tests/objectui/reference && node make_objectui_ref.mjs';
const engineVersion = JSON.parse(readFileSync(join(here, 'node_modules/astronomy-engine/package.json'), 'utf8')).version;
const J2000 = 2451545.0;
const radiansToDegrees = 180 / Math.PI;
const kmPerAu = Astronomy.KM_PER_AU;
// The horizon of the program's rise and set search: the centre 34' below
// the geometric horizon.
const horizonAltitude = -34 / 60;

const observer = new Astronomy.Observer(42.3601, -71.0589, 3);
const moment = Astronomy.MakeTime(new Date(Date.UTC(2024, 2, 15, 2, 0, 0)));

function hours(h, m, s) {
    return h + m / 60 + s / 3600;
}

function degrees(sign, d, m, s) {
    return sign * (d + m / 60 + s / 3600);
}

const fixedObjects = [
    { name: 'Sirius', body: Astronomy.Body.Star1, ra: hours(6, 45, 8.917), dec: degrees(-1, 16, 42, 58.02), lightYears: 8.6 },
    { name: 'M42', body: Astronomy.Body.Star2, ra: hours(5, 35, 17.3), dec: degrees(-1, 5, 23, 28), lightYears: 1344 },
];
const bodies = [
    { name: 'Mars', body: Astronomy.Body.Mars, radiusKm: 3396.19 },
    { name: 'Moon', body: Astronomy.Body.Moon, radiusKm: 1737.4 },
];

function julianDay(time) {
    return time.ut + J2000;
}

function timeAt(jdUt) {
    return Astronomy.MakeTime(jdUt - J2000);
}

function eventDay(time) {
    return time ? julianDay(time) : '';
}

// The J2000.0 direction of a fixed object on the equator of date.
function fixedOfDate(ra, dec, time) {
    const sphere = new Astronomy.Spherical(dec, ra * 15, 1);
    const vector = Astronomy.VectorFromSphere(sphere, time);
    return Astronomy.EquatorFromVector(Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), vector));
}

function horizontal(body, time) {
    const equator = Astronomy.Equator(body, time, observer, true, false);
    return Astronomy.Horizon(time, observer, equator.ra, equator.dec);
}

// The pass around the moment that a climb from it finds.
function passAroundMoment(body) {
    const altitudeAt = (jd) => horizontal(body, timeAt(jd)).altitude;
    const start = julianDay(moment);
    const climbing = altitudeAt(start + 1 / 1440) > altitudeAt(start) ? +1 : -1;
    const transit = julianDay(Astronomy.SearchHourAngle(body, observer, 0, moment, climbing).time);
    const culmination = goldenSectionMaximum(altitudeAt, transit - 0.1, transit + 0.1);
    const culminationTime = timeAt(culmination);
    const rise = Astronomy.SearchAltitude(body, observer, +1, culminationTime, -1, horizonAltitude);
    const set = Astronomy.SearchAltitude(body, observer, -1, culminationTime, 1, horizonAltitude);
    return [eventDay(rise), culmination, eventDay(set)];
}

function nextEvents(body) {
    const rise = Astronomy.SearchRiseSet(body, observer, +1, moment, 2);
    const culmination = Astronomy.SearchHourAngle(body, observer, 0, moment, +1).time;
    const set = Astronomy.SearchRiseSet(body, observer, -1, moment, 2);
    return [eventDay(rise), julianDay(culmination), eventDay(set)];
}

function bodyDetails(entry, distance) {
    const illumination = Astronomy.Illumination(entry.body, moment);
    const diameter = 2 * Math.asin(entry.radiusKm / (distance * kmPerAu)) * radiansToDegrees * 3600;
    const elongation = entry.body === Astronomy.Body.Moon ? Astronomy.MoonPhase(moment) : '';
    return [distance, illumination.phase_fraction, diameter, illumination.mag, elongation];
}

function row(entry, ofDate, j2000, details) {
    const h = Astronomy.Horizon(moment, observer, ofDate.ra, ofDate.dec);
    const constellation = Astronomy.Constellation(j2000.ra, j2000.dec);
    return [entry.name, ofDate.ra, ofDate.dec, j2000.ra, j2000.dec, h.altitude, h.azimuth, constellation.name,
            constellation.symbol, ...passAroundMoment(entry.body), ...nextEvents(entry.body), ...details];
}

function objectRows() {
    const rows = [];
    for (const entry of fixedObjects) {
        Astronomy.DefineStar(entry.body, entry.ra, entry.dec, entry.lightYears);
        const ofDate = fixedOfDate(entry.ra, entry.dec, moment);
        rows.push(row(entry, ofDate, { ra: entry.ra, dec: entry.dec }, ['', '', '', '', '']));
    }
    for (const entry of bodies) {
        const ofDate = Astronomy.Equator(entry.body, moment, observer, true, false);
        const j2000 = Astronomy.Equator(entry.body, moment, observer, false, false);
        rows.push(row(entry, ofDate, j2000, bodyDetails(entry, ofDate.dist)));
    }
    return rows;
}

function writeTable(name, header, rows) {
    const lines = [`# ${command} (astronomy-engine ${engineVersion})`, header.join(',')];
    for (const r of rows) {
        lines.push(r.map(String).join(','));
    }
    writeFileSync(join(here, name), lines.join('\n') + '\n');
    console.log(`wrote ${join(here, name)}: ${rows.length} rows`);
}

writeTable('objectui_ref.csv',
           ['object', 'ra_hours', 'dec_deg', 'ra_j2000_hours', 'dec_j2000_deg', 'altitude_deg', 'azimuth_deg',
            'constellation', 'constellation_abbr', 'rise_jd_ut', 'culmination_jd_ut', 'set_jd_ut', 'next_rise_jd_ut',
            'next_culmination_jd_ut', 'next_set_jd_ut', 'distance_au', 'illuminated_fraction',
            'angular_diameter_arcsec', 'magnitude', 'elongation_deg'],
           objectRows());
