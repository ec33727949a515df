/*
 * Builds a small, predictable set of constellation tables and writes it as a resource file.
 * ConstellationFixtureTables first gives every cell a default candidate, then gives the plain
 * constellations one cell each, and last lays out the seven special ones by hand, overwriting
 * cells where needed. Shapes are stated in B1875.0 degrees; SetBox and SetCap keep boundaries in
 * that frame and turn labels and figures into J2000.0.
 */
#include "tools/datawriter/constellation_fixture.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "astro/core/constants.h"
#include "platform/resource_image.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace datawriter {
namespace {

constexpr std::uint8_t kFixtureAndromeda = 0;
constexpr std::uint8_t kFixtureCetus = 20;
constexpr std::uint8_t kFixtureEridanus = 35;
constexpr std::uint8_t kFixtureOctans = 57;
constexpr std::uint8_t kFixtureOrion = 59;
constexpr std::uint8_t kFixtureTaurus = 78;
constexpr std::uint8_t kFixtureUrsaMinor = 84;
// Taurus (78) is both in this list and special, so the flags are set in a loop of their own, which
// the skipping of special numbers does not reach.
constexpr std::uint8_t kFixtureZodiac[] = {3, 6, 11, 15, 37, 45, 48, 65, 71, 72, 78, 86};

// A box in B1875.0 degrees.
struct FixtureBox {
    // West may be negative for a box across right ascension 0: the label is the plain mean of west
    // and east, and -2.5 with 2.5 gives 0 where 357.5 with 2.5 would give 180.
    double west, east, south, north;
};

FixedDirection FixtureB1875Direction(double rightAscension, double declination)
{
    return FixedUnitDirection(rightAscension * kRadiansPerDegree, declination * kRadiansPerDegree);
}

// Builds the B1875.0 unit vector, rotates it and goes back to angles, because FixedUnitDirection
// takes right ascension and declination in radians.
FixedDirection FixtureJ2000Direction(double rightAscension, double declination)
{
    const double cosDeclination = std::cos(declination * kRadiansPerDegree);
    const std::array<double, 3> j2000 =
        B1875ToJ2000({cosDeclination * std::cos(rightAscension * kRadiansPerDegree),
                      cosDeclination * std::sin(rightAscension * kRadiansPerDegree), std::sin(declination * kRadiansPerDegree)});
    return FixedUnitDirection(std::atan2(j2000[1], j2000[0]), std::asin(j2000[2]));
}

// Rows count down from the north pole: column 10, row 22 gives 60 to 66 degrees and declinations
// -2 to 2.
FixtureBox CellBox(std::int32_t column, std::int32_t row)
{
    return {6.0 * column, 6.0 * column + 6.0, 86.0 - 4.0 * row, 90.0 - 4.0 * row};
}

void SetBox(ConstellationTables::Constellation& constellation, const FixtureBox& box)
{
    // South-west, south-east, north-east, north-west: the order makes the ring counter-clockwise.
    constellation.boundary = {FixtureB1875Direction(box.west, box.south), FixtureB1875Direction(box.east, box.south),
                              FixtureB1875Direction(box.east, box.north), FixtureB1875Direction(box.west, box.north)};
    // The centre is taken in B1875.0, where the box is aligned with the axes, and only then
    // rotated.
    constellation.label = FixtureJ2000Direction((box.west + box.east) / 2.0, (box.south + box.north) / 2.0);
    const FixedDirection southWest = FixtureJ2000Direction(box.west, box.south);
    const FixedDirection northEast = FixtureJ2000Direction(box.east, box.north);
    constellation.tavSticks = {southWest, northEast};
    // Ends are read in pairs, so these four points are two separate diagonals and not a path.
    constellation.astroSticks = {southWest, northEast, FixtureJ2000Direction(box.east, box.south),
                                 FixtureJ2000Direction(box.west, box.north)};
}

// Appends to the boundary, so the constellation must not have one yet. The figure joins right
// ascensions 0 and 180 at the label's declination, so it crosses the pole: at 86 degrees it spans
// 8 degrees.
void SetCap(ConstellationTables::Constellation& constellation, double edge, double labelDeclination)
{
    for (const double rightAscension : {0.0, 90.0, 180.0, 270.0}) {
        constellation.boundary.push_back(FixtureB1875Direction(rightAscension, edge));
    }
    constellation.label = FixtureJ2000Direction(0.0, labelDeclination);
    constellation.tavSticks = {FixtureJ2000Direction(0.0, labelDeclination),
                               FixtureJ2000Direction(180.0, labelDeclination)};
    constellation.astroSticks = constellation.tavSticks;
}

bool IsSpecial(std::size_t number)
{
    for (const std::uint8_t special : {kFixtureAndromeda, kFixtureCetus, kFixtureEridanus, kFixtureOctans,
                                       kFixtureOrion, kFixtureTaurus, kFixtureUrsaMinor}) {
        if (number == special) {
            return true;
        }
    }
    return false;
}

} // namespace

ConstellationTables ConstellationFixtureTables()
{
    ConstellationTables tables;
    // No cell may stay empty, since the resource writer refuses a cell without candidates.
    for (std::vector<std::uint8_t>& candidates : tables.cellCandidates) {
        candidates = {kFixtureAndromeda};
    }
    for (std::size_t number = 0; number < kConstellationCount; ++number) {
        ConstellationTables::Constellation& constellation = tables.constellations[number];
        constellation.name = "Area " + std::to_string(number);
        constellation.meaning = "Fixture area " + std::to_string(number);
        if (IsSpecial(number)) {
            continue;
        }
        // Number 5 gets column 5, row 10 (30 to 36 degrees, 46 to 50 north); number 61 gets column
        // 1, row 12 (6 to 12 degrees, 38 to 42 north). The change of row keeps numbers from 60 on
        // off the cells of the first sixty.
        const auto column = static_cast<std::int32_t>(number % 60);
        const std::int32_t row = number < 60 ? 10 : 12;
        SetBox(constellation, CellBox(column, row));
        tables.cellCandidates[ConstellationCellIndex(column, row)] = {static_cast<std::uint8_t>(number)};
    }
    for (const std::uint8_t number : kFixtureZodiac) {
        tables.constellations[number].zodiac = true;
    }

    // The box touches columns 59 and 0 of row 10. Numbers 59 and 0 are both special and were
    // skipped above, so these two cells still hold the default, Andromeda.
    SetBox(tables.constellations[kFixtureAndromeda], {-2.5, 2.5, 46.0, 50.0});

    SetCap(tables.constellations[kFixtureUrsaMinor], 82.0, 86.0);
    SetCap(tables.constellations[kFixtureOctans], -86.0, -88.0);
    // Caps reach every right ascension, so whole rows are replaced: rows 0 and 1 cover 90 down to
    // 82 degrees, the last row -86 to -90.
    for (std::int32_t column = 0; column < kConstellationCellColumns; ++column) {
        tables.cellCandidates[ConstellationCellIndex(column, 0)] = {kFixtureUrsaMinor};
        tables.cellCandidates[ConstellationCellIndex(column, 1)] = {kFixtureUrsaMinor};
        tables.cellCandidates[ConstellationCellIndex(column, kConstellationCellRows - 1)] = {kFixtureOctans};
    }

    const FixtureBox cell = CellBox(kFixtureFourCandidateColumn, kFixtureFourCandidateRow);
    // Right ascension 63, the midpoint of 60 and 66; the equator halves the cell the other way.
    const double middle = (cell.west + cell.east) / 2.0;
    SetBox(tables.constellations[kFixtureTaurus], {cell.west, middle, 0.0, cell.north});
    SetBox(tables.constellations[kFixtureOrion], {middle, cell.east, 0.0, cell.north});
    SetBox(tables.constellations[kFixtureEridanus], {cell.west, middle, cell.south, 0.0});
    SetBox(tables.constellations[kFixtureCetus], {middle, cell.east, cell.south, 0.0});
    // Uses all four candidate slots, the most a cell entry holds, and their order is kept in the
    // resource.
    tables.cellCandidates[ConstellationCellIndex(kFixtureFourCandidateColumn, kFixtureFourCandidateRow)] = {
        kFixtureTaurus, kFixtureOrion, kFixtureEridanus, kFixtureCetus};
    return tables;
}

void WriteConstellationFixture(const std::filesystem::path& path)
{
    // Tables that break a layout rule throw while the entries are built, before anything is
    // written; a failed write comes back as a nonzero code and is turned into an exception here.
    const platform::ErrorCode error =
        platform::WriteResourceFile(path, ConstellationResourceEntries(ConstellationFixtureTables()));
    if (error != 0) {
        throw std::runtime_error(path.string() + ": cannot write the constellation fixture (error " +
                                 std::to_string(error) + ")");
    }
}

} // namespace datawriter
