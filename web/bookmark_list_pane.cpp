/*
 * Shows bookmarks as a one-column table whose cells hold pointers to items, and broadcasts clicks
 * and selection changes. AppendItem stores an item's address in a new row, and ItemAtRow reads it
 * back for drawing and for SelectedItem. Drawing arrives by two paths, DrawCell for a redraw of
 * the table and the two hilite overrides for a changed highlight; both end in DrawRow, which
 * repaints the whole row in one of three looks. An item must outlive its row, because its title is
 * read again at each draw.
 */
#include "web/bookmark_list_pane.h"

#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/text_layout.h"
#include "framework/drawing/text_traits.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "platform/rgb_colour.h"
#include "web/bookmark_item.h"

namespace {

constexpr TRGBColour kBookmarkListBackground {0xFFFF, 0xFFFF, 0xFFFF};
// Channels are 16 bits wide with 0xFFFF as full intensity, so this blue is 20% red, 33% green and
// 67% blue.
constexpr TRGBColour kBookmarkListSelected {0x3333, 0x5555, 0xAAAA};
constexpr TRGBColour kBookmarkListSelectedInactive {0xCCCC, 0xCCCC, 0xCCCC};
constexpr TRGBColour kBookmarkListText {0, 0, 0};
constexpr TRGBColour kBookmarkListSelectedText {0xFFFF, 0xFFFF, 0xFFFF};

// The icon's square and the title's start and baseline in a row.
constexpr std::int16_t kBookmarkIconLeft = 3;
constexpr std::int16_t kBookmarkIconTop = 1;
constexpr std::int16_t kBookmarkIconSize = 16;
// The icon ends at 3 + 16 = 19, which leaves a gap of 5 before the title.
constexpr std::int16_t kBookmarkTitleLeft = 24;
constexpr std::int16_t kBookmarkTitleRightMargin = 4;
constexpr std::int16_t kBookmarkTitleBaseline = 13;

} // namespace

TBookmarkListPane::TBookmarkListPane(LStream& stream) : LTableView(stream)
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    // An empty or inverted frame gives a width of 1, so the subtraction cannot turn into a huge
    // unsigned column width.
    const auto width = static_cast<std::uint16_t>(frame.right > frame.left ? frame.right - frame.left : 1);
    SetTableGeometry(new LUniformTableGeometry(this, width, kRowHeight));
    SetTableSelector(new LSingleTableSelector(this));
    // A cell is exactly one pointer wide; AppendItem and ItemAtRow must keep to this size.
    SetTableStorage(new LArrayTableStorage(this, sizeof(TBookmarkItem*)));
    InsertCols(1, 0);
    SetTextTraitsID(kTextTraits);
    SetDrawSelectionPerCell(true);
}

void TBookmarkListPane::AppendItem(TBookmarkItem& item)
{
    TBookmarkItem* pointer = &item;
    // Inserting after row rows_, the current last row, puts the item at the end; the data passed
    // is the pointer, not the item.
    InsertRows(1, rows_, &pointer, sizeof pointer, true);
}

void TBookmarkListPane::RemoveItemRow(TableIndexT row)
{
    if (IsValidRow(row)) {
        RemoveRows(1, row, true);
    }
}

TBookmarkItem* TBookmarkListPane::ItemAtRow(TableIndexT row) const
{
    if (!IsValidRow(row)) {
        return nullptr;
    }
    TBookmarkItem* item = nullptr;
    // The size goes in as the room available and comes back as the cell's size; a cell of another
    // size is refused rather than read as a pointer.
    std::uint32_t size = sizeof item;
    GetCellData(STableCell {row, 1}, &item, size);
    return size == sizeof item ? item : nullptr;
}

TableIndexT TBookmarkListPane::SelectedRow() const
{
    STableCell cell;
    GetFirstSelectedCell(cell);
    // With nothing selected the cell's row is not a valid one and becomes 0, which ItemAtRow in
    // turn answers with null.
    return IsValidRow(cell.row) ? cell.row : 0;
}

TBookmarkItem* TBookmarkListPane::SelectedItem() const
{
    return ItemAtRow(SelectedRow());
}

void TBookmarkListPane::SelectRow(TableIndexT row)
{
    if (IsValidRow(row)) {
        SelectCell(STableCell {row, 1});
    }
}

void TBookmarkListPane::RefreshRow(TableIndexT row)
{
    if (IsValidRow(row)) {
        RefreshCell(STableCell {row, 1});
    }
}

void TBookmarkListPane::ClickSelf(const MouseDownRecord& record)
{
    // The base class handles the click first, so a listener that asks for SelectedItem sees the
    // new selection. A click that changes the selection can reach listeners through
    // SelectionChanged as well.
    LTableView::ClickSelf(record);
    BroadcastMessage(kMsgListClicked, this);
}

void TBookmarkListPane::SelectionChanged()
{
    BroadcastMessage(kMsgListClicked, this);
}

void TBookmarkListPane::DrawSelf()
{
    // Below the last row the list stays white.
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    {
        // The inner block ends the saver before the base class draws, so the cells do not start
        // with the white fore colour.
        const DrawStateSaver savedState;
        gDrawContext.SetForeColor(kBookmarkListBackground);
        gDrawContext.PaintRect(frame);
    }
    LTableView::DrawSelf();
}

void TBookmarkListPane::DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect)
{
    // Only the active selected look is chosen here; the grey one is reached through
    // DrawInactiveHilite alone.
    DrawRow(cell.row, localRect, CellIsSelected(cell) ? ERowLook::kSelected : ERowLook::kPlain);
}

void TBookmarkListPane::DrawActiveHilite(const STableCell& cell, bool hilite)
{
    RedrawRow(cell, hilite ? ERowLook::kSelected : ERowLook::kPlain);
}

void TBookmarkListPane::DrawInactiveHilite(const STableCell& cell, bool hilite)
{
    RedrawRow(cell, hilite ? ERowLook::kSelectedInactive : ERowLook::kPlain);
}

void TBookmarkListPane::RedrawRow(const STableCell& cell, ERowLook look)
{
    platform::ToolboxRect rect;
    if (IsValidCell(cell) && FocusDraw() && GetCellLocalRect(cell, rect)) {
        // DrawRow sets no text traits itself, and they must be in place before it measures and
        // cuts the title.
        SetTextTraits(GetTextTraitsID());
        DrawRow(cell.row, rect, look);
    }
}

void TBookmarkListPane::DrawRow(TableIndexT row, const platform::ToolboxRect& rect, ERowLook look)
{
    const TBookmarkItem* item = ItemAtRow(row);
    if (item == nullptr) {
        return;
    }
    const DrawStateSaver savedState;
    switch (look) {
    case ERowLook::kPlain:
        gDrawContext.SetForeColor(kBookmarkListBackground);
        break;
    case ERowLook::kSelected:
        gDrawContext.SetForeColor(kBookmarkListSelected);
        break;
    case ERowLook::kSelectedInactive:
        gDrawContext.SetForeColor(kBookmarkListSelectedInactive);
        break;
    }
    // Painting the full row erases the previous look, so a change of highlight needs no inversion.
    gDrawContext.PaintRect(rect);
    // For a row at left 0, top 18, right 200 the icon fills 3 to 19 across and 19 to 35 down, and
    // the title starts at 24 on baseline 31 with 200 - 4 - 24 = 172 pixels of room.
    const auto iconLeft = static_cast<std::int16_t>(rect.left + kBookmarkIconLeft);
    const auto iconTop = static_cast<std::int16_t>(rect.top + kBookmarkIconTop);
    // Without the icon in the resources the row shows its title alone.
    gDrawContext.DrawIcon(kBookmarkIcon, {iconTop, iconLeft, static_cast<std::int16_t>(iconTop + kBookmarkIconSize),
                                          static_cast<std::int16_t>(iconLeft + kBookmarkIconSize)});
    const auto titleLeft = static_cast<std::int16_t>(rect.left + kBookmarkTitleLeft);
    // Cutting changes the string, so it works on a copy and the item keeps its whole title.
    LPascalString255 title(item->Title());
    TruncatePStringToWidth(static_cast<std::int16_t>(rect.right - kBookmarkTitleRightMargin - titleLeft), title);
    gDrawContext.SetForeColor(look == ERowLook::kSelected ? kBookmarkListSelectedText : kBookmarkListText);
    gDrawContext.MoveTo(titleLeft, static_cast<std::int16_t>(rect.top + kBookmarkTitleBaseline));
    gDrawContext.DrawString(title.RawString());
}
