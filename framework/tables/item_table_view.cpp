/*
 * Keeps an outline list, the table's cell storage and its row geometry in step as items are added,
 * removed, opened and closed. An insertion or removal first changes the list, which answers item
 * numbers or counts; the storage, when there is one, is then told in item numbers, and the
 * inherited row calls in visible rows. A visible index of 0 means the item is hidden, and the row
 * part is skipped. Collapsing and expanding leave the storage alone. A click on a triangle passes
 * from ClickSelf to TrackFlag, which only draws, and then to the method that changes the list.
 */
#include "framework/tables/item_table_view.h"

#include <algorithm>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Rows of the strip behind the turning triangle.
constexpr std::int16_t kStripHeight = 11;
// The box a triangle icon is drawn in.
constexpr std::int16_t kIconSize = 32;

} // namespace

LItemTableView::LItemTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LTableView(paneInfo, viewInfo)
{
    InitItemTable();
}

LItemTableView::LItemTableView(LStream& stream) : LTableView(stream)
{
    InitItemTable();
}

LItemTableView::~LItemTableView()
{
    delete itemList_;
}

void LItemTableView::InitItemTable()
{
    SetReconcileOverhang(false);
    SetDrawSelectionPerCell(true);
    // Both constructors come through here, so itemList_ points at a list from then on. The other
    // methods use it without a null check, and SetItemList refuses null to keep that true.
    itemList_ = new LOutlineItemList;
}

TableIndexT LItemTableView::CountStoredRows() const
{
    return itemList_->CountItems();
}

void LItemTableView::GetTableSize(TableIndexT& items, TableIndexT& columns) const
{
    // rows_ would give a smaller number whenever something is collapsed, since it counts only the
    // rows that show.
    items = itemList_->CountItems();
    columns = cols_;
}

void LItemTableView::InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data, std::uint32_t size,
                                bool refresh)
{
    InsertSiblingRows(count, afterRow, data, size, false, refresh);
}

TableIndexT LItemTableView::InsertSiblingRows(std::uint32_t count, TableIndexT afterItem, const void* data,
                                              std::uint32_t size, bool canExpand, bool refresh)
{
    if (count == 0) {
        return 0;
    }
    // The list reads an index past its end as "after the last top-level item". Clamping first
    // makes the new items siblings of the very last item instead, at whatever depth that one lies.
    afterItem = std::min(afterItem, itemList_->CountItems());
    const TableIndexT first = itemList_->InsertSiblings(count, afterItem, canExpand);
    if (storage_ != nullptr) {
        // New siblings go after the whole subtree of afterItem, so the storage position comes from
        // first, not from afterItem. With item 2 holding three descendants, first is 6 and the
        // data goes in after storage row 5.
        storage_->InsertRows(count, first - 1, data, size);
    }
    const TableIndexT row = itemList_->VisibleIndexOf(first);
    // The new items lie inside something collapsed: their data is stored, but there are no table
    // rows to add until an ancestor opens.
    if (row == 0) {
        return first;
    }
    InsertTableRows(count, row - 1);
    FitImageToTable(false);
    if (refresh) {
        RefreshRowsFrom(first);
    }
    return first;
}

TableIndexT LItemTableView::InsertChildRows(std::uint32_t count, TableIndexT parentItem, const void* data,
                                            std::uint32_t size, bool canExpand, bool refresh)
{
    // Has to be read before the insertion, because InsertChildren marks the parent as expandable.
    // Parent 0 is the top level, which has no triangle to gain.
    const bool couldExpand = parentItem == 0 || itemList_->CanExpand(parentItem);
    const TableIndexT first = itemList_->InsertChildren(count, parentItem, canExpand);
    // Nothing was inserted: the count was 0 or there is no such parent, so the storage must not
    // change either.
    if (first == 0) {
        return 0;
    }
    if (storage_ != nullptr) {
        // First children directly follow their parent in item order, so the parent's own number is
        // the storage row to insert after, hidden or not.
        storage_->InsertRows(count, parentItem, data, size);
    }
    const TableIndexT row = itemList_->VisibleIndexOf(first);
    if (row == 0) {
        // The rows stay hidden, but a parent that shows needs its new
        // triangle.
        if (refresh && !couldExpand) {
            RefreshParentRow(parentItem);
        }
        return first;
    }
    InsertTableRows(count, row - 1);
    FitImageToTable(false);
    if (refresh) {
        // A parent that has just gained its triangle must be redrawn too; otherwise drawing from
        // the first new row is enough.
        RefreshRowsFrom(couldExpand ? first : parentItem);
    }
    return first;
}

TableIndexT LItemTableView::AppendChildRow(TableIndexT parentItem, const void* data, std::uint32_t size,
                                           bool canExpand, bool refresh)
{
    const bool couldExpand = parentItem == 0 || itemList_->CanExpand(parentItem);
    const TableIndexT item = itemList_->AppendChild(parentItem, canExpand);
    if (item == 0) {
        return 0;
    }
    if (storage_ != nullptr) {
        // The new item follows the subtrees of all its earlier siblings, so its place is known
        // only from the list's answer. If parent 3 has descendants 4 to 7, the item is 8 and goes
        // in after storage row 7.
        storage_->InsertRows(1, item - 1, data, size);
    }
    const TableIndexT row = itemList_->VisibleIndexOf(item);
    if (row == 0) {
        if (refresh && !couldExpand) {
            RefreshParentRow(parentItem);
        }
        return item;
    }
    InsertTableRows(1, row - 1);
    FitImageToTable(false);
    if (refresh) {
        RefreshRowsFrom(couldExpand ? item : parentItem);
    }
    return item;
}

void LItemTableView::RemoveRows(std::uint32_t count, TableIndexT fromRow, bool refresh)
{
    if (count != 1) {
        return;
    }
    const TableIndexT item = fromRow;
    // Looked up before the removal, after which this number belongs to a different item or to
    // none.
    const TableIndexT row = itemList_->VisibleIndexOf(item);
    std::uint32_t removed = 0;
    std::uint32_t removedVisible = 0;
    if (!itemList_->RemoveItem(item, removed, removedVisible)) {
        return;
    }
    if (storage_ != nullptr) {
        // The two counts differ when part of the subtree is hidden. Removing a collapsed item with
        // four descendants takes five rows from the storage but one from the table.
        storage_->RemoveRows(removed, item);
    }
    if (removedVisible == 0) {
        return;
    }
    if (refresh) {
        // Done while rows_ still has the old count, so the area that the last rows are about to
        // leave is redrawn as well.
        RefreshCellRange(STableCell {row, 1}, STableCell {rows_, cols_});
    }
    RemoveTableRows(removedVisible, row);
    FitImageToTable(refresh);
}

void LItemTableView::RemoveAllRows(bool refresh)
{
    const TableIndexT items = itemList_->CountItems();
    if (items == 0) {
        return;
    }
    if (refresh) {
        RefreshCellRange(STableCell {1, 1}, STableCell {rows_, cols_});
    }
    // Made before the old list is deleted: if the allocation throws, itemList_ still points at a
    // live list.
    LAbstractOutlineItemList* empty = new LOutlineItemList;
    delete itemList_;
    itemList_ = empty;
    // The storage holds every item, hidden ones too; the geometry and the
    // selector only the rows.
    if (storage_ != nullptr) {
        storage_->RemoveRows(items, 1);
    }
    RemoveTableRows(rows_, 1);
    FitImageToTable(refresh);
}

void LItemTableView::SetItemList(LAbstractOutlineItemList* list)
{
    // Setting the current list again must do nothing, since the code below would delete it and
    // then go on using it.
    if (list == nullptr || list == itemList_) {
        return;
    }
    delete itemList_;
    // The table owns the list from here on. The storage is not touched, so matching its rows to
    // the new list's items is left to the caller.
    itemList_ = list;
    UnselectAllCells();
    if (geometry_ != nullptr) {
        geometry_->RemoveRows(rows_, 1);
    }
    // Changed only after the geometry has dropped its old rows, because that call needs the old
    // count.
    rows_ = itemList_->CountVisibleItems();
    if (geometry_ != nullptr) {
        geometry_->InsertRows(rows_, 0);
    }
    FitImageToTable(false);
    Refresh();
}

void LItemTableView::CollapseRow(TableIndexT item)
{
    if (!itemList_->CanExpand(item)) {
        return;
    }
    // The count is 0 for an item that is already collapsed, has no children or is itself hidden.
    // In the last case its collapsed state still changes, and shows once its ancestors open.
    if (const std::uint32_t hidden = itemList_->Collapse(item); hidden > 0) {
        RowsHidden(hidden, item);
    }
}

void LItemTableView::CollapseRowAll(TableIndexT item)
{
    if (!itemList_->CanExpand(item)) {
        return;
    }
    if (const std::uint32_t hidden = itemList_->CollapseAll(item); hidden > 0) {
        RowsHidden(hidden, item);
    }
}

void LItemTableView::ExpandRow(TableIndexT item)
{
    if (!itemList_->CanExpand(item)) {
        return;
    }
    if (const std::uint32_t shown = itemList_->Expand(item); shown > 0) {
        RowsShown(shown, item);
    }
}

void LItemTableView::ExpandRowAll(TableIndexT item)
{
    if (!itemList_->CanExpand(item)) {
        return;
    }
    if (!itemList_->IsExpanded(item)) {
        // Every row shown lies right below the item.
        if (const std::uint32_t shown = itemList_->ExpandAll(item); shown > 0) {
            RowsShown(shown, item);
        }
        return;
    }
    // Already expanded: the rows appear below each descendant that opens,
    // so the geometry and the selector are told descendant by descendant.
    // The image is fitted once at the end, and every changed row lies below
    // the first descendant that opened.
    TableIndexT firstOpened = 0;
    const std::uint32_t descendants = itemList_->CountDescendants(item);
    for (TableIndexT descendant = item + 1; descendant <= item + descendants; ++descendant) {
        if (const std::uint32_t shown = itemList_->Expand(descendant); shown > 0) {
            // Descendants are visited in item order, so this row number already allows for rows
            // added by earlier ones. Say item 3 is open at row 3, with collapsed children 4
            // (holding 5 and 6) and 7 (holding 8). Opening 4 adds two rows after row 4, which
            // moves item 7 from row 5 to row 7, and item 8 then goes in after row 7.
            InsertTableRows(shown, itemList_->VisibleIndexOf(descendant));
            if (firstOpened == 0) {
                firstOpened = descendant;
            }
        }
    }
    if (firstOpened != 0) {
        FitImageToTable(false);
        RefreshRowsBelow(firstOpened);
    }
}

void LItemTableView::RevealRow(TableIndexT item)
{
    if (item == 0 || item > itemList_->CountItems() || itemList_->VisibleIndexOf(item) != 0) {
        return;
    }
    TableIndexT outermost = 0;
    // Works from the inside out. Opening a parent that is still hidden only sets its state, so the
    // table hears of the rows once, when the outermost collapsed ancestor opens. With 1 holding 2
    // holding 3, and both 1 and 2 collapsed, revealing 3 ends in a single call for two rows below
    // item 1.
    for (TableIndexT parent = itemList_->ParentOf(item); parent != 0; parent = itemList_->ParentOf(parent)) {
        if (!itemList_->IsExpanded(parent)) {
            ExpandRow(parent);
            outermost = parent;
        }
    }
    if (outermost != 0) {
        // ExpandRow redraws only what lies below the ancestor; starting at its own row brings its
        // triangle up to date as well.
        RefreshRowsFrom(outermost);
    }
}

void LItemTableView::RefreshRowsFrom(TableIndexT item)
{
    const TableIndexT row = item == 0 ? 1 : itemList_->VisibleIndexOf(item);
    if (row != 0) {
        RefreshCellRange(STableCell {row, 1}, STableCell {rows_, cols_});
    }
}

void LItemTableView::RefreshRowsBelow(TableIndexT item)
{
    const TableIndexT row = item == 0 ? 0 : itemList_->VisibleIndexOf(item);
    if (item == 0 || row != 0) {
        RefreshCellRange(STableCell {row + 1, 1}, STableCell {rows_, cols_});
    }
}

void LItemTableView::RefreshParentRow(TableIndexT parentItem)
{
    if (const TableIndexT row = itemList_->VisibleIndexOf(parentItem); row != 0) {
        RefreshCellRange(STableCell {row, 1}, STableCell {row, cols_});
    }
}

void LItemTableView::RowsShown(std::uint32_t count, TableIndexT item)
{
    InsertTableRows(count, itemList_->VisibleIndexOf(item));
    FitImageToTable(false);
    // Comes after the insertion so that the range reaches the new last row.
    RefreshRowsBelow(item);
}

void LItemTableView::RowsHidden(std::uint32_t count, TableIndexT item)
{
    // Runs before the removal, while rows_ still includes the rows being hidden. The item's own
    // row number is unaffected by its collapse, so it can still be looked up here and below.
    RefreshRowsBelow(item);
    RemoveTableRows(count, itemList_->VisibleIndexOf(item) + 1);
    FitImageToTable(false);
}

void LItemTableView::GetFlagRect(const STableCell& cell, platform::ToolboxRect& rect) const
{
    platform::ToolboxRect cellRect;
    GetCellLocalRect(cell, cellRect);
    rect.top = static_cast<std::int16_t>(cellRect.top + flagOffsets_.top);
    rect.left = static_cast<std::int16_t>(cellRect.left + flagOffsets_.left);
    // The size is the difference of the offsets: with the defaults, a cell at top 40 and left 0
    // gives a 16 by 16 rectangle from (42, 2) to (58, 18).
    rect.bottom = static_cast<std::int16_t>(rect.top + flagOffsets_.bottom - flagOffsets_.top);
    rect.right = static_cast<std::int16_t>(rect.left + flagOffsets_.right - flagOffsets_.left);
}

void LItemTableView::DrawFlag(const STableCell& cell, TableIndexT item)
{
    if (!itemList_->CanExpand(item)) {
        return;
    }
    platform::ToolboxRect flag;
    GetFlagRect(cell, flag);
    DrawFlagIcon(itemList_->IsExpanded(item) ? kExpandedIcon : kCollapsedIcon, flag);
}

void LItemTableView::DrawFlagIcon(std::int16_t iconID, const platform::ToolboxRect& flagRect)
{
    const platform::ToolboxRect box {flagRect.top, flagRect.left, static_cast<std::int16_t>(flagRect.top + kIconSize),
                                     static_cast<std::int16_t>(flagRect.left + kIconSize)};
    gDrawContext.DrawIcon(iconID, box);
}

void LItemTableView::ClickSelf(const MouseDownRecord& record)
{
    SPoint32 imagePoint;
    LocalToImagePoint(record.localPoint, imagePoint);
    STableCell cell;
    if (!CellAtImagePoint(imagePoint, cell)) {
        UnselectAllCells();
        return;
    }
    const TableIndexT item = itemList_->ItemIndexOfVisible(cell.row);
    platform::ToolboxRect flag;
    GetFlagRect(cell, flag);
    if (itemList_->CanExpand(item) && PointInQDRect(record.localPoint, flag)) {
        FocusDraw();
        // Kept from before the tracking, as it picks both the drawing and the action. TrackFlag
        // itself leaves the list unchanged.
        const bool expanded = itemList_->IsExpanded(item);
        if (TrackFlag(flag, record.localPoint, expanded, CellIsSelected(cell))) {
            const bool allLevels = (record.event.modifiers & platform::kModifierAltOption) != 0;
            if (expanded) {
                allLevels ? CollapseRowAll(item) : CollapseRow(item);
            } else {
                allLevels ? ExpandRowAll(item) : ExpandRow(item);
            }
            // The collapse and expand methods redraw only below the item, so its own cell is done
            // here. Its row number still holds, since rows came or went only beneath it.
            RefreshCell(cell);
        }
        return;
    }
    if (SelectOnClick(cell, record)) {
        CellClicked(cell, record);
    }
}

bool LItemTableView::TrackFlag(const platform::ToolboxRect& flagRect, platform::ToolboxPoint start, bool expanded,
                               bool selected)
{
    if (!PointInQDRect(start, flagRect)) {
        return false;
    }
    const std::int16_t plain = expanded ? kExpandedIcon : kCollapsedIcon;
    const std::int16_t pressed = static_cast<std::int16_t>(plain + 1);
    DrawFlagIcon(pressed, flagRect);

    platform::ToolboxPoint mouse = start;
    bool inside = true;
    while (platform::StillDown()) {
        GetMouseLocal(mouse);
        const bool nowInside = PointInQDRect(mouse, flagRect);
        // Draws only when the mouse crosses the edge of the rectangle, not on each pass of the
        // loop.
        if (nowInside != inside) {
            FocusDraw();
            DrawFlagIcon(nowInside ? pressed : plain, flagRect);
            inside = nowInside;
        }
    }
    // The release point decides, not the last position seen in the loop, so a quick move between
    // the two is still judged correctly.
    GetReleasePointLocal(mouse);
    FocusDraw();
    if (!PointInQDRect(mouse, flagRect)) {
        DrawFlagIcon(plain, flagRect);
        return false;
    }

    // The triangle turns: half-way, then pointing the new way pressed, then
    // plain.
    PaintTurnStrip(flagRect, selected);
    platform::Delay(kTurnStepTicks);
    FocusDraw();
    DrawFlagIcon(kHalfTurnedIcon, flagRect);
    platform::Delay(kTurnStepTicks);
    FocusDraw();
    // Covers the half-turned triangle before the new one is drawn; the call before the first delay
    // does the same for the pressed one.
    PaintTurnStrip(flagRect, selected);
    const std::int16_t turned = expanded ? kCollapsedIcon : kExpandedIcon;
    DrawFlagIcon(static_cast<std::int16_t>(turned + 1), flagRect);
    platform::Delay(kTurnStepTicks);
    FocusDraw();
    DrawFlagIcon(turned, flagRect);
    // The caller changes the list on this answer; until then only the picture has turned.
    return true;
}

void LItemTableView::PaintTurnStrip(const platform::ToolboxRect& flagRect, bool selected)
{
    const platform::ToolboxRect strip {flagRect.top, flagRect.left,
                                       static_cast<std::int16_t>(flagRect.top + kStripHeight), flagRect.right};
    ColourStateSaver colours;
    // The pane's user constant picks the colours. Only the two strip styles depend on the
    // selection; the default case erases the strip the same way for both.
    switch (GetUserCon()) {
    case kBlackOrWhiteStrip:
        gDrawContext.SetForeColor(selected ? TRGBColour {0, 0, 0} : TRGBColour {0xFFFF, 0xFFFF, 0xFFFF});
        break;
    case kOliveStrip:
        gDrawContext.SetForeColor(selected ? TRGBColour {0x6318, 0x6318, 0x0000}
                                           : TRGBColour {0x9999, 0x9999, 0x6666});
        break;
    default:
        // The background the pane has now.
        gDrawContext.EraseRect(strip);
        return;
    }
    gDrawContext.PaintRect(strip);
}
