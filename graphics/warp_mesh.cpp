/*
 * Places the nodes of a column-and-row grid laid on a body's surface, and finds the grid cell
 * under a screen point or a direction. Node positions and flags come from the texture, through a
 * cache that may be absent; the body supplies the mappings between screen and surface. Columns
 * wrap round the body, while rows end at the poles' edges of the row table.
 */
#include "graphics/warp_mesh.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "astro/core/angle_utilities.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "graphics/body_texture.h"
#include "graphics/sphere_grid.h"
#include "graphics/warp_body.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {


// A 24.8 coordinate in 16.16, saturated at the 32-bit range.
std::int32_t SubpixelTo16(std::int32_t value)
{
    // Widened to 64 bits before the multiplication, so that large values saturate instead of
    // overflowing: 384 (1.5 pixels) becomes 98304, while pixel 40000 is held at INT32_MAX.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(value) * 256, INT32_MIN,
                                                              INT32_MAX));
}

} // namespace

FixedVector3 ToBodySurface(const FixedVector3& direction)
{
    return {MultiplyFract31(direction.x, kBodySurfaceLength), MultiplyFract31(direction.y, kBodySurfaceLength),
            MultiplyFract31(direction.z, kBodySurfaceLength)};
}

GridCell BodyDirectionToCell(const FixedVector3& direction, std::int16_t columns, std::int16_t columnShift,
                             std::span<const Fract31> rowTable, std::int16_t rows)
{
    const double angle = PositiveAtan2(static_cast<double>(direction.y), static_cast<double>(direction.x));
    // The shift can carry the column past either end, hence the double modulo below. With 36
    // columns and a shift of 18, 275 degrees gives 27 + 18 = 45, which wraps to 9.
    const std::int32_t column = TruncateToInt32(angle * columns * kTurnsPerRadian) + columnShift;
    GridCell cell;
    cell.column = static_cast<std::int16_t>(((column % columns) + columns) % columns);
    cell.row = TSphereGrid::LatitudeRowSearch(direction.z, rowTable, rows);
    return cell;
}

Point16 BodyGridSeedPoint(const LongRect& rect, LongPoint centre)
{
    LongRect inset = rect;
    InsetRect32(inset, {1, 1});
    return ClampPointTo16({GridStartCoordinate(centre.v, inset.Top(), inset.Bottom()),
                           GridStartCoordinate(centre.h, inset.Left(), inset.Right())});
}

TWarpMesh::TWarpMesh(std::int16_t columns, std::int16_t rows, std::span<const Fract31> rowTable,
                     const TWarpBody& body, TBodyTexture& texture)
    : TSkyGrid(kFrameEquatorOfDate, columns, rows, nullptr), rowTable_(rowTable), body_(body), texture_(texture)
{
    // The table needs one entry more than there are rows, as each row lies between two edges.
    if (rowTable_.size() < static_cast<std::size_t>(rows) + 1) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

void TWarpMesh::AllocateNodeCache()
{
    // The row stride of columns + 1 must match the index in NodePoint. Zeroed flags mark a slot as
    // not yet computed.
    const std::size_t count =
        static_cast<std::size_t>(GetColumns() + 1) * static_cast<std::size_t>(GetRows() + 1);
    try {
        nodes_.assign(count, WarpNode {});
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
}

void TWarpMesh::FreeNodeCache()
{
    nodes_.clear();
    // Clearing alone keeps the capacity. With the cache empty, NodePoint asks the texture every
    // time.
    nodes_.shrink_to_fit();
}

WarpNode TWarpMesh::NodePoint(std::int16_t column, std::int16_t row)
{
    // Column -1 of 36 becomes 35 and column 36 becomes 0, so both sides of the seam use one node.
    // The row is not wrapped: the caller keeps it within 0 to GetRows().
    std::int32_t c = column % GetColumns();
    if (c < 0) {
        c += GetColumns();
    }
    WarpNode node;
    WarpNode* cached = nullptr;
    if (!nodes_.empty()) {
        cached = &nodes_[static_cast<std::size_t>(row) * static_cast<std::size_t>(GetColumns() + 1) +
                         static_cast<std::size_t>(c)];
    }
    if (cached != nullptr && cached->flags != 0) {
        node = *cached;
    } else {
        node = texture_.ComputeNode(static_cast<std::int16_t>(c), row);
        if (cached != nullptr) {
            *cached = node;
        }
    }
    // Only the returned copy is widened to 16.16. The cache stays in 24.8, or a second lookup
    // would scale the node twice.
    node.x = SubpixelTo16(node.x);
    node.y = SubpixelTo16(node.y);
    return node;
}

bool TWarpMesh::NodePosition(std::int16_t column, std::int16_t row, LongPoint& point)
{
    if (row < 0 || row > GetRows()) {
        return false;
    }
    const WarpNode node = NodePoint(column, row);
    // The point is filled in even when the answer is false for a node outside the near-visible
    // area; only a row out of range leaves it untouched.
    point = {node.y >> 16, node.x >> 16};
    return (node.flags & WarpNode::kNearVisible) != 0;
}

bool TWarpMesh::CellOfScreenPoint(Point16 point, GridCell& cell)
{
    cell = {};
    FixedVector3 direction;
    if (!body_.ScreenToBodyPoint(point, direction)) {
        return false;
    }
    cell = DirectionToCell(direction);
    return true;
}

bool TWarpMesh::ProjectDirection(const FixedVector3& direction, LongPoint& point)
{
    // MapVector answers true for a point behind the body, so its answer is inverted here.
    return !body_.MapVector(ToBodySurface(direction), point);
}

bool TWarpMesh::FindStartCell(const LongRect& rect, GridCell& cell)
{
    if (!CellOfScreenPoint(BodyGridSeedPoint(rect, body_.ScreenCentre()), cell)) {
        return false;
    }
    // Starts one whole turn up, which leaves room to step left without going below zero. NodePoint
    // folds it back: 5 of 36 becomes 41, and 41 % 36 is 5.
    cell.column = static_cast<std::int16_t>(cell.column + GetColumns());
    SetStartCell(cell);
    return true;
}

GridCell TWarpMesh::DirectionToCell(const FixedVector3& direction) const
{
    // Half a turn of shift puts the direction of angle zero at the middle column, 18 of 36.
    return BodyDirectionToCell(direction, GetColumns(), static_cast<std::int16_t>(GetColumns() / 2), rowTable_,
                               GetRows());
}
