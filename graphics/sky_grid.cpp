/*
 * Keeps the storage of a sky grid: the visibility mask with its three copies of each cell, the
 * visible bounds and the cache of node positions. The mask and bounds are filled by a visibility
 * computation, by CopyVisibleCells or by MarkAllVisible. TakeVisibleCell then uses the mask up: it
 * clears a cell as it answers, so that outside the polar rows a marked cell is handed out once.
 */
#include "graphics/sky_grid.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "astro/ports/sky_view.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

constexpr std::int32_t kLargestColumns = 0x7FFF / TSkyGrid::kMaskCopies;
// This leaves rows + 1, the number of node rows, at 32767 at most, still a 16-bit value.
constexpr std::int32_t kLargestRows = 0x7FFE;

// Mask rows are padded to whole 16-bit words.
std::int16_t MaskRowBytes(std::int32_t maskWidth)
{
    // A mask 48 columns wide takes 6 bytes a row, and one of 51 columns takes 8.
    return static_cast<std::int16_t>(((maskWidth - 1) / 16 + 1) * 2);
}

// The size when it lies in 1 ... largest; 'asrt' otherwise.
std::int16_t CheckedGridSize(std::int16_t size, std::int32_t largest)
{
    if (size < 1 || size > largest) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return size;
}

} // namespace

// Members are initialised in the order the class declares them, so columns_ and rows_ are checked
// before the mask width, the row bytes and the span stack are worked out from them.
TSkyGrid::TSkyGrid(std::int16_t frameCode, std::int16_t columns, std::int16_t rows, TSkyGridOwner* owner)
    : owner_(owner),
      visibleBounds_{kEmptyFirst, kEmptyFirst, kEmptyEnd, kEmptyEnd},
      frameCode_(frameCode),
      columns_(CheckedGridSize(columns, kLargestColumns)),
      rows_(CheckedGridSize(rows, kLargestRows)),
      maskWidth_(static_cast<std::int16_t>(kMaskCopies * columns_)),
      rowBytes_(MaskRowBytes(maskWidth_)),
      spanStack_(rows_)
{
    try {
        mask_.assign(static_cast<std::size_t>(rowBytes_) * static_cast<std::size_t>(rows_), 0);
        foldedRow_.assign(static_cast<std::size_t>(rowBytes_), 0);
    } catch (const std::bad_alloc&) {
        platform::ThrowCode(platform::kCodeOutOfResources);
    }
}

void TSkyGrid::AllocateNodeCache()
{
    // All bytes zero is the position (0, 0), not projecting: not computed.
    static_assert(std::is_trivially_copyable_v<CachedGridNode>);
    const std::size_t count = static_cast<std::size_t>(rows_ + 1) * static_cast<std::size_t>(columns_ + 1);
    // A kept cache of the right size is zeroed in place, without an allocation.
    if (nodeCache_.size() == count) {
        std::memset(static_cast<void*>(nodeCache_.data()), 0, count * sizeof(CachedGridNode));
    } else {
        try {
            nodeCache_.assign(count, CachedGridNode{});
        } catch (const std::bad_alloc&) {
            platform::ThrowCode(platform::kCodeOutOfResources);
        }
    }
    nodeCacheInUse_ = true;
}

void TSkyGrid::FreeNodeCache()
{
    // The flag alone withdraws the cache: HasNodeCache answers false from here on, and entries
    // left in kept memory are zeroed by the next AllocateNodeCache.
    nodeCacheInUse_ = false;
    if (nodeCache_.size() * sizeof(CachedGridNode) > kKeptNodeCacheBytes) {
        nodeCache_.clear();
        nodeCache_.shrink_to_fit();
    }
}

void TSkyGrid::SetProjection(const TSkyViewInterface& view)
{
    projection_ = view.GetProjection();
}

bool TSkyGrid::SharesGeometryWith(const TSkyGrid& other) const
{
    // typeid gives the dynamic type here, so grids of two different subclasses do not match even
    // at equal sizes.
    return typeid(*this) == typeid(other) && frameCode_ == other.frameCode_ && columns_ == other.columns_ &&
           rows_ == other.rows_;
}

void TSkyGrid::CopyVisibleCells(const TSkyGrid& source, bool clearCache)
{
    if (!SharesGeometryWith(source)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (clearCache) {
        AllocateNodeCache();
    }
    projection_ = source.projection_;
    clipRect_ = source.clipRect_;
    // Equal rows and columns, checked above, make both masks the same size, so rowBytes_ still
    // fits the copied one.
    mask_ = source.mask_;
    visibleBounds_ = source.visibleBounds_;
    startCell_ = source.startCell_;
    startCellMarked_ = source.startCellMarked_;
}

void TSkyGrid::ClearVisibility()
{
    // The first row and column lie above their ends, so a loop from first to end runs zero times.
    visibleBounds_ = {kEmptyFirst, kEmptyFirst, kEmptyEnd, kEmptyEnd};
    std::fill(mask_.begin(), mask_.end(), std::uint8_t{0});
}

void TSkyGrid::MarkAllVisible()
{
    // One grid width is enough for the bounds, since TakeVisibleCell clears the other two copies
    // along with the first.
    visibleBounds_ = {0, 0, rows_, columns_};
    std::fill(mask_.begin(), mask_.end(), std::uint8_t{0xFF});
}

void TSkyGrid::SetStartCell(const GridCell& cell)
{
    startCell_ = cell;
    startCellMarked_ = false;
    visibleBounds_ = {cell.row, cell.column, static_cast<std::int16_t>(cell.row + 1),
                      static_cast<std::int16_t>(cell.column + 1)};
}

std::int16_t TSkyGrid::ReducedColumn(std::int32_t column) const
{
    // Mask columns, as the catalogue walks ask for, by subtraction: a
    // division for every visible cell costs more than the rest of its test.
    if (column >= 0 && column < maskWidth_) {
        std::int32_t reduced = column;
        // At most two subtractions, as the mask is three grids wide: with 24 columns, 60 becomes
        // 36 and then 12.
        while (reduced >= columns_) {
            reduced -= columns_;
        }
        return static_cast<std::int16_t>(reduced);
    }
    const std::int32_t reduced = column % columns_;
    // The remainder takes the sign of the column: with 24 columns, -1 leaves -1, and adding 24
    // gives column 23.
    return static_cast<std::int16_t>(reduced < 0 ? reduced + columns_ : reduced);
}

bool TSkyGrid::ClearMaskBit(std::int32_t column, std::int32_t row)
{
    std::uint8_t& byte = mask_[MaskByteOf(column, row)];
    const bool wasSet = (byte & MaskBitOf(column)) != 0;
    byte = static_cast<std::uint8_t>(byte & ~MaskBitOf(column));
    return wasSet;
}

bool TSkyGrid::TakeVisibleCell(std::int16_t column, std::int16_t row)
{
    if (row < 0 || row >= rows_) {
        return false;
    }
    const std::int16_t k = ReducedColumn(column);
    bool taken = false;
    for (std::int32_t copy = 0; copy < kMaskCopies; ++copy) {
        // ClearMaskBit stands before the || so that it runs for every copy; the other way round,
        // the first set bit would leave later copies marked.
        taken = ClearMaskBit(k + copy * columns_, row) || taken;
    }
    const bool northCap = row == 0;
    const bool southCap = row == rows_ - 1;
    if (northCap || southCap) {
        // This tests the column as passed, not the reduced one: with 24 columns, column 24 reduces
        // to 0 but answers false. The bits are already cleared by then.
        if (column > 0) {
            return false;
        }
        // Bounds that reach the pole are enough, whatever the bit said, so asking again for the
        // same cap answers true again.
        if ((northCap && visibleBounds_.top <= 0) || (southCap && visibleBounds_.bottom >= rows_)) {
            return true;
        }
    }
    return taken;
}
