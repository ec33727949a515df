/*
 * Places the nodes of a latitude and longitude grid on the screen and finds the cell under a
 * screen point. A node's direction comes from the sine and cosine tables and goes through the
 * current projection; with a node cache, a plain sphere grid projects whole runs of a row together
 * and other cases go node by node. The way back turns a screen point into a direction and then
 * into a column by angle and a row by table search, which gives the fill its start cell.
 * Projecting needs the tables and a projection set beforehand.
 */
#include "graphics/sphere_grid.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <typeinfo>

#include "astro/core/angle_utilities.h"
#include "astro/projection_run_blocks.h"
#include "astro/sky_projection.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The nodes of one row a plain sphere grid projects together into its
// cache: one block of the projection's runs.
constexpr std::size_t kNodeRun = kProjectionBlock;

// The direction of node column k (0 ... columns - 1) of the row.
FixedVector3 NodeDirection(const SphereGridTables& tables, std::int16_t k, std::int16_t row)
{
    const auto index = static_cast<std::size_t>(k);
    const auto rowIndex = static_cast<std::size_t>(row);
    // The row's sine scales the column's point on the unit circle and its cosine is z, so on a row
    // whose sine is 0 all columns share one direction.
    return {MultiplyFract31(tables.rowSine[rowIndex], tables.columnCosine[index]),
            MultiplyFract31(tables.rowSine[rowIndex], tables.columnSine[index]), tables.rowCosine[rowIndex]};
}

bool SameEntries(std::span<const Fract31> a, std::span<const Fract31> b)
{
    // Tables at the same address need only their lengths compared; others are compared entry by
    // entry.
    return a.data() == b.data() ? a.size() == b.size() : std::ranges::equal(a, b);
}

} // namespace

// For 1 ... 99, a centre of 50 stays 50, while 120 is 119 from the low end and 21 from the high
// one and gives 99. A tie goes to high. The distances are taken in 64 bits because the difference
// of two 32-bit values may not fit in 32.
std::int32_t GridStartCoordinate(std::int32_t centre, std::int32_t low, std::int32_t high)
{
    if (centre > low && centre < high) {
        return centre;
    }
    const std::int64_t toLow = std::llabs(static_cast<std::int64_t>(centre) - low);
    const std::int64_t toHigh = std::llabs(static_cast<std::int64_t>(centre) - high);
    return toLow < toHigh ? low : high;
}

TSphereGrid::TSphereGrid(std::int16_t frameCode, std::int16_t columns, std::int16_t rows,
                         const SphereGridTables* tables, TSkyGridOwner* owner)
    : TSkyGrid(frameCode, columns, rows, owner)
{
    // A grid may be made without tables; RequireTables then throws as soon as a node or a
    // direction is asked for.
    if (tables == nullptr) {
        return;
    }
    const auto columnEntries = static_cast<std::size_t>(columns);
    // Rows count cells, and their edges need one node more: 10 rows use nodes 0 ... 10. Columns
    // wrap round and need no extra entry.
    const auto rowEntries = static_cast<std::size_t>(rows) + 1;
    if (tables->columnCosine.size() < columnEntries || tables->columnSine.size() < columnEntries ||
        tables->rowSine.size() < rowEntries || tables->rowCosine.size() < rowEntries) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    tables_ = *tables;
}

void TSphereGrid::RequireTables() const
{
    if (tables_.rowCosine.empty()) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
}

void TSphereGrid::AllocateNodeCache()
{
    TSkyGrid::AllocateNodeCache();
    // Rounded up so that a short last run gets its own flag: if a run were 8 nodes, 20 columns
    // would take (20 + 7) / 8 = 3.
    const std::size_t runsPerRow = (static_cast<std::size_t>(GetColumns()) + kNodeRun - 1) / kNodeRun;
    projectedNodeRuns_.assign(runsPerRow * (static_cast<std::size_t>(GetRows()) + 1), 0);
    // The view matrix is fetched at the first node lookup and not here, because
    // ComputeVisibleCells allocates the cache before it sets the new projection.
    nodeRunsChecked_ = false;
}

void TSphereGrid::FreeNodeCache()
{
    TSkyGrid::FreeNodeCache();
    // The node directions are kept: they depend on the tables and not on the view.
    projectedNodeRuns_.clear();
}

bool TSphereGrid::NodePosition(std::int16_t column, std::int16_t row, LongPoint& point)
{
    RequireTables();
    if (row < 0 || row > GetRows()) {
        return false;
    }
    const std::int16_t k = ReducedColumn(column);
    if (HasNodeCache()) {
        const CachedGridNode& cached = CachedNode(k, row);
        // A cached point of 0, 0 stands for an empty entry. ProjectNodeRun fills entries in place,
        // so the same reference is tested again below. A node that really lies at 0, 0, or too far
        // out to be cached, falls through and is projected singly each time.
        if (cached.point.v == 0 && cached.point.h == 0 && ProjectsNodeRuns()) {
            ProjectNodeRun(k, row);
        }
        if (cached.point.v != 0 || cached.point.h != 0) {
            point = {cached.point.v, cached.point.h};
            return cached.projects;
        }
    }
    const bool projects = ProjectDirection(NodeDirection(tables_, k, row), point);
    CacheNode(k, row, point, projects);
    return projects;
}

bool TSphereGrid::ProjectsNodeRuns()
{
    if (!nodeRunsChecked_) {
        // Runs go straight to the projection and bypass ProjectDirection, so only an exact
        // TSphereGrid uses them, never a derived class. The answer holds until the cache is
        // allocated again.
        nodeRunsUsed_ = typeid(*this) == typeid(TSphereGrid) && GetProjection() != nullptr;
        if (nodeRunsUsed_) {
            GetProjection()->GetViewMatrix(GetFrameCode(), nodeView_);
        }
        nodeRunsChecked_ = true;
    }
    return nodeRunsUsed_;
}

void TSphereGrid::ProjectNodeRun(std::int16_t k, std::int16_t row)
{
    const std::size_t runsPerRow = (static_cast<std::size_t>(GetColumns()) + kNodeRun - 1) / kNodeRun;
    const std::size_t run = static_cast<std::size_t>(k) / kNodeRun;
    std::uint8_t& projected = projectedNodeRuns_[static_cast<std::size_t>(row) * runsPerRow + run];
    if (projected != 0) {
        return;
    }
    // Without this flag, a node that stays empty in the cache would have its whole run projected
    // again at every request.
    projected = 1;
    if (nodeDirections_.empty()) {
        MakeNodeDirections();
    }
    const auto first = static_cast<std::int16_t>(run * kNodeRun);
    // The last run of a row may be short: with runs of 8 and 20 columns, it starts at 16 and has 4
    // nodes.
    const std::size_t count = std::min<std::size_t>(kNodeRun, static_cast<std::size_t>(GetColumns() - first));
    const std::size_t firstNode = static_cast<std::size_t>(row) * static_cast<std::size_t>(GetColumns()) + run * kNodeRun;
    std::array<LongPoint, kNodeRun> points;
    std::array<std::uint8_t, kNodeRun> inFront;
    GetProjection()->SkyToScreenLongRun(nodeView_, std::span(nodeDirections_).subspan(firstNode, count), points.data(),
                                        inFront.data());
    for (std::size_t i = 0; i < count; ++i) {
        CacheNode(static_cast<std::int16_t>(first + i), row, points[i], inFront[i] != 0);
    }
}

void TSphereGrid::MakeNodeDirections()
{
    const auto columns = static_cast<std::size_t>(GetColumns());
    try {
        nodeDirections_.resize(columns * (static_cast<std::size_t>(GetRows()) + 1));
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
    // The last row index equals the row count, as the bottom edge has nodes too. The row-by-row
    // order is the one ProjectNodeRun indexes by.
    for (std::int16_t row = 0; row <= GetRows(); ++row) {
        for (std::int16_t k = 0; k < GetColumns(); ++k) {
            nodeDirections_[static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(k)] =
                NodeDirection(tables_, k, row);
        }
    }
}

void TSphereGrid::CacheNode(std::int16_t k, std::int16_t row, const LongPoint& point, bool projects)
{
    // Entries hold 16-bit coordinates, so a point at or beyond the limit is not stored and its
    // entry is left as it was.
    if (HasNodeCache() && std::abs(point.h) < kCacheLimit && std::abs(point.v) < kCacheLimit) {
        CachedNode(k, row) = {{static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h)}, projects};
    }
}

bool TSphereGrid::SharesGeometryWith(const TSkyGrid& other) const
{
    if (!TSkyGrid::SharesGeometryWith(other)) {
        return false;
    }
    const SphereGridTables& mine = tables_;
    // This cast relies on the base comparison having already refused a grid of another class.
    const SphereGridTables& theirs = static_cast<const TSphereGrid&>(other).tables_;
    return SameEntries(mine.columnCosine, theirs.columnCosine) && SameEntries(mine.columnSine, theirs.columnSine) &&
           SameEntries(mine.rowSine, theirs.rowSine) && SameEntries(mine.rowCosine, theirs.rowCosine);
}

bool TSphereGrid::ProjectDirection(const FixedVector3& direction, LongPoint& point)
{
    platform::ThrowIfNull(GetProjection(), platform::kCodeNilObject);
    return GetProjection()->SkyToScreenLong(GetFrameCode(), direction, point);
}

bool TSphereGrid::CellOfScreenPoint(Point16 point, GridCell& cell)
{
    cell = {};
    TSkyProjection* projection = GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    if (!projection->IsInField(point.h, point.v)) {
        return false;
    }
    FixedVector3 direction;
    projection->ScreenToSkyAnyway(point, GetFrameCode(), direction);
    cell = CellOfDirection(direction);
    cell.column = std::clamp<std::int16_t>(cell.column, 0, GetMaskWidth());
    return true;
}

bool TSphereGrid::FindStartCell(const LongRect& rect, GridCell& cell)
{
    TSkyProjection* projection = GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    // The start is looked for one unit inside the rectangle, off its border.
    LongRect inset = rect;
    InsetRect32(inset, {1, 1});
    const LongPoint centre = projection->GetProjectionCentre();
    const LongPoint start {GridStartCoordinate(centre.v, inset.Top(), inset.Bottom()),
                           GridStartCoordinate(centre.h, inset.Left(), inset.Right())};
    if (!CellOfScreenPoint(ClampPointTo16(start), cell)) {
        return false;
    }
    // Moves the start from the first copy of the columns to the second, so the fill can run left
    // past column 0: with 36 columns, column 2 becomes 38.
    cell.column = static_cast<std::int16_t>(cell.column + GetColumns());
    // IsFillable accepts this cell once without testing its corners. A view lying wholly inside
    // one cell meets none of its corners or edges, and the fill would otherwise find nothing.
    SetStartCell(cell);
    return true;
}

GridCell TSphereGrid::CellOfDirection(const FixedVector3& direction) const
{
    RequireTables();
    const double angle = PositiveAtan2(static_cast<double>(direction.y), static_cast<double>(direction.x));
    GridCell cell;
    // The angle becomes a share of a full turn and the cast drops the fraction: with 36 columns,
    // 95 degrees gives 9.5 and so column 9.
    cell.column = static_cast<std::int16_t>(angle * GetColumns() * kTurnsPerRadian);
    cell.row = LatitudeRowSearch(direction.z, tables_.rowCosine, GetRows());
    return cell;
}

// Halves the range until one row is left; the table has to fall from north to south. With 4 rows,
// the table 1, 0.7, 0, -0.7, -1 and z = 0.3, mid 2 sets hi to 2, mid 1 sets lo to 1, and the row
// is 1. A z equal to an entry belongs to the row that starts there. The two end entries are never
// read, so a z beyond them still lands in the first or last row.
std::int16_t TSphereGrid::LatitudeRowSearch(Fract31 z, std::span<const Fract31> table, std::int16_t rows)
{
    std::int32_t lo = 0;
    std::int32_t hi = rows;
    while (hi - lo > 1) {
        const std::int32_t mid = (lo + hi) / 2;
        if (z > table[static_cast<std::size_t>(mid)]) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return static_cast<std::int16_t>(lo);
}
