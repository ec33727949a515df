#pragma once

#include <cstdint>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "graphics/span_stack.h"

class TSkyProjection;
class TSkyViewInterface;

// What a sky grid serves (a catalogue, a guide): the grid keeps it for its
// users and never owns it.
class TSkyGridOwner {
public:
    virtual ~TSkyGridOwner() = default;
};

// A cell of a grid: its row (0 at the north) and its column.
struct GridCell {
    std::int16_t row = 0;
    std::int16_t column = 0;

    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// A node of a sky grid's node cache: its screen position and whether it
// projects (lies in front of the viewer). A position of (0, 0) marks the
// node not computed.
struct CachedGridNode {
    Point16 point;
    bool projects = false;
};

// A grid of cells over the celestial sphere, columns of longitude by rows of
// latitude, with a visibility mask of one bit per cell that tells which cells
// a view shows. Cell (k, r) has the corner nodes (k, r), (k + 1, r),
// (k + 1, r + 1) and (k, r + 1), node columns taken modulo the columns; the
// first and the last row are polar caps counted as one cell each, at
// column 0.
//
// The mask is three grid widths wide: every cell has copies at mask columns
// k, k + columns and k + 2 x columns. The visibility fill starts in the
// middle copy, so a visible region across longitude 0 stays one run of mask
// columns; afterwards one copy of every visible cell remains.
//
// The geometry (node positions, the cell of a screen point, projection and
// the start of the fill) belongs to the subclasses.
class TSkyGrid {
public:
    // The empty visible bounds: first row and column, and row and column end.
    static constexpr std::int16_t kEmptyFirst = 0x7FFF;
    static constexpr std::int16_t kEmptyEnd = -0x7FFF;
    // Copies of every cell side by side in the mask.
    static constexpr std::int32_t kMaskCopies = 3;
    // Projected node positions at or beyond this size are not cached.
    static constexpr std::int32_t kCacheLimit = 0x7FFF;
    // The largest node cache whose memory FreeNodeCache keeps.
    static constexpr std::size_t kKeptNodeCacheBytes = 256 * 1024;

    // Columns 1 ... 10922 (three copies fit a 16-bit mask column) and rows
    // 1 ... 32766; other sizes throw 'asrt'. A failed allocation throws
    // 'Plin'.
    TSkyGrid(std::int16_t frameCode, std::int16_t columns, std::int16_t rows, TSkyGridOwner* owner);
    virtual ~TSkyGrid() = default;
    TSkyGrid(const TSkyGrid&) = delete;
    TSkyGrid& operator=(const TSkyGrid&) = delete;

    // Makes the node cache when there is none, then marks every node of it
    // not computed.
    virtual void AllocateNodeCache();
    // The grid has no node cache afterwards; a cache of up to
    // kKeptNodeCacheBytes keeps its memory for the next, so that the grids
    // drawn every frame allocate nothing.
    virtual void FreeNodeCache();

    // The screen position of node (column, row), the column taken modulo the
    // columns; whether the node projects onto the screen (lies in front of
    // the viewer). Rows outside 0 ... rows answer false.
    virtual bool NodePosition(std::int16_t column, std::int16_t row, LongPoint& point) = 0;
    // The cell under a screen point; false when the point lies outside what
    // the projection can show.
    virtual bool CellOfScreenPoint(Point16 point, GridCell& cell) = 0;
    virtual bool ProjectDirection(const FixedVector3& direction, LongPoint& point) = 0;
    // The cell the visibility fill starts from, for a screen rectangle; false
    // when there is none.
    virtual bool FindStartCell(const LongRect& rect, GridCell& cell) = 0;

    // The projection of the view becomes the grid's.
    void SetProjection(const TSkyViewInterface& view);
    // Computes the mask and the visible bounds for the view and the screen
    // rectangle. clearCache empties (and first makes) the node cache, for
    // when node positions of an earlier computation may no longer hold.
    // Without clearCache a grid that has no cache has none afterwards either.
    void ComputeVisibleCells(const TSkyViewInterface& view, const LongRect& rect, bool clearCache);
    // Whether the visibility another grid works out for a view and a
    // rectangle holds for this grid too: the same kind of grid, frame and
    // size (subclasses add their node geometry).
    virtual bool SharesGeometryWith(const TSkyGrid& other) const;
    // Takes the visibility a grid that shares this one's geometry worked out
    // (mask, bounds, clip rectangle, start cell, projection), in place of
    // ComputeVisibleCells with the same view and rectangle; clearCache makes
    // an empty node cache as that would.
    void CopyVisibleCells(const TSkyGrid& source, bool clearCache);
    void ClearVisibility();
    // Bounds rows 0 ... rows and columns 0 ... columns, every bit set.
    void MarkAllVisible();

    // The mask bit of a mask column (not reduced) and row; false outside the
    // mask.
    bool IsCellVisible(std::int16_t column, std::int16_t row) const
    {
        return column >= 0 && column < maskWidth_ && row >= 0 && row < rows_ && MaskBit(column, row);
    }
    // Clears the cell in all its copies and answers whether the caller is to
    // draw it: whether any copy was set. In the polar rows only column 0 is a
    // cell: other columns answer false, and column 0 answers true whenever
    // the visible rows reach that pole.
    bool TakeVisibleCell(std::int16_t column, std::int16_t row);

    // Whether a corner of the cell lies in the clip rectangle or one of its
    // edges meets it.
    bool CellTouchesView(std::int16_t column, std::int16_t row);
    // Whether the segment meets the clip rectangle, its edges included;
    // decided exactly, without rounding.
    bool SegmentMeetsRect(LongPoint p0, LongPoint p1) const;

    std::int16_t GetColumns() const { return columns_; }
    std::int16_t GetRows() const { return rows_; }
    std::int16_t GetMaskWidth() const { return maskWidth_; }
    std::int16_t GetFrameCode() const { return frameCode_; }
    TSkyGridOwner* GetOwner() const { return owner_; }
    TSkyProjection* GetProjection() const { return projection_; }
    // First row, first mask column, row end and column end (ends exclusive).
    const Rect16& GetVisibleBounds() const { return visibleBounds_; }
    const LongRect& GetClipRect() const { return clipRect_; }
    GridCell GetStartCell() const { return startCell_; }
    bool HasNodeCache() const { return nodeCacheInUse_; }
    // NodePosition of a node column (0 ... columns - 1) and row (0 ... rows),
    // read straight from the node cache when it holds the node: the fill asks
    // for every node up to four times and the grid lines for most twice.
    bool CachedNodePosition(std::int16_t column, std::int16_t row, LongPoint& point)
    {
        if (HasNodeCache()) {
            const CachedGridNode& cached = CachedNode(column, row);
            if (cached.point.v != 0 || cached.point.h != 0) {
                point = {cached.point.v, cached.point.h};
                return cached.projects;
            }
        }
        return NodePosition(column, row, point);
    }
    const TSpanStack& GetSpanStack() const { return spanStack_; }

protected:
    // The node cache's entry of node (column, row). The cache holds positions
    // as NodePosition answers them.
    CachedGridNode& CachedNode(std::int16_t column, std::int16_t row)
    {
        return nodeCache_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_ + 1) +
                          static_cast<std::size_t>(column)];
    }
    // The start cell becomes the whole visible region, not yet marked.
    void SetStartCell(const GridCell& cell);
    // The column taken modulo the columns, into 0 ... columns - 1.
    std::int16_t ReducedColumn(std::int32_t column) const;

private:
    bool IsFillable(std::int16_t column, std::int16_t row);
    void MarkCell(std::int16_t column, std::int16_t row);
    void FloodFill(std::int16_t column, std::int16_t row);
    // Marks the fillable cells of the row from the column leftwards and
    // rightwards; gives the run's ends.
    void FillRun(std::int16_t column, std::int16_t row, std::int16_t& left, std::int16_t& right);
    // CellTouchesView past the cell's first corner (k0, row), which was
    // found outside the clip rectangle or not projecting.
    bool OtherCornersTouchView(std::int16_t k0, std::int16_t row, const LongPoint& first, bool firstProjects);
    // Whether the point lies in the clip rectangle, its bottom and right
    // edges left out.
    bool PointInClipRect(const LongPoint& p) const
    {
        return p.v >= clipRect_.Top() && p.v < clipRect_.Bottom() && p.h >= clipRect_.Left() && p.h < clipRect_.Right();
    }
    void ClampBounds();
    void FoldWrap();

    // The bit of a mask column (0 or more) within its byte: the first column
    // in the top bit.
    static std::uint8_t MaskBitOf(std::int32_t column)
    {
        return static_cast<std::uint8_t>(0x80U >> (static_cast<std::uint32_t>(column) % 8));
    }
    // The index in the mask of the byte holding a column (0 or more) of a row.
    std::size_t MaskByteOf(std::int32_t column, std::int32_t row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(rowBytes_) +
               static_cast<std::uint32_t>(column) / 8;
    }
    bool MaskBit(std::int32_t column, std::int32_t row) const
    {
        return (mask_[MaskByteOf(column, row)] & MaskBitOf(column)) != 0;
    }
    // Clears the bit; whether it was set.
    bool ClearMaskBit(std::int32_t column, std::int32_t row);

    TSkyGridOwner* owner_;
    Rect16 visibleBounds_;
    TSkyProjection* projection_ = nullptr;
    std::int16_t frameCode_;
    std::int16_t columns_;
    std::int16_t rows_;
    std::int16_t maskWidth_;
    std::int16_t rowBytes_;
    std::vector<std::uint8_t> mask_;
    // One mask row, where FoldWrap builds each row's folded bits.
    std::vector<std::uint8_t> foldedRow_;
    LongRect clipRect_;
    bool startCellMarked_ = false;
    GridCell startCell_;
    TSpanStack spanStack_;
    // (rows + 1) x (columns + 1) node positions, row by row, while
    // nodeCacheInUse_; empty or kept for the next cache otherwise.
    std::vector<CachedGridNode> nodeCache_;
    bool nodeCacheInUse_ = false;
};
