#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/databuild/constellation_sources.h"

// The constellation areas cut exactly from the 1987 boundary table. The
// B1875.0 sphere is cut along every right ascension and declination of the
// table and every line of the 60 x 45 cell grid; each elementary cell
// belongs to the constellation that the table's rule (the first box, scanning
// down, with dec >= lower and right ascension in [from, to)) finds at its
// centre, which is the rule's answer at every point of the cell.
class ConstellationRegions {
public:
    explicit ConstellationRegions(std::vector<BoundaryBox> boxes);

    // The table's rule at a B1875.0 point (right ascension in 1/10,000 hours
    // in [0, 240,000), declination in 1/10,000 degrees).
    std::size_t ConstellationAt(double raUnits, double decUnits) const;

    // A corner of a ring, in the same units.
    struct Corner {
        double ra = 0;
        double dec = 0;
    };
    // The constellation's boundary as one closed ring of corners on the
    // right-ascension-periodic cylinder, running with the area on its left
    // on a chart of right ascension growing to the right, except that a
    // ring around the south pole is turned to run eastward like the one
    // around the north pole. Parallel edges of 180 degrees or more are cut
    // into equal pieces of less. Throws unless the area traces to exactly
    // one ring.
    std::vector<Corner> Ring(std::size_t constellation) const;

    // The constellations with any part in the cell of the 60 x 45 grid (column
    // c from right ascension 6c degrees east, row r from the north pole 4r
    // degrees south), in the order in which they first occur in the table.
    std::vector<std::uint8_t> CellCandidates(std::int32_t column, std::int32_t row) const;

    // The point of a 0.2 degree grid inside the constellation farthest from
    // its boundary, in B1875.0 degrees (right ascension, declination).
    std::array<double, 2> PointFarthestFromBoundary(std::size_t constellation) const;

private:
    std::size_t Owner(std::size_t raIndex, std::size_t decIndex) const;

    std::vector<BoundaryBox> boxes_;
    std::vector<std::int32_t> raCuts_;    // 0 ... 240,000
    std::vector<std::int32_t> decCuts_;   // -900,000 ... 900,000
    std::vector<std::uint8_t> owners_;    // raIndex x rows + decIndex
    std::array<std::size_t, datawriter::kConstellationCount> firstBox_{};
};
