// Writes the reference table of the body-drawing tests (discs, rings,
// orientation and the moons of Jupiter) from astronomy-engine.
//
// Run from this folder, with the version pinned in package.json:
//
//     cd tests/solarsystem/reference && npm ci && node make_bodies_ref.mjs
//
// bodies_ref.csv has one row per value: case, body, jd_ut, jd_tt, quantity
// and up to three numbers (v1, v2, v3). Angles are degrees. Quantities:
//   ring_tilt          Saturn's ring tilt B seen from the Earth's centre
//                      (Illumination's ring_tilt, in the engine's sign:
//                      negative while the north face is seen, as the
//                      positive sub-Earth latitude of pole_pa shows).
//   pole_pa            the position angle of the body's north pole
//                      (RotationAxis) on the geocentric sky, from the north
//                      through the east: v1 on the true equator of date, v2
//                      on the mean equator of J2000.0; v3 is the latitude
//                      of the sub-Earth point on the body's equator
//                      (positive when the north pole is tilted towards
//                      the Earth).
//   libration          the Moon's geocentric optical libration (Libration):
//                      v1 in longitude, v2 in latitude.
//   subsolar           the point where the Sun is overhead: v1 east
//                      longitude in (-180, 180], v2 latitude (the Sun's
//                      apparent place of date and the apparent sidereal
//                      time).
//   jovicentric        a moon of Jupiter relative to Jupiter (JupiterMoons):
//                      v1, v2, v3 in au on the mean equator of J2000.0,
//                      geometric at jd_tt (no light time).
//
// The file starts with a comment line giving the command and the package
// version. The tests read the committed CSV and never run this script.

import { writeFileSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';

const here = dirname(fileURLToPath(import.meta.url));
const command = 'cd tests/solarsystem/reference && node make_bodies_ref.mjs';
const engineVersion = JSON.parse(readFileSync(join(here, 'node_modules/astronomy-engine/package.json'), 'utf8')).version;
const J2000 = 2451545.0;
const radiansToDegrees = 180 / Math.PI;

function julianDay(year, month, day, hours = 0) {
    return Date.UTC(year, month - 1, day) / 86400000 + 2440587.5 + hours / 24;
}

function timeAt(jdUt) {
    return Astronomy.MakeTime(jdUt - J2000);
}

// The render dates of the disc and ring tests.
const poleCases = [
    { label: 'saturn-2017', body: 'Saturn', jd: julianDay(2017, 6, 15) },
    { label: 'saturn-2018', body: 'Saturn', jd: julianDay(2018, 9, 20) },
    { label: 'saturn-2025', body: 'Saturn', jd: julianDay(2025, 3, 23) },
    { label: 'jupiter-2023', body: 'Jupiter', jd: julianDay(2023, 11, 3) },
    { label: 'moon-2024', body: 'Moon', jd: julianDay(2024, 3, 25, 7) },
];
const subsolarCase = { label: 'subsolar-2024', jd: julianDay(2024, 3, 20, 12) };

// Twelve dates spread over 2020 to 2030 at odd hours, as the planet tables'
// date-1 to date-12.
const moonDates = 12;
function moonInstants() {
    const start = julianDay(2020, 1, 1);
    const step = (julianDay(2031, 1, 1) - start) / moonDates;
    return Array.from({ length: moonDates }, (_, k) => ({
        label: `date-${k + 1}`,
        jd: Math.floor(start + (k + 0.5) * step) + 0.5 + ((5 * k + 3) % 24) / 24,
    }));
}

function unitVector(ra, dec) {
    const a = ra / radiansToDegrees;
    const d = dec / radiansToDegrees;
    return [Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)];
}

function toSpherical([x, y, z]) {
    const ra = Math.atan2(y, x) * radiansToDegrees;
    return { ra: ra < 0 ? ra + 360 : ra, dec: Math.atan2(z, Math.hypot(x, y)) * radiansToDegrees };
}

// The position angle of the direction `pole` at the place `centre`, both unit
// vectors of one equatorial frame, from the north through the east.
function positionAngle(centre, pole) {
    const c = toSpherical(centre);
    const p = toSpherical(pole);
    const dra = (p.ra - c.ra) / radiansToDegrees;
    const cd = c.dec / radiansToDegrees;
    const pd = p.dec / radiansToDegrees;
    const angle = Math.atan2(Math.cos(pd) * Math.sin(dra),
                             Math.sin(pd) * Math.cos(cd) - Math.cos(pd) * Math.sin(cd) * Math.cos(dra));
    const degrees = angle * radiansToDegrees;
    return degrees < 0 ? degrees + 360 : degrees;
}

function normalised(v) {
    const length = Math.hypot(v[0], v[1], v[2]);
    return v.map((c) => c / length);
}

function rotated(rotation, v) {
    const r = Astronomy.RotateVector(rotation, new Astronomy.Vector(v[0], v[1], v[2], new Astronomy.AstroTime(0)));
    return [r.x, r.y, r.z];
}

// The latitude on the body's equator of the point facing the observer, who
// looks along `centre`.
function subObserverLatitude(centre, pole) {
    const dot = centre[0] * pole[0] + centre[1] * pole[1] + centre[2] * pole[2];
    return Math.asin(-dot) * radiansToDegrees;
}

function poleRows() {
    const rows = [];
    for (const { label, body, jd } of poleCases) {
        const time = timeAt(jd);
        const axis = Astronomy.RotationAxis(Astronomy.Body[body], time);
        const geo = Astronomy.GeoVector(Astronomy.Body[body], time, true);
        const centreJ2000 = normalised([geo.x, geo.y, geo.z]);
        const poleJ2000 = unitVector(axis.ra * 15, axis.dec);
        const toDate = Astronomy.Rotation_EQJ_EQD(time);
        const centreDate = rotated(toDate, centreJ2000);
        const poleDate = rotated(toDate, poleJ2000);
        rows.push([label, body, jd, time.tt + J2000, 'pole_pa', positionAngle(centreDate, poleDate),
                   positionAngle(centreJ2000, poleJ2000), subObserverLatitude(centreJ2000, poleJ2000)]);
        if (body === 'Saturn') {
            const light = Astronomy.Illumination(Astronomy.Body.Saturn, time);
            rows.push([label, body, jd, time.tt + J2000, 'ring_tilt', light.ring_tilt, '', '']);
        }
        if (body === 'Moon') {
            const libration = Astronomy.Libration(time);
            rows.push([label, body, jd, time.tt + J2000, 'libration', libration.elon, libration.elat, '']);
        }
    }
    return rows;
}

function subsolarRow() {
    const { label, jd } = subsolarCase;
    const time = timeAt(jd);
    const sun = Astronomy.Equator(Astronomy.Body.Sun, time, new Astronomy.Observer(0, 0, 0), true, true);
    let longitude = (sun.ra - Astronomy.SiderealTime(time)) * 15;
    longitude = ((longitude % 360) + 540) % 360 - 180;
    if (longitude === -180) {
        longitude = 180;
    }
    return [label, 'Earth', jd, time.tt + J2000, 'subsolar', longitude, sun.dec, ''];
}

function jovicentricRows() {
    const rows = [];
    const names = [['Io', 'io'], ['Europa', 'europa'], ['Ganymede', 'ganymede'], ['Callisto', 'callisto']];
    for (const { label, jd } of moonInstants()) {
        const time = timeAt(jd);
        const moons = Astronomy.JupiterMoons(time);
        for (const [name, field] of names) {
            const state = moons[field];
            rows.push([label, name, jd, time.tt + J2000, 'jovicentric', state.x, state.y, state.z]);
        }
    }
    return rows;
}

const rows = [...poleRows(), subsolarRow(), ...jovicentricRows()];
const lines = [`# ${command} (astronomy-engine ${engineVersion})`, 'case,body,jd_ut,jd_tt,quantity,v1,v2,v3'];
for (const row of rows) {
    lines.push(row.map(String).join(','));
}
writeFileSync(join(here, 'bodies_ref.csv'), lines.join('\n') + '\n');
console.log(`wrote ${join(here, 'bodies_ref.csv')}: ${rows.length} rows`);
