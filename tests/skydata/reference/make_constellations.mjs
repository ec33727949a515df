// Writes the bright-star constellation table of the accuracy tests from the
// Bright Star Catalogue that Debian's xplanet ships, with astronomy-engine's
// constellation search as the reference.
//
// Run from this folder, with the version pinned in package.json:
//
//     cd tests/skydata/reference && npm ci && node make_constellations.mjs
//
// constellations.csv, one line per star of the catalogue, in its order:
//   hr            the Bright Star number;
//   ra, dec       J2000.0 right ascension (hours) and declination (degrees),
//                 as the catalogue gives them;
//   designation   the constellation of the star's Bayer or Flamsteed
//                 designation (IAU abbreviation), empty without one;
//   engine        astronomy-engine's Constellation for that position, Serpens
//                 written SCp (Caput) or SCd (Cauda) by the engine's own
//                 B1875.0 right ascension, below 17h or not;
//   unprecessed   1 when the 1987 table's rule applied to the J2000.0
//                 position itself, without precession to B1875.0, answers
//                 differently from the engine, else 0.

import { readFileSync, writeFileSync } from 'node:fs';
import { Constellation } from 'astronomy-engine';

const catalogue = '/usr/share/xplanet/stars/BSC';
const boundaries = new URL('../../../data/constellations/boundaries-b1875.dat', import.meta.url);
const splitHours = 17.0;

function serpensPart(symbol, hours) {
    if (symbol !== 'Ser') {
        return symbol;
    }
    return hours < splitHours ? 'SCp' : 'SCd';
}

const boxes = readFileSync(boundaries, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
        const [from, to, lower, symbol] = line.trim().split(/\s+/);
        return { from: Number(from), to: Number(to), lower: Number(lower), symbol: serpensPart(symbol, Number(from)) };
    });

function tableRule(hours, degrees) {
    for (const box of boxes) {
        if (degrees >= box.lower && hours >= box.from && hours < box.to) {
            return box.symbol;
        }
    }
    throw new Error(`no box holds ${hours} h, ${degrees} deg`);
}

const lines = ['hr,ra,dec,designation,engine,unprecessed'];
for (const line of readFileSync(catalogue, 'latin1').split('\n')) {
    const match = line.match(/^\s*([-+]?\d+\.\d+)\s+(\d+\.\d+)\s+([-+]?\d+\.\d+)\s+"([^"]*)"\s+(\d+)/);
    if (!match) {
        continue;
    }
    const [, dec, ra, , name, hr] = match;
    const designation = name.trim().length >= 3 && /[A-Za-z]{3}$/.test(name.trim()) ? name.trim().slice(-3) : '';
    const found = Constellation(Number(ra), Number(dec));
    const engine = serpensPart(found.symbol, found.ra1875);
    const unprecessed = tableRule(Number(ra), Number(dec)) !== engine ? 1 : 0;
    lines.push(`${hr},${ra},${dec},${designation},${engine},${unprecessed}`);
}
writeFileSync(new URL('constellations.csv', import.meta.url), lines.join('\n') + '\n');
console.log(`${lines.length - 1} stars written`);
