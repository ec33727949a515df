#pragma once

#include <cstdint>

#include "framework/core/broadcaster.h"
#include "framework/tables/table_view.h"
#include "platform/four_cc.h"

class LStream;
class TBookmarkItem;

// The list of the bookmark list dialog: one row per bookmark, its icon and
// its title cut to the row's width, one row selected at most. Every click in
// the list and every change of its selection broadcasts kMsgListClicked with
// the list as parameter. The rows refer to items the dialog owns.
class TBookmarkListPane : public LTableView, public LBroadcaster {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("BkLs");
    static constexpr std::int32_t kMsgListClicked = 8001;
    // The bookmark icon, 16 x 16, at the start of each row.
    static constexpr std::int16_t kBookmarkIcon = 8001;
    static constexpr std::uint16_t kRowHeight = 18;
    static constexpr std::int16_t kTextTraits = 151;

    explicit TBookmarkListPane(LStream& stream);

    // A row for the item after the last one.
    void AppendItem(TBookmarkItem& item);
    // Takes the row out; nothing for a row the list does not have.
    void RemoveItemRow(TableIndexT row);
    // The row's item; null for a row the list does not have.
    TBookmarkItem* ItemAtRow(TableIndexT row) const;
    // The selected row, 0 for none, and its item.
    TableIndexT SelectedRow() const;
    TBookmarkItem* SelectedItem() const;
    void SelectRow(TableIndexT row);
    // Draws the row again, as after its item's title changed.
    void RefreshRow(TableIndexT row);

    void ClickSelf(const MouseDownRecord& record) override;
    void SelectionChanged() override;
    void DrawSelf() override;
    void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect) override;
    // The selected row is drawn in the list's own colours, not inverted.
    void DrawActiveHilite(const STableCell& cell, bool hilite) override;
    void DrawInactiveHilite(const STableCell& cell, bool hilite) override;

private:
    enum class ERowLook { kPlain, kSelected, kSelectedInactive };

    void DrawRow(TableIndexT row, const platform::ToolboxRect& rect, ERowLook look);
    void RedrawRow(const STableCell& cell, ERowLook look);
};
