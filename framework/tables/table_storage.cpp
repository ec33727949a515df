/*
 * Stores cell data row by row in one flat array and translates cells to array positions through
 * the table's CellToIndex. That translation depends on the table's current column count, so column
 * edits rely on the table having updated the count before it calls here. Row edits become one
 * insertion or removal of a contiguous run, while column edits touch each stored row separately.
 */
#include "framework/tables/table_storage.h"

#include "framework/core/array.h"
#include "framework/tables/table_view.h"
#include "framework/core/variable_array.h"

LArrayTableStorage::LArrayTableStorage(LTableView* table, std::uint32_t itemSize)
    : LTableStorage(table),
      array_(itemSize > 0 ? new LArray(itemSize) : new LVariableArray())
{
}

LArrayTableStorage::~LArrayTableStorage()
{
    delete array_;
}

void LArrayTableStorage::SetCellData(const STableCell& cell, const void* data, std::uint32_t size)
{
    TableIndexT index = 0;
    table_->CellToIndex(cell, index);
    // The null cell maps to index 0, which is no array position, and null data leaves the cell as
    // it was.
    if (index == 0 || data == nullptr) {
        return;
    }
    // A variable array sizes the item to the data, also to 0 bytes.
    array_->ReplaceAt(1, static_cast<std::int32_t>(index), data, size);
}

void LArrayTableStorage::GetCellData(const STableCell& cell, void* buffer, std::uint32_t& size) const
{
    TableIndexT index = 0;
    table_->CellToIndex(cell, index);
    auto item = static_cast<std::int32_t>(index);
    // A cell without a stored item answers size 0 and leaves the buffer alone.
    if (index == 0 || !array_->IsValidIndex(item)) {
        size = 0;
        return;
    }
    if (buffer == nullptr) {
        size = array_->ItemSizeAt(item);
        return;
    }
    array_->GetItemSized(item, buffer, size);
}

bool LArrayTableStorage::FindCellWithData(STableCell& cell, const void* data, std::uint32_t size) const
{
    const std::int32_t index = array_->IndexOf(data, size);
    if (index <= 0) {
        // The caller's cell is left unchanged when nothing matches.
        return false;
    }
    table_->IndexToCell(static_cast<TableIndexT>(index), cell);
    return true;
}

void LArrayTableStorage::InsertRows(std::uint32_t count, TableIndexT afterRow, const void* data, std::uint32_t size)
{
    TableIndexT rows = 0;
    TableIndexT columns = 0;
    table_->GetTableSize(rows, columns);
    TableIndexT index = 0;
    // With 3 columns, adding 2 rows after row 4 inserts 6 items at index 13, where row 5 began.
    table_->CellToIndex(STableCell {afterRow + 1, 1}, index);
    array_->InsertAt(static_cast<std::int32_t>(count * columns), static_cast<std::int32_t>(index), data, size);
}

void LArrayTableStorage::InsertCols(std::uint32_t count, TableIndexT afterColumn, const void* data,
                                    std::uint32_t size)
{
    // Every stored row, also those the table does not show.
    const TableIndexT rows = table_->CountStoredRows();
    // Rows go top down because the index uses the new width and so expects the rows above to be
    // widened already. Going from 2 to 3 columns after column 1 inserts at index 2, then at 5.
    for (TableIndexT row = 1; row <= rows; ++row) {
        TableIndexT index = 0;
        table_->CellToIndex(STableCell {row, afterColumn + 1}, index);
        array_->InsertAt(static_cast<std::int32_t>(count), static_cast<std::int32_t>(index), data, size);
    }
}

void LArrayTableStorage::RemoveRows(std::uint32_t count, TableIndexT fromRow)
{
    TableIndexT rows = 0;
    TableIndexT columns = 0;
    table_->GetTableSize(rows, columns);
    TableIndexT index = 0;
    table_->CellToIndex(STableCell {fromRow, 1}, index);
    array_->RemoveAt(static_cast<std::int32_t>(count * columns), static_cast<std::int32_t>(index));
}

void LArrayTableStorage::RemoveCols(std::uint32_t count, TableIndexT fromColumn)
{
    // Every stored row, also those the table does not show.
    const TableIndexT rows = table_->CountStoredRows();
    // Also top down with the reduced width: removing column 2 of 3 takes index 2, then index 4,
    // which is row 2's old second item once row 1 has shrunk.
    for (TableIndexT row = 1; row <= rows; ++row) {
        TableIndexT index = 0;
        table_->CellToIndex(STableCell {row, fromColumn}, index);
        array_->RemoveAt(static_cast<std::int32_t>(count), static_cast<std::int32_t>(index));
    }
}

void LArrayTableStorage::GetStorageSize(TableIndexT& rows, TableIndexT& columns) const
{
    // The array keeps no column count, so its items are reported as one column, one row for each
    // item.
    rows = static_cast<TableIndexT>(array_->Count());
    columns = rows > 0 ? 1 : 0;
}
