/*
 * Lays cells out on a plain grid in image coordinates, with one column width and one row height,
 * and turns image points back into rows and columns by division. The row and column counts are
 * read from the table when the image size is wanted, so inserted or removed rows need no
 * bookkeeping here. A new cell size is passed to the table as its scroll unit.
 */
#include "framework/tables/table_geometry.h"

#include "framework/tables/table_view.h"

void LTableGeometry::InsertRows(std::uint32_t, TableIndexT) {}

void LTableGeometry::InsertCols(std::uint32_t, TableIndexT) {}

void LTableGeometry::RemoveRows(std::uint32_t, TableIndexT) {}

void LTableGeometry::RemoveCols(std::uint32_t, TableIndexT) {}

// Both sizes start at 0, so a nonzero argument counts as a change in the setters and calls into
// the table at once.
LUniformTableGeometry::LUniformTableGeometry(LTableView* table, std::uint16_t colWidth, std::uint16_t rowHeight)
    : LTableGeometry(table)
{
    SetColWidth(colWidth, 0, 0);
    SetRowHeight(rowHeight, 0, 0);
}

void LUniformTableGeometry::GetCellImageBounds(const STableCell& cell, std::int32_t& left, std::int32_t& top,
                                               std::int32_t& right, std::int32_t& bottom) const
{
    // Right and bottom are exclusive: with a width of 50, column 3 spans 100 to 150.
    left = static_cast<std::int32_t>(colWidth_ * (cell.col - 1));
    right = static_cast<std::int32_t>(colWidth_ * cell.col);
    top = static_cast<std::int32_t>(rowHeight_ * (cell.row - 1));
    bottom = static_cast<std::int32_t>(rowHeight_ * cell.row);
}

TableIndexT LUniformTableGeometry::RowAtImagePoint(const SPoint32& imagePoint) const
{
    if (rowHeight_ == 0 || imagePoint.v < 0) {
        return 0;
    }
    // With a height of 16, v from 0 to 15 gives row 1 and 16 gives row 2. Nothing bounds the row
    // from above; LTableView::CellAtImagePoint compares the point with the image height first.
    return static_cast<TableIndexT>(imagePoint.v) / rowHeight_ + 1;
}

TableIndexT LUniformTableGeometry::ColumnAtImagePoint(const SPoint32& imagePoint) const
{
    if (colWidth_ == 0 || imagePoint.h < 0) {
        return 0;
    }
    return static_cast<TableIndexT>(imagePoint.h) / colWidth_ + 1;
}

void LUniformTableGeometry::GetImageDimensions(std::uint32_t& width, std::uint32_t& height) const
{
    TableIndexT rows = 0;
    TableIndexT columns = 0;
    table_->GetTableSize(rows, columns);
    width = colWidth_ * columns;
    height = rowHeight_ * rows;
}

std::uint16_t LUniformTableGeometry::GetRowHeight(TableIndexT) const
{
    return rowHeight_;
}

void LUniformTableGeometry::SetRowHeight(std::uint16_t height, TableIndexT, TableIndexT)
{
    if (height == rowHeight_) {
        return;
    }
    rowHeight_ = height;
    SPoint32 unit;
    // The old unit is read so that the horizontal part is kept.
    table_->GetScrollUnit(unit);
    table_->SetScrollUnit(unit.h, height);
    table_->Refresh();
}

std::uint16_t LUniformTableGeometry::GetColWidth(TableIndexT) const
{
    return colWidth_;
}

void LUniformTableGeometry::SetColWidth(std::uint16_t width, TableIndexT, TableIndexT)
{
    if (width == colWidth_) {
        return;
    }
    colWidth_ = width;
    SPoint32 unit;
    table_->GetScrollUnit(unit);
    table_->SetScrollUnit(width, unit.v);
    table_->Refresh();
}
