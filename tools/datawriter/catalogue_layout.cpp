/*
 * Checks a catalogue's grid layout and maps its cells to chunks and index entries. The mapping
 * methods divide by the chunk sizes without testing them, so Check has to pass first. ChunkOfCell
 * and IndexEntryOfCell split the grid the same way, and together they give every cell its own
 * slot.
 */
#include "tools/datawriter/catalogue_layout.h"

#include <stdexcept>
#include <string>

namespace datawriter {

CatalogueLayout CatalogueLayout::OneChunk(std::int32_t rows, std::int32_t columns)
{
    return CatalogueLayout{rows, columns, 0, rows, columns};
}

void CatalogueLayout::Check() const
{
    const auto refuse = [this](const char* rule) {
        throw std::runtime_error("layout " + std::to_string(rows) + "," + std::to_string(columns) + "," +
                                 std::to_string(capRows) + "," + std::to_string(rowsPerChunk) + "," +
                                 std::to_string(columnsPerChunk) + ": " + rule);
    };
    if (rows < 1 || rows > kMaxCatalogueRows) {
        refuse("rows must be 1 to 2048");
    }
    if (columns < 1 || columns > kMaxCatalogueColumns) {
        refuse("columns must be 1 to 4096");
    }
    if (capRows < 0) {
        refuse("cap rows must not be negative");
    }
    // A one-chunk layout is done here; its table has three entries, well within the limit.
    if (capRows == 0) {
        if (rowsPerChunk != rows || columnsPerChunk != columns) {
            refuse("without caps the one chunk must span every row and column");
        }
        return;
    }
    // Has to precede the remainders below and ChunkTableEntries, which divide by these sizes.
    if (rowsPerChunk < 1 || columnsPerChunk < 1) {
        refuse("chunks need at least one row and one column");
    }
    const std::int32_t bandRows = rows - 2 * capRows;
    // The first test also refuses caps that meet or overlap, where bandRows is zero or negative.
    if (bandRows < rowsPerChunk || bandRows % rowsPerChunk != 0) {
        refuse("the rows between the caps must be a whole number of chunk rows");
    }
    if (columns % columnsPerChunk != 0) {
        refuse("the columns must be a whole number of chunk columns");
    }
    if (ChunkTableEntries() > kMaxChunkTableEntries) {
        refuse("more than 32767 chunks");
    }
}

std::int32_t CatalogueLayout::ChunkOfCell(std::int32_t column, std::int32_t row) const
{
    if (IsOneChunk()) {
        return kFirstBandChunk;
    }
    if (row < capRows) {
        return 0;
    }
    if (row >= rows - capRows) {
        return 1;
    }
    // With 180 rows, 360 columns, caps of 10 and chunks of 20 rows by 30 columns, column 65, row
    // 35 gives 2 + 1 x 12 + 2 = 16.
    return kFirstBandChunk + ((row - capRows) / rowsPerChunk) * ChunkColumns() + column / columnsPerChunk;
}

std::int32_t CatalogueLayout::IndexEntriesOfChunk(std::int32_t chunk) const
{
    if (IsOneChunk()) {
        return chunk == kFirstBandChunk ? rows * columns : 0;
    }
    return chunk < kFirstBandChunk ? columns * capRows : columnsPerChunk * rowsPerChunk;
}

std::int32_t CatalogueLayout::IndexEntryOfCell(std::int32_t column, std::int32_t row) const
{
    if (IsOneChunk()) {
        return column * rows + row;
    }
    if (row < capRows) {
        return column * capRows + row;
    }
    if (row >= rows - capRows) {
        return column * capRows + (row - (rows - capRows));
    }
    // Entries run down a column first: the same cell is column 5, row 5 of its chunk, entry 5 x 20
    // + 5 = 105.
    return (column % columnsPerChunk) * rowsPerChunk + (row - capRows) % rowsPerChunk;
}

} // namespace datawriter
