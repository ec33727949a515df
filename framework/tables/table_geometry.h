/*
 * Defines how a table asks where its cells lie, and a version in which the cells share one size.
 * The table view forwards its size and hit-test questions to the geometry, which works in image
 * coordinates and reaches back through a table pointer for the row and column counts. The view
 * tells the geometry about inserted and removed rows and columns after it has changed its own
 * counts.
 */
#pragma once

#include <cstdint>

#include "framework/panes/pane.h"
#include "framework/tables/table_cell.h"

class LTableView;

// Where the cells of a table lie in its image. The table owns its geometry.
class LTableGeometry {
public:
    // Keeps a plain back pointer; the table deletes its geometry, so the geometry must come from
    // new and must not delete the table.
    explicit LTableGeometry(LTableView* table) : table_(table) {}
    virtual ~LTableGeometry() = default;
    LTableGeometry(const LTableGeometry&) = delete;
    LTableGeometry& operator=(const LTableGeometry&) = delete;

    virtual void GetCellImageBounds(const STableCell& cell, std::int32_t& left, std::int32_t& top,
                                    std::int32_t& right, std::int32_t& bottom) const = 0;
    // Gives 0 for a point above the first row; the uniform version does not check against the last
    // row.
    virtual TableIndexT RowAtImagePoint(const SPoint32& imagePoint) const = 0;
    virtual TableIndexT ColumnAtImagePoint(const SPoint32& imagePoint) const = 0;
    virtual void GetImageDimensions(std::uint32_t& width, std::uint32_t& height) const = 0;
    virtual std::uint16_t GetRowHeight(TableIndexT row) const = 0;
    // A range lets a geometry size rows separately; the uniform version ignores it and changes
    // every row.
    virtual void SetRowHeight(std::uint16_t height, TableIndexT fromRow, TableIndexT toRow) = 0;
    virtual std::uint16_t GetColWidth(TableIndexT column) const = 0;
    virtual void SetColWidth(std::uint16_t width, TableIndexT fromColumn, TableIndexT toColumn) = 0;

    // These four do nothing by default, which suits a geometry that stores nothing per row or
    // column.
    virtual void InsertRows(std::uint32_t count, TableIndexT afterRow);
    virtual void InsertCols(std::uint32_t count, TableIndexT afterColumn);
    virtual void RemoveRows(std::uint32_t count, TableIndexT fromRow);
    virtual void RemoveCols(std::uint32_t count, TableIndexT fromColumn);

protected:
    LTableView* table_;
};

// Every column has one width and every row one height. Setting either to a
// new value makes it the table's scroll unit on that axis and refreshes it.
class LUniformTableGeometry : public LTableGeometry {
public:
    LUniformTableGeometry(LTableView* table, std::uint16_t colWidth, std::uint16_t rowHeight);

    void GetCellImageBounds(const STableCell& cell, std::int32_t& left, std::int32_t& top,
                            std::int32_t& right, std::int32_t& bottom) const override;
    TableIndexT RowAtImagePoint(const SPoint32& imagePoint) const override;
    TableIndexT ColumnAtImagePoint(const SPoint32& imagePoint) const override;
    void GetImageDimensions(std::uint32_t& width, std::uint32_t& height) const override;
    std::uint16_t GetRowHeight(TableIndexT row) const override;
    void SetRowHeight(std::uint16_t height, TableIndexT fromRow, TableIndexT toRow) override;
    std::uint16_t GetColWidth(TableIndexT column) const override;
    void SetColWidth(std::uint16_t width, TableIndexT fromColumn, TableIndexT toColumn) override;

private:
    // The starting 0 makes the constructor's first call of the setter take effect.
    std::uint16_t colWidth_ = 0;
    std::uint16_t rowHeight_ = 0;
};
