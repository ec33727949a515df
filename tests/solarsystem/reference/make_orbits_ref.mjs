// Writes the reference table of the trail, eclipse and horizon tests from
// astronomy-engine.
//
// Run from this folder, with the version pinned in package.json:
//
//     cd tests/solarsystem/reference && npm ci && node make_orbits_ref.mjs
//
// orbits_ref.csv has one row per value: case, quantity, jd_ut, utc (the same
// instant as an ISO date, to the second) and up to two numbers (v1, v2).
// Angles are degrees. Quantities:
//   stationary_ra      Mars turns in right ascension (geocentric apparent
//                      place on the true equator of date, which is where
//                      the planets layer's celestial trail samples it): the
//                      instant where the right ascension's rate changes sign,
//                      rounded to the hour; v1 the right ascension in hours,
//                      v2 +1 where it stops rising (retrograde motion
//                      begins), -1 where it stops falling.
//   partial_begin, total_begin, peak, total_end, partial_end
//                      the local circumstances of the total solar eclipse
//                      of 2024-04-08 at Dallas (32.7767 N, 96.797 W, sea
//                      level): v1 the Sun's altitude at that instant.
//   sun_altitude       the Sun seen from Boston (42.3601 N, 71.0589 W, 3 m)
//                      at the horizon scenes' instants: v1 the geometric
//                      altitude of its centre (no refraction), v2 its
//                      azimuth from north through east.
//
// The file starts with a comment line giving the command and the package
// version. The tests read the committed CSV and never run this script.

import { writeFileSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';

const here = dirname(fileURLToPath(import.meta.url));
const command = 'cd tests/solarsystem/reference && node make_orbits_ref.mjs';
const engineVersion = JSON.parse(readFileSync(join(here, 'node_modules/astronomy-engine/package.json'), 'utf8')).version;
const J2000 = 2451545.0;
const hour = 1 / 24;

function julianDay(year, month, day, hours = 0) {
    return Date.UTC(year, month - 1, day) / 86400000 + 2440587.5 + hours / 24;
}

function timeAt(jdUt) {
    return Astronomy.MakeTime(jdUt - J2000);
}

function isoText(jdUt) {
    return new Date(Math.round((jdUt - 2440587.5) * 86400) * 1000).toISOString().replace('.000Z', 'Z');
}

// Mars's geocentric apparent right ascension of date in hours.
function marsRightAscension(jdUt) {
    const vector = Astronomy.GeoVector(Astronomy.Body.Mars, timeAt(jdUt), true);
    const ofDate = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(vector.t), vector);
    return Astronomy.EquatorFromVector(ofDate).ra;
}

// The rate of the right ascension, hours per day, by a central difference
// that unwraps the 24-hour turn.
function rightAscensionRate(jdUt) {
    const step = 0.5 * hour;
    let change = marsRightAscension(jdUt + step) - marsRightAscension(jdUt - step);
    if (change > 12) {
        change -= 24;
    } else if (change < -12) {
        change += 24;
    }
    return change / (2 * step);
}

// Every sign change of the rate between the two days, found on a six-hour
// grid and narrowed by bisection to a second.
function stationaryRows(first, last) {
    const rows = [];
    const grid = 6 * hour;
    for (let jd = first; jd < last; jd += grid) {
        let low = jd;
        let high = jd + grid;
        const lowRate = rightAscensionRate(low);
        if (Math.sign(lowRate) === Math.sign(rightAscensionRate(high))) {
            continue;
        }
        while (high - low > 1 / 86400) {
            const middle = 0.5 * (low + high);
            if (Math.sign(rightAscensionRate(middle)) === Math.sign(lowRate)) {
                low = middle;
            } else {
                high = middle;
            }
        }
        const atHour = Math.round((0.5 * (low + high) - 0.5) * 24) / 24 + 0.5;
        rows.push(['mars-2025', 'stationary_ra', atHour, isoText(atHour), marsRightAscension(atHour),
                   lowRate > 0 ? 1 : -1]);
    }
    return rows;
}

function eclipseRows() {
    const dallas = new Astronomy.Observer(32.7767, -96.797, 0);
    const eclipse = Astronomy.SearchLocalSolarEclipse(timeAt(julianDay(2024, 4, 1)), dallas);
    if (eclipse.kind !== Astronomy.EclipseKind.Total) {
        throw new Error(`expected a total eclipse at Dallas, found ${eclipse.kind}`);
    }
    const events = ['partial_begin', 'total_begin', 'peak', 'total_end', 'partial_end'];
    return events.map((name) => {
        const jd = eclipse[name].time.ut + J2000;
        return ['dallas-2024', name, jd, isoText(jd), eclipse[name].altitude, ''];
    });
}

function sunAltitudeRows() {
    const boston = new Astronomy.Observer(42.3601, -71.0589, 3);
    const instants = [
        ['boston-morning', julianDay(2024, 3, 15, 15)],
        ['boston-afternoon', julianDay(2024, 3, 15, 19)],
        ['boston-night', julianDay(2024, 3, 15, 3)],
    ];
    return instants.map(([label, jd]) => {
        const time = timeAt(jd);
        const sun = Astronomy.Equator(Astronomy.Body.Sun, time, boston, true, true);
        const place = Astronomy.Horizon(time, boston, sun.ra, sun.dec, '');
        return [label, 'sun_altitude', jd, isoText(jd), place.altitude, place.azimuth];
    });
}

const rows = [
    ...stationaryRows(julianDay(2024, 10, 1), julianDay(2025, 4, 30)),
    ...eclipseRows(),
    ...sunAltitudeRows(),
];
const lines = [`# ${command} (astronomy-engine ${engineVersion})`, 'case,quantity,jd_ut,utc,v1,v2'];
for (const row of rows) {
    lines.push(row.map(String).join(','));
}
writeFileSync(join(here, 'orbits_ref.csv'), lines.join('\n') + '\n');
console.log(`wrote ${join(here, 'orbits_ref.csv')}: ${rows.length} rows`);
