#pragma once

#include <cstdint>

#include "graphics/sky_grid.h"
#include "graphics/sphere_grid_tables.h"

// A sky grid over the sphere: the node directions come from tables of the
// sines and cosines of the node columns (longitude) and rows (polar
// distance), and the conversions between screen points, directions and
// cells go through the projection of the grid's view in the grid's frame.
// The tables are not owned; they must outlive the grid.
class TSphereGrid : public TSkyGrid {
public:
    // Without tables the geometry throws 'nilP' when asked. Tables with
    // fewer than `columns` column or `rows` + 1 row entries throw 'asrt'.
    TSphereGrid(std::int16_t frameCode, std::int16_t columns, std::int16_t rows, const SphereGridTables* tables,
                TSkyGridOwner* owner);

    bool NodePosition(std::int16_t column, std::int16_t row, LongPoint& point) override;
    bool CellOfScreenPoint(Point16 point, GridCell& cell) override;
    bool ProjectDirection(const FixedVector3& direction, LongPoint& point) override;
    // From the point of the rectangle (inset by one pixel) nearest the
    // projection centre; the cell found, in the middle copy of the mask,
    // becomes the start of the fill.
    bool FindStartCell(const LongRect& rect, GridCell& cell) override;

    // The cell holding a direction of the grid's frame: the column from its
    // longitude, the row from its z against the row cosines. Directions on
    // a row edge belong to the row to the south of it.
    GridCell CellOfDirection(const FixedVector3& direction) const;
    // The row whose band holds z: the last row j (0 ... rows - 1) whose
    // northern edge's value table[j] is not below z.
    static std::int16_t LatitudeRowSearch(Fract31 z, std::span<const Fract31> table, std::int16_t rows);

    const SphereGridTables& GetTables() const { return tables_; }

private:
    void RequireTables() const;

    SphereGridTables tables_;
};
