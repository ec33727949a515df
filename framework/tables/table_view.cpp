/*
 * Shows a scrolling table by combining three replaceable helpers it owns: a storage for the data,
 * a geometry for the cell positions and a selector for the selection. Edits keep the row and
 * column counts, the helpers and the image size in step, in an order the storage depends on.
 * Drawing and clicks convert between local, image and cell coordinates, and then go to the
 * DrawCell and CellClicked hooks. Highlights are drawn with an XOR pen, so drawing one a second
 * time erases it; activation and selection changes rely on this.
 */
#include "framework/tables/table_view.h"

#include <algorithm>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_traits.h"
#include "platform/draw_port.h"
#include "platform/regions.h"

namespace {

// ToolboxPoint and ToolboxRect take the vertical value first, while SPoint32 takes the horizontal
// one first.
platform::ToolboxRect CellRectFromImage(const LTableView& table, std::int32_t left, std::int32_t top,
                                        std::int32_t right, std::int32_t bottom)
{
    platform::ToolboxPoint topLeft;
    platform::ToolboxPoint bottomRight;
    table.ImageToLocalPoint(SPoint32 {left, top}, topLeft);
    table.ImageToLocalPoint(SPoint32 {right, bottom}, bottomRight);
    return platform::ToolboxRect {topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// The one-pixel outline of a region: the region less the pixels whose four
// neighbours all lie inside it.
void OutlineOfRegion(platform::RegionHandle region, platform::RegionHandle outline)
{
    // Starts as the full region and is cut down by a copy shifted one pixel in each direction. A
    // 10 by 10 square leaves an 8 by 8 inside, so the outline has 36 pixels.
    const platform::RegionOwner inner(platform::NewRegion());
    const platform::RegionOwner moved(platform::NewRegion());
    platform::CopyRegion(region, inner.Get());
    const std::int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        platform::CopyRegion(region, moved.Get());
        platform::OffsetRegion(moved.Get(), step[0], step[1]);
        platform::IntersectRegions(inner.Get(), moved.Get(), inner.Get());
    }
    platform::SubtractRegions(region, inner.Get(), outline);
}

} // namespace

LTableView::LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LTableView::LTableView(LStream& stream) : LView(stream) {}

// The table owns its helpers, and deleting one that was never set does nothing.
LTableView::~LTableView()
{
    delete geometry_;
    delete selector_;
    delete storage_;
}

void LTableView::InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data, std::uint32_t size,
                            bool refresh)
{
    // A position past the end appends: with 5 rows, 99 becomes 5.
    afterRow = std::min(afterRow, rows_);
    if (storage_ != nullptr) {
        storage_->InsertRows(count, afterRow, data, size);
    }
    InsertTableRows(count, afterRow);
    // The image is resized without a refresh because the range below covers what changed: the new
    // rows and those pushed down by them.
    FitImageToTable(false);
    if (refresh) {
        RefreshCellRange(STableCell {afterRow + 1, 1}, STableCell {rows_, cols_});
    }
}

void LTableView::InsertCols(std::uint32_t count, TableIndexT afterColumn, const void* data, std::uint32_t size,
                            bool refresh)
{
    afterColumn = std::min(afterColumn, cols_);
    // Must come before the storage call, which computes its indexes from the new column count.
    cols_ += count;
    if (storage_ != nullptr) {
        storage_->InsertCols(count, afterColumn, data, size);
    }
    if (geometry_ != nullptr) {
        geometry_->InsertCols(count, afterColumn);
    }
    if (selector_ != nullptr) {
        selector_->InsertCols(count, afterColumn);
    }
    FitImageToTable(false);
    if (refresh) {
        RefreshCellRange(STableCell {1, afterColumn + 1}, STableCell {rows_, cols_});
    }
}

void LTableView::RemoveRows(std::uint32_t count, TableIndexT fromRow, bool refresh)
{
    if (fromRow > rows_) {
        return;
    }
    fromRow = std::max<TableIndexT>(fromRow, 1);
    // Limits the count to the rows that exist: with 10 rows, removing 9 from row 8 removes 3.
    count = std::min(count, rows_ - fromRow + 1);
    // Done before the removal, while the old count still reaches the bottom rows that are about to
    // disappear.
    if (refresh) {
        RefreshCellRange(STableCell {fromRow, 1}, STableCell {rows_, cols_});
    }
    if (storage_ != nullptr) {
        storage_->RemoveRows(count, fromRow);
    }
    RemoveTableRows(count, fromRow);
    FitImageToTable(refresh);
}

// Changes the row count and tells the geometry and the selector, but leaves the stored data and
// the image size to the caller.
void LTableView::InsertTableRows(std::uint32_t count, TableIndexT afterRow)
{
    rows_ += count;
    if (geometry_ != nullptr) {
        geometry_->InsertRows(count, afterRow);
    }
    if (selector_ != nullptr) {
        selector_->InsertRows(count, afterRow);
    }
}

// The counterpart of InsertTableRows; the caller must have limited count to the existing rows,
// since the subtraction is unsigned.
void LTableView::RemoveTableRows(std::uint32_t count, TableIndexT fromRow)
{
    rows_ -= count;
    if (geometry_ != nullptr) {
        geometry_->RemoveRows(count, fromRow);
    }
    if (selector_ != nullptr) {
        selector_->RemoveRows(count, fromRow);
    }
}

void LTableView::RemoveAllRows(bool refresh)
{
    if (rows_ > 0) {
        RemoveRows(rows_, 1, refresh);
    }
}

void LTableView::RemoveCols(std::uint32_t count, TableIndexT fromColumn, bool refresh)
{
    if (fromColumn > cols_) {
        return;
    }
    fromColumn = std::max<TableIndexT>(fromColumn, 1);
    count = std::min(count, cols_ - fromColumn + 1);
    // Refreshed first, while the cells to be removed can still be located.
    if (refresh) {
        RefreshCellRange(STableCell {1, fromColumn}, STableCell {rows_, cols_});
    }
    // Lowered before the storage call, which steps through the rows using the reduced width.
    cols_ -= count;
    if (geometry_ != nullptr) {
        geometry_->RemoveCols(count, fromColumn);
    }
    if (storage_ != nullptr) {
        storage_->RemoveCols(count, fromColumn);
    }
    if (selector_ != nullptr) {
        selector_->RemoveCols(count, fromColumn);
    }
    FitImageToTable(refresh);
}

void LTableView::RemoveAllCols(bool refresh)
{
    if (cols_ > 0) {
        RemoveCols(cols_, 1, refresh);
    }
}

void LTableView::FitImageToTable(bool refresh)
{
    // Without a geometry there are no cell sizes, so the image keeps its size.
    if (geometry_ == nullptr) {
        return;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    geometry_->GetImageDimensions(width, height);
    ResizeImageTo(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), refresh);
}

void LTableView::CellToIndex(const STableCell& cell, TableIndexT& index) const
{
    // Numbers cells from 1 along each row: with 4 columns, cell (3, 2) is 2 * 4 + 2 = 10. Only the
    // null cell is tested for, so a cell outside the table still gets a number.
    index = cell.IsNullCell() ? 0 : (cell.row - 1) * cols_ + cell.col;
}

void LTableView::IndexToCell(TableIndexT index, STableCell& cell) const
{
    // A table without columns has no cells, and the test also prevents a division by zero below.
    if (index == 0 || cols_ == 0) {
        cell = STableCell {};
    } else {
        // Undoes CellToIndex: with 4 columns, index 10 gives row 9 / 4 + 1 = 3 and column 9 % 4 +
        // 1 = 2.
        cell = STableCell {(index - 1) / cols_ + 1, (index - 1) % cols_ + 1};
    }
}

// Walks the cells row by row. Starting from the null cell gives (1, 1), and going past the last
// cell gives the null cell and false, so a loop that starts with a null cell visits the whole
// table.
bool LTableView::GetNextCell(STableCell& cell) const
{
    if (cell.IsNullCell()) {
        cell = STableCell {1, 1};
    } else if (cell.col < cols_) {
        ++cell.col;
    } else {
        cell = STableCell {cell.row + 1, 1};
    }
    // An empty table ends here too: (1, 1) lies past 0 rows, and the second test covers a table
    // with rows but no columns.
    if (cell.row > rows_ || cols_ == 0) {
        cell = STableCell {};
        return false;
    }
    return true;
}

void LTableView::GetFirstSelectedCell(STableCell& cell) const
{
    cell = STableCell {};
    if (selector_ != nullptr) {
        selector_->GetFirstSelectedCell(cell);
    }
}

// Walks backwards; the null cell or a row below the table starts at the last cell, and stepping
// back from (1, 1) answers false.
bool LTableView::GetPreviousCell(STableCell& cell) const
{
    if (cell.IsNullCell() || cell.row > rows_) {
        cell = STableCell {rows_, cols_};
    } else if (cell.col <= 1) {
        cell = STableCell {cell.row - 1, cols_};
    } else {
        // A column beyond the table is pulled back to the last one: with 4 columns, (2, 9) gives
        // (2, 4).
        cell.col = std::min(cell.col - 1, cols_);
    }
    if (cell.row == 0 || cell.col == 0) {
        cell = STableCell {};
        return false;
    }
    return true;
}

void LTableView::ScrollCellIntoFrame(const STableCell& cell)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    GetCellImageBounds(cell, left, top, right, bottom);
    // Right and bottom are exclusive, so the cell's last pixel is tested.
    if (ImagePointIsInFrame(left, top) && ImagePointIsInFrame(right - 1, bottom - 1)) {
        return;
    }
    platform::ToolboxRect frame;
    CalcLocalFrameRect(frame);
    SPoint32 frameTopLeft;
    SPoint32 frameBottomRight;
    LocalToImagePoint(platform::ToolboxPoint {frame.top, frame.left}, frameTopLeft);
    LocalToImagePoint(platform::ToolboxPoint {frame.bottom, frame.right}, frameBottomRight);
    // Scrolls just far enough to show the right edge. With 100 to 300 in view, a cell from 280 to
    // 340 gives 40.
    std::int32_t dh = right > frameBottomRight.h ? right - frameBottomRight.h : 0;
    // The left edge wins when both do not fit: a cell from 280 to 520 would need 220, which puts
    // its left edge out of view, so 180 is used. This also handles cells to the left of the frame,
    // where the distance is negative.
    if (left - dh < frameTopLeft.h) {
        dh = left - frameTopLeft.h;
    }
    std::int32_t dv = bottom > frameBottomRight.v ? bottom - frameBottomRight.v : 0;
    if (top - dv < frameTopLeft.v) {
        dv = top - frameTopLeft.v;
    }
    ScrollPinnedImageBy(dh, dv, true);
}

void LTableView::SetTableGeometry(LTableGeometry* geometry)
{
    // Setting the same geometry again must not delete the one in use. Otherwise the table takes
    // ownership; the image size is not adjusted here.
    if (geometry != geometry_) {
        delete geometry_;
        geometry_ = geometry;
    }
}

void LTableView::GetCellImageBounds(const STableCell& cell, std::int32_t& left, std::int32_t& top,
                                    std::int32_t& right, std::int32_t& bottom) const
{
    // Without a geometry the bounds are empty rather than unset.
    left = top = right = bottom = 0;
    if (geometry_ != nullptr) {
        geometry_->GetCellImageBounds(cell, left, top, right, bottom);
    }
}

// Answers false with an empty rectangle for a cell outside the frame. A partly visible cell gets
// its whole rectangle, not the part inside the frame.
bool LTableView::GetCellLocalRect(const STableCell& cell, platform::ToolboxRect& rect) const
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    GetCellImageBounds(cell, left, top, right, bottom);
    if (!ImageRectIntersectsFrame(left, top, right, bottom)) {
        rect = platform::ToolboxRect {};
        return false;
    }
    rect = CellRectFromImage(*this, left, top, right, bottom);
    return true;
}

// Rows and columns are judged separately, so a point outside still tells on which side it lies: 0
// before the first, count + 1 past the last. With 3 rows of 20, v 59 gives row 3, while v 60 gives
// row 4 and false.
bool LTableView::CellAtImagePoint(const SPoint32& imagePoint, STableCell& cell) const
{
    cell = STableCell {};
    if (geometry_ == nullptr) {
        return false;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    geometry_->GetImageDimensions(width, height);
    bool inside = true;
    if (imagePoint.v < 0) {
        inside = false;
    } else if (static_cast<std::uint32_t>(imagePoint.v) < height) {
        cell.row = geometry_->RowAtImagePoint(imagePoint);
    } else {
        cell.row = rows_ + 1;
        inside = false;
    }
    if (imagePoint.h < 0) {
        inside = false;
    } else if (static_cast<std::uint32_t>(imagePoint.h) < width) {
        cell.col = geometry_->ColumnAtImagePoint(imagePoint);
    } else {
        cell.col = cols_ + 1;
        inside = false;
    }
    return inside;
}

std::uint16_t LTableView::GetRowHeight(TableIndexT row) const
{
    return geometry_ != nullptr ? geometry_->GetRowHeight(row) : 0;
}

void LTableView::SetRowHeight(std::uint16_t height, TableIndexT fromRow, TableIndexT toRow)
{
    if (geometry_ != nullptr) {
        geometry_->SetRowHeight(height, fromRow, toRow);
        // The geometry changes the cell size but not the image size, which must follow.
        FitImageToTable(true);
    }
}

std::uint16_t LTableView::GetColWidth(TableIndexT column) const
{
    return geometry_ != nullptr ? geometry_->GetColWidth(column) : 0;
}

void LTableView::SetColWidth(std::uint16_t width, TableIndexT fromColumn, TableIndexT toColumn)
{
    if (geometry_ != nullptr) {
        geometry_->SetColWidth(width, fromColumn, toColumn);
        FitImageToTable(true);
    }
}

void LTableView::GetCellRangeInRect(const platform::ToolboxRect& localRect, STableCell& topLeft,
                                    STableCell& bottomRight) const
{
    SPoint32 imagePoint;
    LocalToImagePoint(platform::ToolboxPoint {localRect.top, localRect.left}, imagePoint);
    CellAtImagePoint(imagePoint, topLeft);
    // A corner above or left of the table reports 0 and is moved to the first cell. A rectangle
    // wholly outside ends with its first row or column beyond its last, so loops over the range do
    // nothing.
    topLeft.row = std::max<TableIndexT>(topLeft.row, 1);
    topLeft.col = std::max<TableIndexT>(topLeft.col, 1);
    LocalToImagePoint(platform::ToolboxPoint {localRect.bottom, localRect.right}, imagePoint);
    // Bottom and right are exclusive; without this step a rectangle ending on a cell border would
    // take in the next cell.
    imagePoint.h -= 1;
    imagePoint.v -= 1;
    CellAtImagePoint(imagePoint, bottomRight);
    bottomRight.row = std::min(bottomRight.row, rows_);
    bottomRight.col = std::min(bottomRight.col, cols_);
}

void LTableView::SetTableSelector(LTableSelector* selector)
{
    // Takes ownership of the new selector; the same pointer is ignored so that it is not deleted
    // while in use.
    if (selector != selector_) {
        delete selector_;
        selector_ = selector;
    }
}

bool LTableView::CellIsSelected(const STableCell& cell) const
{
    return selector_ != nullptr && selector_->CellIsSelected(cell);
}

void LTableView::SelectCell(const STableCell& cell)
{
    if (selector_ != nullptr) {
        selector_->SelectCell(cell);
    }
}

void LTableView::SelectAllCells()
{
    if (selector_ != nullptr) {
        selector_->SelectAllCells();
    }
}

void LTableView::UnselectCell(const STableCell& cell)
{
    if (selector_ != nullptr) {
        selector_->UnselectCell(cell);
    }
}

void LTableView::UnselectAllCells()
{
    if (selector_ != nullptr) {
        selector_->UnselectAllCells();
    }
}

// Answers whether the click should go on to CellClicked: false only when a drag reached another
// cell. Without a selector every click goes on.
bool LTableView::SelectOnClick(const STableCell& cell, const MouseDownRecord& click)
{
    if (selector_ == nullptr) {
        return true;
    }
    if (selectWhileDragging_) {
        return selector_->SelectWhileDragging(cell, click);
    }
    selector_->SelectOnClick(cell, click);
    return true;
}

void LTableView::HiliteSelection(bool active, bool hilite)
{
    STableCell topLeft;
    STableCell bottomRight;
    // The range is needed only when highlighting cell by cell; otherwise the corners stay null and
    // are not read.
    if (drawSelectionPerCell_) {
        platform::ToolboxRect frame;
        CalcLocalFrameRect(frame);
        GetCellRangeInRect(frame, topLeft, bottomRight);
    }
    HiliteSelectionInRange(active, hilite, topLeft, bottomRight);
}

// Highlights the selection as active or inactive. Per cell it calls the overridable drawing
// methods; otherwise it inverts one region built from the revealed selected cells, ignoring the
// given range and hilite.
void LTableView::HiliteSelectionInRange(bool active, bool hilite, const STableCell& topLeft,
                                        const STableCell& bottomRight)
{
    if (drawSelectionPerCell_) {
        for (TableIndexT row = topLeft.row; row <= bottomRight.row; ++row) {
            for (TableIndexT col = topLeft.col; col <= bottomRight.col; ++col) {
                const STableCell cell {row, col};
                if (!CellIsSelected(cell)) {
                    continue;
                }
                if (active) {
                    DrawActiveHilite(cell, hilite);
                } else {
                    DrawInactiveHilite(cell, hilite);
                }
            }
        }
        return;
    }
    if (!FocusExposed()) {
        return;
    }
    const platform::RegionOwner region(platform::NewRegion());
    GetSelectionRegion(region.Get());
    {
        DrawStateSaver saver;
        ResetDrawState();
        gDrawContext.SetPenMode(platform::kModeXor);
        if (active) {
            platform::PaintRegion(region.Get());
        } else {
            const platform::RegionOwner outline(platform::NewRegion());
            // Outlining the joined region leaves no lines between neighbouring selected cells.
            OutlineOfRegion(region.Get(), outline.Get());
            platform::PaintRegion(outline.Get());
        }
    }
}

void LTableView::HiliteCell(const STableCell& cell, bool hilite)
{
    if (IsActive()) {
        DrawActiveHilite(cell, hilite);
    } else {
        DrawInactiveHilite(cell, hilite);
    }
}

// A hook that the single-cell selector calls after it changes the selection.
void LTableView::SelectionChanged() {}

void LTableView::SetTableStorage(LTableStorage* storage)
{
    if (storage == storage_) {
        return;
    }
    delete storage_;
    storage_ = storage;
    if (storage_ == nullptr) {
        // Without a storage the table keeps its row and column counts.
        return;
    }
    // The table takes its size from the storage, and the geometry then hears of all rows and
    // columns as inserted before the first.
    storage_->GetStorageSize(rows_, cols_);
    if (geometry_ != nullptr) {
        geometry_->InsertRows(rows_, 0);
        geometry_->InsertCols(cols_, 0);
    }
    FitImageToTable(false);
}

void LTableView::SetCellData(const STableCell& cell, const void* data, std::uint32_t size)
{
    if (storage_ != nullptr) {
        storage_->SetCellData(cell, data, size);
    }
}

void LTableView::GetCellData(const STableCell& cell, void* buffer, std::uint32_t& size) const
{
    if (storage_ != nullptr) {
        storage_->GetCellData(cell, buffer, size);
    } else {
        size = 0;
    }
}

bool LTableView::FindCellWithData(STableCell& cell, const void* data, std::uint32_t size) const
{
    return storage_ != nullptr && storage_->FindCellWithData(cell, data, size);
}

void LTableView::RefreshCell(const STableCell& cell)
{
    platform::ToolboxRect rect;
    // A cell outside the frame has nothing to redraw; the rectangle is converted because
    // invalidation works in port coordinates.
    if (IsVisible() && GetCellLocalRect(cell, rect)) {
        LocalToPortRect(rect);
        InvalPortRect(rect);
    }
}

void LTableView::RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight)
{
    if (!IsVisible()) {
        return;
    }
    const platform::ToolboxRect revealed = GetRevealedRect();
    platform::ToolboxRect localRevealed = revealed;
    PortToLocalRect(localRevealed);
    STableCell shownTopLeft;
    STableCell shownBottomRight;
    GetCellRangeInRect(localRevealed, shownTopLeft, shownBottomRight);
    // Limits the range to the revealed cells, so a request for rows 5 to 100 with rows 1 to 12
    // revealed covers only 5 to 12.
    const STableCell first {std::max(topLeft.row, shownTopLeft.row), std::max(topLeft.col, shownTopLeft.col)};
    const STableCell last {std::min(bottomRight.row, shownBottomRight.row),
                           std::min(bottomRight.col, shownBottomRight.col)};
    if (first.row > last.row || first.col > last.col) {
        return;
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t unused = 0;
    // The first cell supplies the left and top edges and the last cell the right and bottom, which
    // together enclose the range.
    GetCellImageBounds(first, left, top, unused, unused);
    GetCellImageBounds(last, unused, unused, right, bottom);
    platform::ToolboxRect rect = CellRectFromImage(*this, left, top, right, bottom);
    LocalToPortRect(rect);
    if (platform::IntersectRects(rect, revealed, rect)) {
        InvalPortRect(rect);
    }
}

void LTableView::GetSelectionRegion(platform::RegionHandle region) const
{
    platform::ClearRegion(region);
    platform::ToolboxRect revealed = GetRevealedRect();
    // With nothing revealed the region stays empty.
    if (revealed.left >= revealed.right || revealed.top >= revealed.bottom) {
        return;
    }
    PortToLocalRect(revealed);
    STableCell topLeft;
    STableCell bottomRight;
    GetCellRangeInRect(revealed, topLeft, bottomRight);
    const platform::RegionOwner cellRegion(platform::NewRegion());
    for (TableIndexT row = topLeft.row; row <= bottomRight.row; ++row) {
        for (TableIndexT col = topLeft.col; col <= bottomRight.col; ++col) {
            const STableCell cell {row, col};
            platform::ToolboxRect rect;
            // The rectangle is filled in by the second test, so the region is only built for a
            // selected cell inside the frame.
            if (CellIsSelected(cell) && GetCellLocalRect(cell, rect)) {
                platform::SetRectRegion(cellRegion.Get(), rect);
                platform::UnionRegions(region, cellRegion.Get(), region);
            }
        }
    }
}

// Drawing is focused last, only after the cell proves valid and inside the frame. On true, rect
// holds the cell's local rectangle.
bool LTableView::FocusCell(const STableCell& cell, platform::ToolboxRect& rect)
{
    return IsValidCell(cell) && GetCellLocalRect(cell, rect) && FocusExposed();
}

// The flag is ignored because XOR makes drawing and erasing the same step; an override that draws
// differently can use it.
void LTableView::DrawActiveHilite(const STableCell& cell, bool)
{
    platform::ToolboxRect rect;
    if (FocusCell(cell, rect)) {
        // Through a region with the XOR pen, as the whole selection is
        // inverted, so that exactly the cell's pixels change.
        const platform::RegionOwner region(platform::NewRegion());
        platform::SetRectRegion(region.Get(), rect);
        {
            DrawStateSaver saver;
            ResetDrawState();
            gDrawContext.SetPenMode(platform::kModeXor);
            platform::PaintRegion(region.Get());
        }
    }
}

// Frames the cell instead of filling it; as with the active form, a second call removes the frame.
void LTableView::DrawInactiveHilite(const STableCell& cell, bool)
{
    platform::ToolboxRect rect;
    if (FocusCell(cell, rect)) {
        DrawStateSaver saver;
        ResetDrawState();
        gDrawContext.SetPenMode(platform::kModeXor);
        gDrawContext.FrameRect(rect);
    }
}

void LTableView::CellClicked(const STableCell&, const MouseDownRecord&) {}

// A hook for drawing one cell; DrawSelf passes an empty rectangle for a cell that does not meet
// the frame.
void LTableView::DrawCell(const STableCell&, const platform::ToolboxRect&) {}

void LTableView::ClickSelf(const MouseDownRecord& record)
{
    SPoint32 imagePoint;
    LocalToImagePoint(record.localPoint, imagePoint);
    STableCell cell;
    if (!CellAtImagePoint(imagePoint, cell)) {
        // A click beside the cells clears the selection and is not reported as a cell click.
        UnselectAllCells();
    } else if (SelectOnClick(cell, record)) {
        CellClicked(cell, record);
    }
}

bool LTableView::PointsAreClose(platform::ToolboxPoint a, platform::ToolboxPoint b) const
{
    // Adds to the base test that both points must fall in the same cell, so two points one pixel
    // apart across a row border are not close.
    if (!LView::PointsAreClose(a, b)) {
        return false;
    }
    SPoint32 imageA;
    SPoint32 imageB;
    LocalToImagePoint(a, imageA);
    LocalToImagePoint(b, imageB);
    STableCell cellA;
    STableCell cellB;
    CellAtImagePoint(imageA, cellA);
    CellAtImagePoint(imageB, cellB);
    return cellA == cellB;
}

void LTableView::DrawSelf()
{
    SetTextTraits(textTraitsID_);
    const platform::RegionOwner update(GetLocalUpdateRgn());
    const platform::ToolboxRect bounds = platform::RegionBounds(update.Get());
    STableCell topLeft;
    STableCell bottomRight;
    // Uses the bounds of the update area, so cells between separate parts of it are drawn as well.
    GetCellRangeInRect(bounds, topLeft, bottomRight);
    for (TableIndexT row = topLeft.row; row <= bottomRight.row; ++row) {
        for (TableIndexT col = topLeft.col; col <= bottomRight.col; ++col) {
            const STableCell cell {row, col};
            platform::ToolboxRect rect;
            GetCellLocalRect(cell, rect);
            DrawCell(cell, rect);
        }
    }
    // Cells outside the update area would be clipped away.
    HiliteSelectionInRange(IsActive(), true, topLeft, bottomRight);
}

void LTableView::ActivateSelf()
{
    // The inactive form is removed before the active one is drawn; each state is passed
    // explicitly, so neither call depends on IsActive.
    HiliteSelection(false, false);
    HiliteSelection(true, true);
}

void LTableView::DeactivateSelf()
{
    // The reverse of ActivateSelf: inverting again removes the active form before the inactive one
    // appears.
    HiliteSelection(true, false);
    HiliteSelection(false, true);
}
