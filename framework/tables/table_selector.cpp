/*
 * Keeps the single selected cell of a table and changes it for clicks, drags and table edits. Each
 * change of cell by selecting goes through SelectCell, which has the table redraw the old and new
 * cells and then reports the change. The table's highlighting inverts pixels, so a cell has to be
 * highlighted and unhighlighted in matching pairs.
 */
#include "framework/tables/table_selector.h"

#include <algorithm>

#include "framework/tables/table_view.h"
#include "platform/input_events.h"

void LTableSelector::InsertRows(std::uint32_t, TableIndexT) {}

void LTableSelector::InsertCols(std::uint32_t, TableIndexT) {}

void LTableSelector::RemoveRows(std::uint32_t, TableIndexT) {}

void LTableSelector::RemoveCols(std::uint32_t, TableIndexT) {}

bool LSingleTableSelector::CellIsSelected(const STableCell& cell) const
{
    // While nothing is selected, the null cell compares equal and answers true.
    return cell == selected_;
}

void LSingleTableSelector::GetFirstSelectedCell(STableCell& cell) const
{
    cell = selected_;
}

void LSingleTableSelector::SelectCell(const STableCell& cell)
{
    // Selecting the same cell again causes no redraw and no second SelectionChanged.
    if (cell == selected_) {
        return;
    }
    const STableCell old = selected_;
    selected_ = cell;
    table_->HiliteCell(old, false);
    table_->HiliteCell(cell, true);
    table_->SelectionChanged();
}

// Does nothing, since this selector holds at most one cell.
void LSingleTableSelector::SelectAllCells() {}

void LSingleTableSelector::UnselectCell(const STableCell& cell)
{
    if (cell != selected_) {
        return;
    }
    table_->HiliteCell(cell, false);
    selected_ = STableCell {};
    table_->SelectionChanged();
}

void LSingleTableSelector::UnselectAllCells()
{
    table_->HiliteCell(selected_, false);
    selected_ = STableCell {};
    table_->SelectionChanged();
}

void LSingleTableSelector::SelectOnClick(const STableCell& cell, const MouseDownRecord& click)
{
    if (cell != selected_) {
        SelectCell(cell);
    } else if ((click.event.modifiers & kTableToggleModifiers) != 0) {
        // A plain click on the selected cell leaves it selected; only a toggle modifier turns it
        // off.
        UnselectCell(cell);
    }
}

bool LSingleTableSelector::SelectWhileDragging(const STableCell& cell, const MouseDownRecord&)
{
    SelectCell(cell);
    bool stayed = true;
    STableCell previous = cell;
    while (platform::StillDown()) {
        table_->FocusDraw();
        platform::ToolboxPoint mouse;
        table_->GetMouseLocal(mouse);
        if (table_->AutoScrollImage(mouse)) {
            platform::ToolboxRect frame;
            table_->CalcLocalFrameRect(frame);
            // After a scroll the pointer may lie outside the frame, so it is pulled to the nearest
            // pixel inside; right and bottom are exclusive, hence the 1.
            mouse.h = std::clamp(mouse.h, frame.left, static_cast<std::int16_t>(frame.right - 1));
            mouse.v = std::clamp(mouse.v, frame.top, static_cast<std::int16_t>(frame.bottom - 1));
        }
        SPoint32 imagePoint;
        table_->LocalToImagePoint(mouse, imagePoint);
        STableCell current;
        table_->CellAtImagePoint(imagePoint, current);
        if (current != previous) {
            previous = current;
            // Never set back: dragging from row 2 to row 3 and back still answers false, so
            // ClickSelf does not call CellClicked.
            stayed = false;
            // Outside the cells the last valid cell stays selected.
            if (table_->IsValidCell(current)) {
                SelectCell(current);
            }
        }
    }
    return stayed;
}

void LSingleTableSelector::InsertRows(std::uint32_t count, TableIndexT afterRow)
{
    // With no selection the row is 0, which no unsigned afterRow is below, so it stays 0.
    if (afterRow < selected_.row) {
        selected_.row += count;
    }
}

void LSingleTableSelector::InsertCols(std::uint32_t count, TableIndexT afterColumn)
{
    if (afterColumn < selected_.col) {
        selected_.col += count;
    }
}

void LSingleTableSelector::RemoveRows(std::uint32_t count, TableIndexT fromRow)
{
    if (selected_.row < fromRow) {
        return;
    }
    // Removing 2 rows from row 3 takes rows 3 and 4: a selection in row 5 moves to row 3, one in
    // row 4 is cleared.
    if (fromRow + count - 1 < selected_.row) {
        selected_.row -= count;
    } else {
        selected_ = STableCell {};
    }
}

void LSingleTableSelector::RemoveCols(std::uint32_t count, TableIndexT fromColumn)
{
    if (selected_.col < fromColumn) {
        return;
    }
    if (fromColumn + count - 1 < selected_.col) {
        selected_.col -= count;
    } else {
        selected_ = STableCell {};
    }
}
