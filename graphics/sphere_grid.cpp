#include "graphics/sphere_grid.h"

#include <algorithm>

#include "astro/core/angle_utilities.h"
#include "astro/sky_projection.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

bool SameEntries(std::span<const Fract31> a, std::span<const Fract31> b)
{
    return a.data() == b.data() ? a.size() == b.size() : std::ranges::equal(a, b);
}

} // namespace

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
    if (tables == nullptr) {
        return;
    }
    const auto columnEntries = static_cast<std::size_t>(columns);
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

bool TSphereGrid::NodePosition(std::int16_t column, std::int16_t row, LongPoint& point)
{
    RequireTables();
    if (row < 0 || row > GetRows()) {
        return false;
    }
    const std::int16_t k = ReducedColumn(column);
    if (HasNodeCache()) {
        const Point16 cached = CachedNode(k, row);
        if (cached.v != 0 || cached.h != 0) {
            point = {cached.v, cached.h};
            return true;
        }
    }
    const auto index = static_cast<std::size_t>(k);
    const auto rowIndex = static_cast<std::size_t>(row);
    const FixedVector3 direction {MultiplyFract31(tables_.rowSine[rowIndex], tables_.columnCosine[index]),
                                  MultiplyFract31(tables_.rowSine[rowIndex], tables_.columnSine[index]),
                                  tables_.rowCosine[rowIndex]};
    const bool projects = ProjectDirection(direction, point);
    if (projects && HasNodeCache() && std::abs(point.h) < kCacheLimit && std::abs(point.v) < kCacheLimit) {
        CachedNode(k, row) = {static_cast<std::int16_t>(point.v), static_cast<std::int16_t>(point.h)};
    }
    return projects;
}

bool TSphereGrid::SharesGeometryWith(const TSkyGrid& other) const
{
    if (!TSkyGrid::SharesGeometryWith(other)) {
        return false;
    }
    const SphereGridTables& mine = tables_;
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
    LongRect inset = rect;
    InsetRect32(inset, {1, 1});
    const LongPoint centre = projection->GetProjectionCentre();
    const LongPoint start {GridStartCoordinate(centre.v, inset.Top(), inset.Bottom()),
                           GridStartCoordinate(centre.h, inset.Left(), inset.Right())};
    if (!CellOfScreenPoint(ClampPointTo16(start), cell)) {
        return false;
    }
    cell.column = static_cast<std::int16_t>(cell.column + GetColumns());
    SetStartCell(cell);
    return true;
}

GridCell TSphereGrid::CellOfDirection(const FixedVector3& direction) const
{
    RequireTables();
    const double angle = PositiveAtan2(static_cast<double>(direction.y), static_cast<double>(direction.x));
    GridCell cell;
    cell.column = static_cast<std::int16_t>(angle * GetColumns() * kTurnsPerRadian);
    cell.row = LatitudeRowSearch(direction.z, tables_.rowCosine, GetRows());
    return cell;
}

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
