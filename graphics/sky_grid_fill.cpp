#include <algorithm>
#include <array>
#include <bit>

#include "graphics/sky_grid.h"

// The visibility computation of the sky grid: a four-connected scan-line
// seed fill over the cells that a view's rectangle shows, from the cell
// under the rectangle's point nearest the projection centre.

namespace {

__extension__ using GridWideInt = __int128;

// Which side of the line through a and b the point lies on: positive on one
// side, negative on the other, 0 on the line.
int SideOfLine(LongPoint a, LongPoint b, std::int64_t v, std::int64_t h)
{
    const GridWideInt cross = static_cast<GridWideInt>(static_cast<std::int64_t>(b.h) - a.h) * (v - a.v) -
                              static_cast<GridWideInt>(static_cast<std::int64_t>(b.v) - a.v) * (h - a.h);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// The bits of mask columns first ... end - 1 (first column in a byte's top
// bit) of one row ORed into another; whether any was set.
bool OrMaskBits(const std::uint8_t* from, std::uint8_t* into, std::int32_t first, std::int32_t end)
{
    if (first >= end) {
        return false;
    }
    const std::int32_t firstByte = first / 8;
    const std::int32_t lastByte = (end - 1) / 8;
    std::uint8_t any = 0;
    for (std::int32_t b = firstByte; b <= lastByte; ++b) {
        std::uint8_t kept = 0xFF;
        if (b == firstByte) {
            kept = static_cast<std::uint8_t>(kept & (0xFF >> (first % 8)));
        }
        if (b == lastByte) {
            kept = static_cast<std::uint8_t>(kept & (0xFF << (7 - (end - 1) % 8)));
        }
        const auto bits = static_cast<std::uint8_t>(from[b] & kept);
        into[b] = static_cast<std::uint8_t>(into[b] | bits);
        any = static_cast<std::uint8_t>(any | bits);
    }
    return any != 0;
}

// The first set column of a row within first ... end - 1 and one past its
// last set column there; the row holds no set bits outside them and at
// least one inside.
std::array<std::int32_t, 2> SetColumnRange(const std::uint8_t* row, std::int32_t first, std::int32_t end)
{
    std::int32_t low = first / 8;
    while (row[low] == 0) {
        ++low;
    }
    std::int32_t high = (end - 1) / 8;
    while (row[high] == 0) {
        --high;
    }
    return {low * 8 + std::countl_zero(row[low]), high * 8 + 8 - std::countr_zero(row[high])};
}

} // namespace

void TSkyGrid::ComputeVisibleCells(const TSkyViewInterface& view, const LongRect& rect, bool clearCache)
{
    clipRect_ = rect;
    if (columns_ == 1) {
        MarkAllVisible();
        return;
    }
    // The fill asks for most nodes up to four times: a grid without a cache
    // of its own gets one for the fill alone.
    const bool cacheForFillOnly = !clearCache && !HasNodeCache();
    if (clearCache || cacheForFillOnly) {
        AllocateNodeCache();
    }
    SetProjection(view);
    ClearVisibility();
    GridCell start;
    if (FindStartCell(clipRect_, start)) {
        FloodFill(start.column, start.row);
        ClampBounds();
        FoldWrap();
    }
    if (cacheForFillOnly) {
        FreeNodeCache();
    }
}

bool TSkyGrid::IsFillable(std::int16_t column, std::int16_t row)
{
    if (!startCellMarked_ && column == startCell_.column && row == startCell_.row) {
        return true;
    }
    if (column < 0 || column >= maskWidth_ || row < 0 || row >= rows_) {
        return false;
    }
    if (MaskBit(column, row)) {
        return false;
    }
    return CellTouchesView(column, row);
}

void TSkyGrid::MarkCell(std::int16_t column, std::int16_t row)
{
    if (column == startCell_.column && row == startCell_.row) {
        startCellMarked_ = true;
    }
    // The copies straight into the row's bytes: every visible cell comes
    // through here.
    std::uint8_t* rowBits = mask_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rowBytes_);
    const std::int32_t k = ReducedColumn(column);
    for (std::int32_t copy = 0; copy < kMaskCopies; ++copy) {
        const auto c = static_cast<std::uint32_t>(k + copy * columns_);
        rowBits[c / 8] |= MaskBitOf(static_cast<std::int32_t>(c));
    }
}

void TSkyGrid::FillRun(std::int16_t column, std::int16_t row, std::int16_t& left, std::int16_t& right)
{
    MarkCell(column, row);
    left = column;
    while (left > 0 && IsFillable(static_cast<std::int16_t>(left - 1), row)) {
        --left;
        MarkCell(left, row);
    }
    right = column;
    while (right < maskWidth_ - 1 && IsFillable(static_cast<std::int16_t>(right + 1), row)) {
        ++right;
        MarkCell(right, row);
    }
    // The bounds take the whole run at once.
    visibleBounds_.top = std::min(visibleBounds_.top, row);
    visibleBounds_.left = std::min(visibleBounds_.left, left);
    visibleBounds_.bottom = std::max(visibleBounds_.bottom, static_cast<std::int16_t>(row + 1));
    visibleBounds_.right = std::max(visibleBounds_.right, static_cast<std::int16_t>(right + 1));
}

void TSkyGrid::FloodFill(std::int16_t column, std::int16_t row)
{
    spanStack_.Clear();
    std::int16_t left = column;
    std::int16_t right = column;
    if (IsFillable(column, row)) {
        FillRun(column, row, left, right);
    }
    spanStack_.Push({left, right, static_cast<std::int16_t>(row + 1), 1});
    spanStack_.Push({left, right, static_cast<std::int16_t>(row - 1), -1});

    GridSpan span;
    while (spanStack_.Pop(span)) {
        if (span.row < 0 || span.row >= rows_) {
            continue;
        }
        std::int32_t c = std::max<std::int32_t>(span.left, 0);
        const std::int32_t last = std::min<std::int32_t>(span.right, maskWidth_ - 1);
        while (c <= last) {
            if (!IsFillable(static_cast<std::int16_t>(c), span.row)) {
                ++c;
                continue;
            }
            FillRun(static_cast<std::int16_t>(c), span.row, left, right);
            spanStack_.PushSpans(span, left, right);
            c = right + 2;
        }
    }
}

void TSkyGrid::ClampBounds()
{
    visibleBounds_.left = std::max<std::int16_t>(visibleBounds_.left, 0);
    visibleBounds_.right = std::min(visibleBounds_.right, maskWidth_);
    visibleBounds_.top = std::max<std::int16_t>(visibleBounds_.top, 0);
    visibleBounds_.bottom = std::min(visibleBounds_.bottom, rows_);
}

void TSkyGrid::FoldWrap()
{
    // After a fill the three copies of every cell agree, so each visible cell
    // keeps the one copy that falls in the window of one grid width starting
    // at the left bound (every cell has exactly one copy there), and only
    // when that copy lies before the right bound. A cell whose window copy
    // lies at or beyond the right bound has no copy within the bounds; it is
    // left as it is. Each row is read once, not once per copy, a byte of
    // cells at a time.
    const std::int16_t left = visibleBounds_.left;
    const std::int32_t windowEnd = left + columns_;
    const std::int32_t keptEnd = std::max<std::int32_t>(left, std::min<std::int32_t>(windowEnd, visibleBounds_.right));
    // The window columns past the kept ones, as node columns from leftStart:
    // one range, or two when it passes the last column.
    const std::int32_t leftStart = ReducedColumn(keptEnd);
    const std::int32_t leftCount = windowEnd - keptEnd;
    const std::array<std::array<std::int32_t, 2>, 2> leftRanges {{
        {leftStart, std::min<std::int32_t>(leftStart + leftCount, columns_)},
        {0, std::max<std::int32_t>(leftStart + leftCount - columns_, 0)},
    }};
    std::int16_t first = kEmptyFirst;
    std::int16_t end = kEmptyEnd;
    std::vector<std::uint8_t>& folded = foldedRow_;
    for (std::int16_t row = visibleBounds_.top; row < visibleBounds_.bottom; ++row) {
        std::uint8_t* rowBits = mask_.data() + static_cast<std::ptrdiff_t>(row) * rowBytes_;
        std::fill(folded.begin(), folded.end(), std::uint8_t{0});
        if (OrMaskBits(rowBits, folded.data(), left, keptEnd)) {
            const std::array<std::int32_t, 2> set = SetColumnRange(folded.data(), left, keptEnd);
            first = std::min(first, static_cast<std::int16_t>(set[0]));
            end = std::max(end, static_cast<std::int16_t>(set[1]));
        }
        for (const auto& [from, to] : leftRanges) {
            for (std::int32_t copy = 0; copy < kMaskCopies; ++copy) {
                OrMaskBits(rowBits, folded.data(), from + copy * columns_, to + copy * columns_);
            }
        }
        std::copy(folded.begin(), folded.end(), rowBits);
    }
    visibleBounds_.left = first;
    visibleBounds_.right = end;
}

bool TSkyGrid::CellTouchesView(std::int16_t column, std::int16_t row)
{
    // Nearly every cell the fill tries in a view has its first corner in
    // it: that corner is looked at before the others are gathered.
    const auto k0 = ReducedColumn(column);
    LongPoint first;
    const bool firstProjects = CachedNodePosition(k0, row, first);
    if (firstProjects && PointInClipRect(first)) {
        return true;
    }
    return OtherCornersTouchView(k0, row, first, firstProjects);
}

bool TSkyGrid::OtherCornersTouchView(std::int16_t k0, std::int16_t row, const LongPoint& first, bool firstProjects)
{
    const auto k1 = ReducedColumn(k0 + 1);
    const auto nextRow = static_cast<std::int16_t>(row + 1);
    const std::array<GridCell, 3> others {{{row, k1}, {nextRow, k1}, {nextRow, k0}}};
    std::array<LongPoint, 4> corners;
    corners[0] = first;
    bool anyProjects = firstProjects;
    for (std::size_t i = 0; i < others.size(); ++i) {
        LongPoint& p = corners[i + 1];
        if (!CachedNodePosition(others[i].column, others[i].row, p)) {
            continue;
        }
        anyProjects = true;
        if (PointInClipRect(p)) {
            return true;
        }
    }
    if (!anyProjects) {
        return false;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (SegmentMeetsRect(corners[i], corners[(i + 1) % corners.size()])) {
            return true;
        }
    }
    return false;
}

bool TSkyGrid::SegmentMeetsRect(LongPoint p0, LongPoint p1) const
{
    // The bounding boxes must overlap, and the line through the segment must
    // not leave all four corners strictly on one side.
    if (std::max(p0.v, p1.v) < clipRect_.Top() || std::min(p0.v, p1.v) > clipRect_.Bottom() ||
        std::max(p0.h, p1.h) < clipRect_.Left() || std::min(p0.h, p1.h) > clipRect_.Right()) {
        return false;
    }
    const std::array<int, 4> sides {SideOfLine(p0, p1, clipRect_.Top(), clipRect_.Left()),
                                    SideOfLine(p0, p1, clipRect_.Top(), clipRect_.Right()),
                                    SideOfLine(p0, p1, clipRect_.Bottom(), clipRect_.Right()),
                                    SideOfLine(p0, p1, clipRect_.Bottom(), clipRect_.Left())};
    const bool allAbove = std::all_of(sides.begin(), sides.end(), [](int side) { return side > 0; });
    const bool allBelow = std::all_of(sides.begin(), sides.end(), [](int side) { return side < 0; });
    return !allAbove && !allBelow;
}
