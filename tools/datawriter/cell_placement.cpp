/*
 * Finds the grid cell of a direction. Every form of input is reduced to fixed point and ends in
 * CellOfFixedDirection, so a position and its stored direction are placed by the same integers.
 */
#include "tools/datawriter/cell_placement.h"

#include <cmath>
#include <numbers>

namespace datawriter {

std::int32_t TruncatedFixed(double value)
{
    return static_cast<std::int32_t>(value * kFixedUnit);
}

CellPlacement::CellPlacement(std::int32_t rows, std::int32_t columns) : rows_(rows), columns_(columns)
{
    latitudeSines_.reserve(static_cast<std::size_t>(rows) + 1);
    for (std::int32_t node = 0; node <= rows; ++node) {
        // The cosine of the angle from the north pole is the sine of the latitude, so the table
        // falls from north to south, as the search needs.
        latitudeSines_.push_back(TruncatedFixed(std::cos(node * std::numbers::pi / rows)));
    }
}

CellPosition CellPlacement::CellOfDirection(double x, double y, double z) const
{
    return CellOfFixedDirection(TruncatedFixed(x), TruncatedFixed(y), TruncatedFixed(z));
}

CellPosition CellPlacement::CellOfFixedDirection(std::int32_t fixedX, std::int32_t fixedY, std::int32_t fixedZ) const
{
    double angle = std::atan2(static_cast<double>(fixedY), static_cast<double>(fixedX));
    // atan2 gives -pi to pi. An angle of -pi/2 becomes 3 pi/2, which with 10 columns is 7.5,
    // column 7.
    if (angle < 0.0) {
        angle += 2.0 * std::numbers::pi;
    }
    CellPosition cell;
    cell.column = static_cast<std::int32_t>(angle * columns_ * (0.5 / std::numbers::pi));
    // A tiny negative angle can round to a full turn, one column too far.
    if (cell.column >= columns_) {
        cell.column = columns_ - 1;
    }
    // The last node row whose latitude sine is at least z.
    std::int32_t north = 0;
    std::int32_t south = rows_;
    while (south - north > 1) {
        const std::int32_t middle = (north + south) / 2;
        if (fixedZ > latitudeSines_[static_cast<std::size_t>(middle)]) {
            south = middle;
        } else {
            north = middle;
        }
    }
    cell.row = north;
    // The pole rows are one cell each, whatever the right ascension.
    if (cell.row == 0 || cell.row == rows_ - 1) {
        cell.column = 0;
    }
    return cell;
}

CellPosition CellPlacement::CellOfPosition(double rightAscension, double declination) const
{
    const double cosDeclination = std::cos(declination);
    return CellOfDirection(cosDeclination * std::cos(rightAscension), cosDeclination * std::sin(rightAscension),
                           std::sin(declination));
}

} // namespace datawriter
