#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/datawriter/constellation_resources.h"

namespace datawriter {

// A small set of the constellation resources for tests, laid out on the
// cell grid of the cell index (B1875.0; column c spans right ascension 6c
// to 6c + 6 degrees, row r declination 90 - 4r down to 86 - 4r):
// - constellation n, other than the six below, is the box of its cell:
//   column n mod 60, row 10 for n below 60 and row 12 above; that cell
//   lists it alone; Andromeda (0) instead spans 23h50m to 0h10m (357.5 to
//   2.5 degrees) at declinations 46 to 50, and both cells it touches list
//   it alone;
// - Ursa Minor (84) is the cap north of declination 82 (rows 0 and 1) and
//   Octans (57) the cap south of -86 (row 44), each a ring of four vertices
//   at right ascensions 0, 90, 180 and 270 degrees running eastward, listed
//   alone by every cell of those rows;
// - the cell of column 10, row 22 is cut at right ascension 63 degrees and
//   the equator into four boxes: Taurus (78) west and north, Orion (59)
//   east and north, Eridanus (35) west and south, Cetus (20) east and
//   south, listed in that order;
// - every other cell lists Andromeda alone, although she does not lie
//   there.
// Boundary rings run counter-clockwise on a chart with right ascension
// growing to the right and declination upward (east along their southern
// edges). Label directions are the boxes' centres (Ursa Minor at 86 and
// Octans at -88 degrees, right ascension 0) turned into J2000.0. The "Tav
// Sticks" figure of each constellation is one segment from its box's
// south-west corner to its north-east corner, the "Astro Sticks" figure
// both diagonals, all in J2000.0. Constellation n is named "Area n", its
// meaning "Fixture area n"; the twelve zodiac constellations are flagged.
inline constexpr std::int32_t kFixtureFourCandidateColumn = 10;
inline constexpr std::int32_t kFixtureFourCandidateRow = 22;

ConstellationTables ConstellationFixtureTables();

// Writes the fixture's five 'CoD2' resources as a resource file at path.
void WriteConstellationFixture(const std::filesystem::path& path);

} // namespace datawriter
