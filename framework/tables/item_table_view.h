#pragma once

#include <cstdint>

#include "framework/tables/outline_item_list.h"
#include "framework/tables/table_view.h"

// A table whose rows are the items of an outline: only the items whose
// ancestors are all expanded show, items that can expand show a disclosure
// triangle, and a click on the triangle expands or collapses the item.
//
// Two numberings meet here. The storage keeps the cell data in item order,
// hidden items included (its rows are item indexes, and expanding or
// collapsing leaves it alone); the geometry and the selector work in table
// rows, which are visible indexes. A subclass's DrawCell turns a row into an
// item with ItemIndexOfVisible before it reads the data.
//
// Layouts store it as a plain view record under 'htab' behind a 'dopl'
// override naming the subclass, which installs the companions.
class LItemTableView : public LTableView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("htab");

    // Triangle icons: plain, and pressed at the plain id + 1.
    static constexpr std::int16_t kCollapsedIcon = 2101;
    static constexpr std::int16_t kHalfTurnedIcon = 2103;
    static constexpr std::int16_t kExpandedIcon = 2111;
    // Ticks each step of the turning triangle shows.
    static constexpr std::uint32_t kTurnStepTicks = 4;
    // The user constants that colour the strip behind the turning triangle
    // (any other value keeps the current background colour).
    static constexpr std::int32_t kBlackOrWhiteStrip = 0;
    static constexpr std::int32_t kOliveStrip = 1;

    LItemTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // The table's record, nothing more.
    explicit LItemTableView(LStream& stream);
    // Deletes the item list, then the table deletes its companions.
    ~LItemTableView() override;

    // A click on the triangle of an item that can expand tracks it and
    // leaves the selection alone; any other click is the table's.
    void ClickSelf(const MouseDownRecord& record) override;
    // Siblings that cannot expand, after the item afterRow.
    void InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data = nullptr, std::uint32_t size = 0,
                    bool refresh = false) override;
    // Removes the item fromRow with all its descendants, only for a count of
    // 1; any other count does nothing.
    void RemoveRows(std::uint32_t count, TableIndexT fromRow, bool refresh) override;
    // Every item and all their data, hidden ones included.
    void RemoveAllRows(bool refresh) override;

    // Takes the list (deleting the old one) and shows its visible items,
    // with nothing selected.
    virtual void SetItemList(LAbstractOutlineItemList* list);
    // Answers the first new item. afterItem beyond the items is taken as
    // the last item.
    virtual TableIndexT InsertSiblingRows(std::uint32_t count, TableIndexT afterItem, const void* data,
                                          std::uint32_t size, bool canExpand, bool refresh);
    // The parent's new first children; answers parentItem + 1.
    virtual TableIndexT InsertChildRows(std::uint32_t count, TableIndexT parentItem, const void* data,
                                        std::uint32_t size, bool canExpand, bool refresh);
    // One new last child (parentItem 0: last at the top level); answers it.
    virtual TableIndexT AppendChildRow(TableIndexT parentItem, const void* data, std::uint32_t size,
                                       bool canExpand, bool refresh);
    // These four do nothing for an item that cannot expand.
    virtual void CollapseRow(TableIndexT item);
    virtual void CollapseRowAll(TableIndexT item);
    virtual void ExpandRow(TableIndexT item);
    virtual void ExpandRowAll(TableIndexT item);
    // Expands the ancestors of a hidden item so that it shows.
    virtual void RevealRow(TableIndexT item);
    // From the item's row (or the row below it) to the last; item 0 is every
    // row, a hidden item none.
    virtual void RefreshRowsFrom(TableIndexT item);
    virtual void RefreshRowsBelow(TableIndexT item);
    // The table's part after the list hid or showed count rows below item.
    virtual void RowsHidden(std::uint32_t count, TableIndexT item);
    virtual void RowsShown(std::uint32_t count, TableIndexT item);
    // Where the triangle lies in a cell, in local coordinates.
    virtual void GetFlagRect(const STableCell& cell, platform::ToolboxRect& rect) const;
    // The item's triangle, when it can expand; subclasses call it from
    // DrawCell.
    virtual void DrawFlag(const STableCell& cell, TableIndexT item);

    // Every item, hidden ones included: the storage keeps them all.
    TableIndexT CountStoredRows() const override;
    // (number of items, columns): hidden items count too.
    void GetTableSize(TableIndexT& items, TableIndexT& columns) const;
    LAbstractOutlineItemList& GetItemList() const { return *itemList_; }

protected:
    // Draws a triangle icon in the 32 x 32 box at the flag rectangle's
    // top-left corner.
    virtual void DrawFlagIcon(std::int16_t iconID, const platform::ToolboxRect& flagRect);

private:
    void InitItemTable();
    // Follows the mouse while the button is down, showing the triangle
    // pressed while the mouse is over it; a release over it turns the
    // triangle and answers true.
    bool TrackFlag(const platform::ToolboxRect& flagRect, platform::ToolboxPoint start, bool expanded,
                   bool selected);
    void PaintTurnStrip(const platform::ToolboxRect& flagRect, bool selected);
    // The row of a parent that has just become expandable while its new
    // children stay hidden, so that its triangle appears.
    void RefreshParentRow(TableIndexT parentItem);

    // The triangle's place in a cell: top, left, bottom, right offsets.
    struct FlagOffsets {
        std::int16_t top = 2;
        std::int16_t left = 2;
        std::int16_t bottom = 18;
        std::int16_t right = 18;
    };

    LAbstractOutlineItemList* itemList_ = nullptr;
    FlagOffsets flagOffsets_;
};
