#pragma once

#include <cstdint>

#include "framework/tables/table_cell.h"
#include "framework/tables/table_geometry.h"
#include "framework/tables/table_selector.h"
#include "framework/tables/table_storage.h"
#include "framework/panes/view.h"

// A view showing a grid of cells. The table keeps only the numbers of rows
// and columns; its geometry places the cells in the image, its selector
// keeps the selection and its storage the cell data. It owns all three and
// passes every insertion and removal of rows or columns on to them.
// Subclasses draw the cells (DrawCell) and install the companions.
//
// Layouts store a table as a plain view record under 'tabv' behind a 'dopl'
// override naming the subclass; the class itself is not registered.
class LTableView : public LView {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("tabv");

    LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit LTableView(LStream& stream);
    // Deletes the geometry, the selector and the storage.
    ~LTableView() override;

    void ClickSelf(const MouseDownRecord& record) override;
    // Close for a double click only when both points hit the same cell.
    bool PointsAreClose(platform::ToolboxPoint a, platform::ToolboxPoint b) const override;
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

    // afterRow above the row count is taken as the last row.
    virtual void InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data = nullptr,
                            std::uint32_t size = 0, bool refresh = false);
    virtual void InsertCols(std::uint32_t count, TableIndexT afterColumn, const void* data = nullptr,
                            std::uint32_t size = 0, bool refresh = false);
    // Nothing when fromRow lies beyond the table; the count is cut at the
    // last row.
    virtual void RemoveRows(std::uint32_t count, TableIndexT fromRow, bool refresh);
    virtual void RemoveAllRows(bool refresh);
    virtual void RemoveCols(std::uint32_t count, TableIndexT fromColumn, bool refresh);
    virtual void RemoveAllCols(bool refresh);
    // Sizes the image to the geometry's dimensions unless fitting is
    // deferred.
    virtual void FitImageToTable(bool refresh = false);

    virtual void CellToIndex(const STableCell& cell, TableIndexT& index) const;
    virtual void IndexToCell(TableIndexT index, STableCell& cell) const;
    // Row-major stepping; false (and (0, 0)) past either end.
    virtual bool GetNextCell(STableCell& cell) const;
    virtual void GetFirstSelectedCell(STableCell& cell) const;
    virtual bool GetPreviousCell(STableCell& cell) const;
    virtual void ScrollCellIntoFrame(const STableCell& cell);

    // Deletes the geometry it replaces.
    virtual void SetTableGeometry(LTableGeometry* geometry);
    virtual void GetCellImageBounds(const STableCell& cell, std::int32_t& left, std::int32_t& top,
                                    std::int32_t& right, std::int32_t& bottom) const;
    // False and an empty rectangle when the cell does not show in the frame.
    virtual bool GetCellLocalRect(const STableCell& cell, platform::ToolboxRect& rect) const;
    // Row 0 or rows + 1 (column alike) outside the image; true only inside.
    virtual bool CellAtImagePoint(const SPoint32& imagePoint, STableCell& cell) const;
    virtual std::uint16_t GetRowHeight(TableIndexT row) const;
    virtual void SetRowHeight(std::uint16_t height, TableIndexT fromRow, TableIndexT toRow);
    virtual std::uint16_t GetColWidth(TableIndexT column) const;
    virtual void SetColWidth(std::uint16_t width, TableIndexT fromColumn, TableIndexT toColumn);
    virtual void GetCellRangeInRect(const platform::ToolboxRect& localRect, STableCell& topLeft,
                                    STableCell& bottomRight) const;

    // Deletes the selector it replaces.
    virtual void SetTableSelector(LTableSelector* selector);
    virtual bool CellIsSelected(const STableCell& cell) const;
    virtual void SelectCell(const STableCell& cell);
    virtual void SelectAllCells();
    virtual void UnselectCell(const STableCell& cell);
    virtual void UnselectAllCells();
    // True when the click should count as a click on the cell.
    virtual bool SelectOnClick(const STableCell& cell, const MouseDownRecord& click);
    // Turns the highlight of every selected cell on or off (both undo
    // themselves): inverted when active, framed with XOR when not.
    virtual void HiliteSelection(bool active, bool hilite);
    virtual void HiliteCell(const STableCell& cell, bool hilite);
    virtual void SelectionChanged();

    // Deletes the storage it replaces; takes the table's size from it.
    virtual void SetTableStorage(LTableStorage* storage);
    virtual void SetCellData(const STableCell& cell, const void* data, std::uint32_t size);
    virtual void GetCellData(const STableCell& cell, void* buffer, std::uint32_t& size) const;
    virtual bool FindCellWithData(STableCell& cell, const void* data, std::uint32_t size) const;

    virtual void RefreshCell(const STableCell& cell);
    virtual void RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight);
    // The local rectangles of the selected cells that the view reveals.
    virtual void GetSelectionRegion(platform::RegionHandle region) const;
    virtual void DrawActiveHilite(const STableCell& cell, bool hilite);
    virtual void DrawInactiveHilite(const STableCell& cell, bool hilite);
    virtual void CellClicked(const STableCell& cell, const MouseDownRecord& click);
    virtual void DrawCell(const STableCell& cell, const platform::ToolboxRect& localRect);

    // The rows whose cells the storage keeps: the table's rows here. A
    // table that keeps data for rows it does not show answers those too,
    // so that columns inserted or removed reach every stored row.
    virtual TableIndexT CountStoredRows() const { return rows_; }

    void GetTableSize(TableIndexT& rows, TableIndexT& columns) const
    {
        rows = rows_;
        columns = cols_;
    }
    bool IsValidRow(TableIndexT row) const { return row >= 1 && row <= rows_; }
    bool IsValidCol(TableIndexT column) const { return column >= 1 && column <= cols_; }
    bool IsValidCell(const STableCell& cell) const { return IsValidRow(cell.row) && IsValidCol(cell.col); }
    // Stores the id; the next drawing uses it.
    void SetTextTraitsID(std::int16_t id) { textTraitsID_ = id; }
    std::int16_t GetTextTraitsID() const { return textTraitsID_; }

    void SetSelectWhileDragging(bool on) { selectWhileDragging_ = on; }
    void SetDrawSelectionPerCell(bool on) { drawSelectionPerCell_ = on; }

    LTableStorage* GetTableStorage() const { return storage_; }

protected:
    // The row count, the geometry and the selector follow count rows
    // inserted after afterRow or removed from fromRow; the storage is the
    // caller's, as it may keep rows the table does not show.
    void InsertTableRows(std::uint32_t count, TableIndexT afterRow);
    void RemoveTableRows(std::uint32_t count, TableIndexT fromRow);

    TableIndexT rows_ = 0;
    TableIndexT cols_ = 0;
    LTableGeometry* geometry_ = nullptr;
    LTableSelector* selector_ = nullptr;
    LTableStorage* storage_ = nullptr;
    bool selectWhileDragging_ = false;
    bool drawSelectionPerCell_ = false;
    std::int16_t textTraitsID_ = 0;

private:
    // HiliteSelection's work, cell by cell limited to the range (which the
    // whole-selection region ignores).
    void HiliteSelectionInRange(bool active, bool hilite, const STableCell& topLeft, const STableCell& bottomRight);
    // The cell's local rectangle when it shows in the frame and the view
    // can draw there; false otherwise.
    bool FocusCell(const STableCell& cell, platform::ToolboxRect& rect);
};
