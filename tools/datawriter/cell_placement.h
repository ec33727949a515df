#pragma once

#include <cstdint>
#include <vector>

namespace datawriter {

// Which cell of a catalogue grid a direction falls in, worked out from the
// grid's definition: the direction is taken in 1.31 fixed point, its column
// from its right ascension, its row by searching the sines of the node rows'
// latitudes, and the polar cap rows hold their one cell at column 0.

// The 1.31 fixed-point value of 1.0, as stored directions and angles use it.
inline constexpr double kFixedUnit = 2147483647.0;

// A value of -1 to 1 as a 1.31 fixed-point number, truncated toward zero,
// as directions are stored.
std::int32_t TruncatedFixed(double value);

struct CellPosition {
    std::int32_t column = 0;
    std::int32_t row = 0;

    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

class CellPlacement {
public:
    CellPlacement(std::int32_t rows, std::int32_t columns);

    // A unit direction (x towards right ascension 0, z towards the north
    // celestial pole).
    CellPosition CellOfDirection(double x, double y, double z) const;
    // The same direction already in 1.31 fixed point.
    CellPosition CellOfFixedDirection(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // Right ascension and declination in radians.
    CellPosition CellOfPosition(double rightAscension, double declination) const;

private:
    std::int32_t rows_;
    std::int32_t columns_;
    // sin(latitude) of node rows 0 to R, north to south, in 1.31.
    std::vector<std::int32_t> latitudeSines_;
};

} // namespace datawriter
