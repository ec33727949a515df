#pragma once

#include <cstdint>
#include <vector>

#include "graphics/sky_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/rgb_colour.h"

class TSkyViewGraphicsInterface;

// The seed coordinate of a grid's start cell along one axis: the centre's
// when it lies strictly between low and high, else the nearer of the two
// (high on a tie).
std::int32_t GridStartCoordinate(std::int32_t centre, std::int32_t low, std::int32_t high);

// How a sphere grid draws its lines (TSphereGrid::DrawGridLines).
struct GridLineStyle {
    TRGBColour lineColour;
    // The zero meridian, the equator and the pole marks.
    TRGBColour emphasisColour;
    // A spacing index of grid_line_steps.h.
    std::uint8_t spacing = 0;
    // Set: node column c reads c x 24 / columns hours; clear: 24 hours less
    // that. Node column 0 reads 0 either way.
    bool hoursFollowColumns = false;
    // Hour and degree labels on the meridians.
    bool numbers = false;
    // Every meridian and parallel of the spacing.
    bool grid = false;
    // The zero meridian in the emphasis colour, and the pole marks.
    bool meridian = false;
    // The middle parallel in the emphasis colour.
    bool equator = false;
};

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

    // Also marks every run of nodes not projected.
    void AllocateNodeCache() override;
    void FreeNodeCache() override;
    bool NodePosition(std::int16_t column, std::int16_t row, LongPoint& point) override;
    bool CellOfScreenPoint(Point16 point, GridCell& cell) override;
    bool ProjectDirection(const FixedVector3& direction, LongPoint& point) override;
    // From the point of the rectangle (inset by one pixel) nearest the
    // projection centre; the cell found, in the middle copy of the mask,
    // becomes the start of the fill.
    bool FindStartCell(const LongRect& rect, GridCell& cell) override;
    // Also the same node tables, entry by entry.
    bool SharesGeometryWith(const TSkyGrid& other) const override;

    // The cell holding a direction of the grid's frame: the column from its
    // longitude, the row from its z against the row cosines. Directions on
    // a row edge belong to the row to the south of it.
    GridCell CellOfDirection(const FixedVector3& direction) const;
    // The row whose band holds z: the last row j (0 ... rows - 1) whose
    // northern edge's value table[j] is not below z.
    static std::int16_t LatitudeRowSearch(Fract31 z, std::span<const Fract31> table, std::int16_t rows);

    // Draws meridians along node columns and parallels along node rows
    // where the cells beside them are visible, through the sky pen; the mask
    // must have been computed for the same view. The foreground colour is
    // the emphasis colour afterwards when the pole marks were drawn, else
    // the line colour.
    void DrawGridLines(const TSkyViewGraphicsInterface& view, const GridLineStyle& style);

    const SphereGridTables& GetTables() const { return tables_; }

private:
    void RequireTables() const;
    // While there is a node cache, a plain sphere grid fills it a run of
    // nodes of one row at a time through the projection's run of the grid's
    // frame: the same points as ProjectDirection gives them, without the
    // calls and lookups of every node. Grids of other kinds, which may map
    // directions otherwise, project node by node.
    bool ProjectsNodeRuns();
    // Projects the run of node columns holding column k of the row into the
    // cache, unless it is there already.
    void ProjectNodeRun(std::int16_t k, std::int16_t row);
    // The direction of every node, row by row, which the runs project: the
    // tables never change, so they are worked out once.
    void MakeNodeDirections();
    // Keeps a projected node in the cache when there is one and the point
    // lies within 16 bits.
    void CacheNode(std::int16_t k, std::int16_t row, const LongPoint& point, bool projects);

    SphereGridTables tables_;
    // For the present node cache: whether the grid kind was looked at, and
    // whether it projects runs through nodeView_, the view matrix of its
    // frame.
    bool nodeRunsChecked_ = false;
    bool nodeRunsUsed_ = false;
    FixedMatrix3 nodeView_ {};
    // Per row, one flag for each run of node columns already projected.
    std::vector<std::uint8_t> projectedNodeRuns_;
    // Made at the first run; empty before.
    std::vector<FixedVector3> nodeDirections_;
};
