// Writes the solar-system reference tables that come from astronomy-engine.
//
// Run from this folder, with the version pinned in package.json:
//
//     cd tests/astro/reference && npm ci && node make_solar.mjs
//
// Tables:
//   solar_engine.csv  geocentric astrometric vectors (GeoVector without
//                     aberration: light time, no nutation) of the Sun,
//                     Mercury to Neptune, the Moon and Pluto at
//                     terrestrial-time instants, in au on the mean equator
//                     of J2000.0 as the engine gives them. The test turns
//                     its own vectors to J2000.0 with the clock's precession
//                     before comparing; the table stays in the engine's
//                     frame.
//   stars.csv         the fixed stars of the tables below: right ascension
//                     and declination of J2000.0 in degrees.
//   topocentric.csv   altitude and azimuth (degrees, azimuth from north
//                     through east) of the Sun, the Moon, Mars, Jupiter and
//                     Sirius for three places at Universal-Time instants:
//                     Horizon of the position of date seen from the place,
//                     no refraction, no aberration.
//   rise_set.csv      for the same bodies and places, on four dates: the
//                     culmination, the greatest geometric altitude found by
//                     a golden-section search around the first meridian
//                     transit after local mean midnight; the rise of the
//                     centre through -0.5667 degrees (SearchAltitude) in the
//                     day before it and the set in the day after it. Times
//                     are Julian days of Universal Time; "none" where the
//                     search finds no crossing within a day.
//   ../../solarsystem/reference/boston_bodies.csv
//                     the Sun, the Moon, Mercury to Neptune and Pluto seen
//                     from Boston (42.3601 N, 71.0589 W, sea level) at the
//                     two sky scenes of the planet tests (scene-a
//                     2022-06-24 08:30 UT, scene-c 16:00 UT the same day) and
//                     at 12 dates from 2020 to 2030 (date-1 to date-12):
//                     altitude and azimuth as in topocentric.csv, the visual
//                     magnitude and phase angle (degrees) of Illumination,
//                     which is geocentric.
//
// Each CSV starts with a comment line giving the command and the package
// version. The tests read the committed CSVs and never run this script.

import { writeFileSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';
import { goldenSectionMaximum } from '../../support/reference/golden_section.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const command = 'cd tests/astro/reference && node make_solar.mjs';
const engineVersion = JSON.parse(readFileSync(join(here, 'node_modules/astronomy-engine/package.json'), 'utf8')).version;
const J2000 = 2451545.0;
const datesPerSpan = 13;

function julianDayOfYear(year) {
    const date = new Date(0);
    date.setUTCFullYear(year, 0, 1);
    date.setUTCHours(0, 0, 0, 0);
    return date.getTime() / 86400000 + 2440587.5;
}

// Instants spread over the span at odd fractions of a day.
function spanInstants(firstYear, lastYear) {
    const start = julianDayOfYear(firstYear);
    const end = julianDayOfYear(lastYear);
    const step = (end - start) / datesPerSpan;
    return Array.from({ length: datesPerSpan }, (_, k) => start + (k + 0.37) * step + 0.113 * k);
}

function writeTable(name, header, rows, folder = here) {
    const lines = [`# ${command} (astronomy-engine ${engineVersion})`, header.join(',')];
    for (const row of rows) {
        lines.push(row.map(String).join(','));
    }
    writeFileSync(join(folder, name), lines.join('\n') + '\n');
    console.log(`wrote ${join(folder, name)}: ${rows.length} rows`);
}

function positionsTable() {
    const planets = ['Sun', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Moon'];
    const spans = [
        { span: 'modern', bodies: planets, instants: spanInstants(1900, 2100) },
        { span: 'modern', bodies: ['Pluto'], instants: spanInstants(1885, 2099) },
        { span: 'before', bodies: ['Pluto'], instants: spanInstants(1000, 1884) },
        { span: 'after', bodies: ['Pluto'], instants: spanInstants(2100, 3000) },
    ];
    const rows = [];
    for (const { span, bodies, instants } of spans) {
        for (const jdTT of instants) {
            const time = Astronomy.AstroTime.FromTerrestrialTime(jdTT - J2000);
            for (const body of bodies) {
                const v = Astronomy.GeoVector(Astronomy.Body[body], time, false);
                rows.push([body, span, jdTT, v.x, v.y, v.z]);
            }
        }
    }
    writeTable('solar_engine.csv', ['body', 'span', 'jd_tt', 'x', 'y', 'z'], rows);
}

const places = [
    { name: 'Boston', latitude: 42.36, longitude: -71.06 },
    { name: 'Sydney', latitude: -33.87, longitude: 151.21 },
    { name: 'Quito', latitude: -0.18, longitude: -78.47 },
];
// Sirius, Hipparcos position of J2000.0.
const stars = [{ name: 'Sirius', ra: 101.28715533, dec: -16.71611586, lightYears: 8.6 }];
const skyBodies = ['Sun', 'Moon', 'Mars', 'Jupiter', 'Sirius'];
const eventDates = [[2024, 3, 20], [2026, 6, 21], [2028, 9, 22], [2030, 12, 21]];

function engineBody(name) {
    return name === 'Sirius' ? Astronomy.Body.Star1 : Astronomy.Body[name];
}

function horizontal(name, time, observer) {
    const equator = Astronomy.Equator(engineBody(name), time, observer, true, false);
    return Astronomy.Horizon(time, observer, equator.ra, equator.dec);
}

function julianDay(time) {
    return time.ut + J2000;
}

function dateJulianDay([year, month, day]) {
    return Date.UTC(year, month - 1, day) / 86400000 + 2440587.5;
}

function starsTable() {
    writeTable('stars.csv', ['name', 'ra_deg', 'dec_deg'], stars.map((s) => [s.name, s.ra, s.dec]));
}

function topocentricTable() {
    const rows = [];
    for (const place of places) {
        const observer = new Astronomy.Observer(place.latitude, place.longitude, 0);
        for (const date of eventDates) {
            for (const hours of [1.5, 7.25, 13.75, 19.5]) {
                const jd = dateJulianDay(date) + hours / 24;
                const time = Astronomy.MakeTime(jd - J2000);
                for (const body of skyBodies) {
                    const h = horizontal(body, time, observer);
                    rows.push([place.name, place.latitude, place.longitude, body, jd, h.altitude, h.azimuth]);
                }
            }
        }
    }
    writeTable('topocentric.csv', ['place', 'latitude', 'longitude', 'body', 'jd_ut', 'altitude', 'azimuth'], rows);
}

function riseSetTable() {
    const limit = -0.5667;
    const rows = [];
    const eventText = (time) => (time === null ? 'none' : julianDay(time));
    for (const place of places) {
        const observer = new Astronomy.Observer(place.latitude, place.longitude, 0);
        for (const date of eventDates) {
            const start = dateJulianDay(date) - place.longitude / 360;
            const startTime = Astronomy.MakeTime(start - J2000);
            for (const body of skyBodies) {
                const transit = julianDay(Astronomy.SearchHourAngle(engineBody(body), observer, 0, startTime, +1).time);
                const altitudeAt = (jd) => horizontal(body, Astronomy.MakeTime(jd - J2000), observer).altitude;
                const culmination = goldenSectionMaximum(altitudeAt, transit - 0.1, transit + 0.1);
                const culminationTime = Astronomy.MakeTime(culmination - J2000);
                const rise = Astronomy.SearchAltitude(engineBody(body), observer, +1, culminationTime, -1, limit);
                const set = Astronomy.SearchAltitude(engineBody(body), observer, -1, culminationTime, 1, limit);
                rows.push([place.name, place.latitude, place.longitude, body, eventText(rise), culmination,
                           eventText(set)]);
            }
        }
    }
    writeTable('rise_set.csv',
               ['place', 'latitude', 'longitude', 'body', 'rise_jd_ut', 'culmination_jd_ut', 'set_jd_ut'],
               rows);
}

const boston = { latitude: 42.3601, longitude: -71.0589 };
const skyScenes = [
    { label: 'scene-a', date: [2022, 6, 24], hours: 8.5 },
    { label: 'scene-c', date: [2022, 6, 24], hours: 16.0 },
];
const bodiesTableBodies = ['Sun', 'Moon', 'Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune',
                           'Pluto'];
const magnitudeDates = 12;

// The magnitude dates: spread over 2020 to 2030 at odd hours, so that the
// planets' phases and distances vary.
function magnitudeInstants() {
    const start = julianDayOfYear(2020);
    const step = (julianDayOfYear(2031) - start) / magnitudeDates;
    return Array.from({ length: magnitudeDates }, (_, k) => ({
        label: `date-${k + 1}`,
        jd: Math.floor(start + (k + 0.5) * step) + 0.5 + ((5 * k + 3) % 24) / 24,
    }));
}

function bostonBodiesTable() {
    const observer = new Astronomy.Observer(boston.latitude, boston.longitude, 0);
    const instants = skyScenes.map((scene) => ({ label: scene.label, jd: dateJulianDay(scene.date) + scene.hours / 24 }))
                         .concat(magnitudeInstants());
    const rows = [];
    for (const { label, jd } of instants) {
        const time = Astronomy.MakeTime(jd - J2000);
        for (const body of bodiesTableBodies) {
            const h = horizontal(body, time, observer);
            const light = Astronomy.Illumination(Astronomy.Body[body], time);
            rows.push([label, boston.latitude, boston.longitude, body, jd, h.altitude, h.azimuth, light.mag,
                       light.phase_angle]);
        }
    }
    writeTable('boston_bodies.csv',
               ['case', 'latitude', 'longitude', 'body', 'jd_ut', 'altitude', 'azimuth', 'magnitude', 'phase_angle'],
               rows, join(here, '../../solarsystem/reference'));
}

for (const star of stars) {
    Astronomy.DefineStar(Astronomy.Body.Star1, star.ra / 15, star.dec, star.lightYears);
}
positionsTable();
starsTable();
topocentricTable();
riseSetTable();
bostonBodiesTable();
