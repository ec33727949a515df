#pragma once

#include <cstdint>

#include "framework/panes/pane.h"
#include "framework/tables/table_cell.h"

class LTableView;

// Which cells of a table are selected and how clicks change that. The table
// owns its selector.
class LTableSelector {
public:
    explicit LTableSelector(LTableView* table) : table_(table) {}
    virtual ~LTableSelector() = default;
    LTableSelector(const LTableSelector&) = delete;
    LTableSelector& operator=(const LTableSelector&) = delete;

    virtual bool CellIsSelected(const STableCell& cell) const = 0;
    virtual void GetFirstSelectedCell(STableCell& cell) const = 0;
    virtual void SelectCell(const STableCell& cell) = 0;
    virtual void SelectAllCells() = 0;
    virtual void UnselectCell(const STableCell& cell) = 0;
    virtual void UnselectAllCells() = 0;
    virtual void SelectOnClick(const STableCell& cell, const MouseDownRecord& click) = 0;
    // Answers true when the mouse never left the first cell.
    virtual bool SelectWhileDragging(const STableCell& cell, const MouseDownRecord& click) = 0;

    virtual void InsertRows(std::uint32_t count, TableIndexT afterRow);
    virtual void InsertCols(std::uint32_t count, TableIndexT afterColumn);
    virtual void RemoveRows(std::uint32_t count, TableIndexT fromRow);
    virtual void RemoveCols(std::uint32_t count, TableIndexT fromColumn);

protected:
    LTableView* table_;
};

// Modifier bits of a click that toggle the selected cell off.
constexpr std::uint16_t kTableToggleModifiers = 0x0100 | 0x0200;

// At most one selected cell, (0, 0) when none.
class LSingleTableSelector : public LTableSelector {
public:
    explicit LSingleTableSelector(LTableView* table) : LTableSelector(table) {}

    bool CellIsSelected(const STableCell& cell) const override;
    void GetFirstSelectedCell(STableCell& cell) const override;
    void SelectCell(const STableCell& cell) override;
    void SelectAllCells() override;
    void UnselectCell(const STableCell& cell) override;
    void UnselectAllCells() override;
    void SelectOnClick(const STableCell& cell, const MouseDownRecord& click) override;
    bool SelectWhileDragging(const STableCell& cell, const MouseDownRecord& click) override;

    void InsertRows(std::uint32_t count, TableIndexT afterRow) override;
    void InsertCols(std::uint32_t count, TableIndexT afterColumn) override;
    void RemoveRows(std::uint32_t count, TableIndexT fromRow) override;
    void RemoveCols(std::uint32_t count, TableIndexT fromColumn) override;

private:
    STableCell selected_;
};
