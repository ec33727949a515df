/*
 * Reads a sky catalogue whose cells are grouped in chunks, either from a mapping of the whole file
 * or by loading chunks on demand and keeping them. Construction checks the chunk table and the
 * indexes first, because the later walks follow their offsets as they stand. For a view,
 * PrepareRect visits the chunks at hand and returns the bytes still to load, then VisitRect takes
 * the rest; VisitAll does it in one pass. The chunk states set on the way tell Purge and TrimCache
 * which loaded chunks the view does not use.
 */
#include "skydata/catalogue/chunked_catalogue.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framework/io/file_stream.h"
#include "framework/ports/busy_cursor.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/datafolder/data_file_header.h"
#include "skydata/ports/memory_status.h"

namespace {

constexpr std::int32_t kChunkEntrySize = 16;
constexpr std::int32_t kIndexEntrySize = 8;
constexpr std::int32_t kMaxChunkEntries = 32767;
// Chunks 0 and 1 are the polar caps, so a file with one chunk keeps it at index 2 as well.
constexpr std::int32_t kSingleChunk = 2;

std::uint32_t ChunkField32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Rounds towards minus infinity where plain division rounds towards zero: -7 by 4 gives -((7 + 3)
// / 4) = -2. The divisor must be positive.
std::int32_t FloorDivide(std::int32_t value, std::int32_t divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

std::int32_t CeilDivide(std::int32_t value, std::int32_t divisor)
{
    return -FloorDivide(-value, divisor);
}

// Whether [firstA, endA) and [firstB, endB) meet, touching ends included.
bool SpansOverlap(std::int32_t firstA, std::int32_t endA, std::int32_t firstB, std::int32_t endB)
{
    return std::max(firstA, firstB) <= std::min(endA, endB);
}

} // namespace

TChunkedCatalogue::TChunkedCatalogue(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header,
                                     ECatalogueAccess access)
    : TCellCatalogue(stream->Specifier(), header)
{
    fileLength_ = stream->GetLength();
    ReadChunkTable(*stream, header);
    // A mapping whose size differs from the stream's length is given up, since the chunk table was
    // checked against that length; the catalogue then loads chunks one by one, as it does when
    // mapping fails.
    if (access == ECatalogueAccess::kMapped && mapping_.Map(spec.path) == platform::kNoError &&
        mapping_.Size() != static_cast<std::size_t>(fileLength_)) {
        mapping_.Unmap();
    }
    if (!mapping_.IsMapped()) {
        allCataloguesMapped = false;
    }
    // Either branch runs ChunkIndexHolds on each chunk that has an index, which also fills in the
    // record rows VisitChunk needs.
    if (mapping_.IsMapped()) {
        for (std::int32_t chunk = 0; chunk < static_cast<std::int32_t>(chunkTable.size()); ++chunk) {
            if (IndexEntriesOfChunk(chunk) > 0 &&
                !ChunkIndexHolds(chunk, mapping_.Data() + chunkTable[static_cast<std::size_t>(chunk)].offset)) {
                platform::ThrowCode(platform::kCodeAssertion);
            }
        }
    } else {
        CheckChunkIndexes(*stream);
    }
}

TChunkedCatalogue::~TChunkedCatalogue() = default;

void TChunkedCatalogue::ReadChunkTable(LFileStream& stream, const TGridFileHeader& header)
{
    rowsPerChunk = header.rowsPerChunk;
    columnsPerChunk = header.columnsPerChunk;
    capRows = header.capRows;
    chunkRows = header.chunkRows;
    chunkColumns = header.chunkColumns;

    // With caps of 10 rows, 180 rows fit 8 chunk rows of 20 (180 - 20 = 160) and 360 columns fit
    // 12 chunk columns of 30. Without caps one chunk must cover the whole grid. The exact fit
    // keeps the cell arithmetic below inside the table.
    bool layoutHolds = false;
    if (capRows == 0) {
        layoutHolds = chunkRows == 1 && chunkColumns == 1 && rowsPerChunk == rows && columnsPerChunk == columns;
    } else if (capRows > 0 && rowsPerChunk >= 1 && columnsPerChunk >= 1 && chunkRows >= 1 && chunkColumns >= 1) {
        layoutHolds = rows - 2 * capRows == static_cast<std::int32_t>(chunkRows) * rowsPerChunk &&
                      columns == static_cast<std::int32_t>(chunkColumns) * columnsPerChunk;
    }
    // The caps add two entries to the grid of chunks: 8 x 12 + 2 = 98 in that layout, so the table
    // must be 1568 bytes long.
    const std::int32_t entries = static_cast<std::int32_t>(chunkRows) * chunkColumns + 2;
    if (!layoutHolds || entries > kMaxChunkEntries ||
        header.chunkTableSize != static_cast<std::uint32_t>(entries * kChunkEntrySize)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    chunkCount = static_cast<std::int16_t>(capRows == 0 ? 1 : entries);

    const std::unique_ptr<std::uint8_t[]> table = ReadBlock(stream, header.chunkTableSize, header.chunkTableOffset);
    chunkTable.resize(static_cast<std::size_t>(entries));
    for (std::int32_t chunk = 0; chunk < entries; ++chunk) {
        const std::uint8_t* entry = table.get() + chunk * kChunkEntrySize;
        ChunkEntry& target = chunkTable[static_cast<std::size_t>(chunk)];
        target.offset = ChunkField32(entry + 6);
        target.size = ChunkField32(entry + 10);
        target.state = EChunkState::kUnseen;
        const std::int32_t indexEntries = IndexEntriesOfChunk(chunk);
        // An entry without cells is never read from, so its offset and size go unchecked.
        if (indexEntries == 0) {
            continue;
        }
        if (static_cast<std::uint64_t>(target.offset) + target.size > static_cast<std::uint64_t>(fileLength_) ||
            target.size < static_cast<std::uint32_t>(indexEntries) * kIndexEntrySize) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
    }
}

// Reads just the index at the head of each chunk, so a damaged index is refused at opening without
// loading the records.
void TChunkedCatalogue::CheckChunkIndexes(LFileStream& stream)
{
    for (std::int32_t chunk = 0; chunk < static_cast<std::int32_t>(chunkTable.size()); ++chunk) {
        const std::int32_t entries = IndexEntriesOfChunk(chunk);
        if (entries == 0) {
            continue;
        }
        const std::unique_ptr<std::uint8_t[]> index = ReadBlock(
            stream, static_cast<std::uint32_t>(entries) * kIndexEntrySize, chunkTable[static_cast<std::size_t>(chunk)].offset);
        if (!ChunkIndexHolds(chunk, index.get())) {
            platform::ThrowCode(platform::kCodeAssertion);
        }
    }
}

// Checks that each non-empty cell's run lies behind the index and within the chunk, and notes the
// rows those cells cover. It reads no more than the index, so CheckChunkIndexes can pass a buffer
// that holds nothing else.
bool TChunkedCatalogue::ChunkIndexHolds(std::int32_t chunk, const std::uint8_t* data)
{
    const std::int32_t entries = IndexEntriesOfChunk(chunk);
    const auto indexSize = static_cast<std::uint64_t>(entries) * kIndexEntrySize;
    ChunkEntry& chunkEntry = chunkTable[static_cast<std::size_t>(chunk)];
    const std::uint64_t chunkSize = chunkEntry.size;
    // The entries run column by column, each column's rows from the top.
    const TCellRect cells = ChunkCells(chunk);
    const std::int32_t rowsOfChunk = cells.bottom - cells.top;
    // Starting inverted leaves an empty range when no cell has records, and VisitChunk then
    // returns before asking for any cell.
    std::int32_t recordTop = cells.bottom;
    std::int32_t recordBottom = cells.top;
    for (std::int32_t entry = 0; entry < entries; ++entry) {
        std::int32_t count = 0;
        std::int16_t cellBrightest = 0;
        std::uint32_t offset = 0;
        DecodeCellEntry(data + entry * kIndexEntrySize, count, cellBrightest, offset);
        if (count == 0) {
            continue;
        }
        if (offset < indexSize || offset + static_cast<std::uint64_t>(count) > chunkSize) {
            return false;
        }
        const std::int32_t row = cells.top + entry % rowsOfChunk;
        recordTop = std::min(recordTop, row);
        recordBottom = std::max(recordBottom, row + 1);
    }
    chunkEntry.recordTop = static_cast<std::int16_t>(recordTop);
    chunkEntry.recordBottom = static_cast<std::int16_t>(recordBottom);
    return true;
}

std::int32_t TChunkedCatalogue::IndexEntriesOfChunk(std::int32_t chunk) const
{
    if (IsSingleChunk()) {
        return chunk == kSingleChunk ? static_cast<std::int32_t>(rows) * columns : 0;
    }
    return chunk < 2 ? static_cast<std::int32_t>(columns) * capRows
                     : static_cast<std::int32_t>(columnsPerChunk) * rowsPerChunk;
}

std::int32_t TChunkedCatalogue::ChunkOfCell(std::int32_t column, std::int32_t row) const
{
    if (IsSingleChunk()) {
        return kSingleChunk;
    }
    if (row < capRows) {
        return 0;
    }
    if (row >= rows - capRows) {
        return 1;
    }
    // With caps of 10 rows and 12 chunk columns of 20 by 30 cells, row 55 and column 400 of 360
    // give 2 + (45 / 20) * 12 + 40 / 30 = 27. The remainder folds the copies of the sky onto one
    // chunk.
    return 2 + ((row - capRows) / rowsPerChunk) * chunkColumns + (column % columns) / columnsPerChunk;
}

// Must match the column-by-column order that ChunkIndexHolds assumes. With chunks of 20 rows and
// 30 columns behind a 10-row cap, row 55 and column 40 give (40 % 30) * 20 + 45 % 20 = 205.
std::int32_t TChunkedCatalogue::IndexEntryOfCell(std::int32_t column, std::int32_t row) const
{
    const std::int32_t realColumn = column % columns;
    if (IsSingleChunk()) {
        return realColumn * rows + row;
    }
    if (row < capRows) {
        return realColumn * capRows + row;
    }
    if (row >= rows - capRows) {
        return realColumn * capRows + row - (rows - capRows);
    }
    return (realColumn % columnsPerChunk) * rowsPerChunk + (row - capRows) % rowsPerChunk;
}

// The inverse of ChunkOfCell, in columns of the first copy: chunk 27 of a layout 12 chunks wide
// has band 25, so it starts at row 10 + 2 * 20 = 50 and column 1 * 30 = 30.
TCellRect TChunkedCatalogue::ChunkCells(std::int32_t chunk) const
{
    if (IsSingleChunk()) {
        return TCellRect{0, 0, rows, columns};
    }
    if (chunk == 0) {
        return TCellRect{0, 0, capRows, columns};
    }
    if (chunk == 1) {
        return TCellRect{rows - capRows, 0, rows, columns};
    }
    const std::int32_t band = chunk - 2;
    const std::int32_t top = capRows + (band / chunkColumns) * rowsPerChunk;
    const std::int32_t left = (band % chunkColumns) * columnsPerChunk;
    return TCellRect{top, left, top + rowsPerChunk, left + columnsPerChunk};
}

bool TChunkedCatalogue::IsChunkLoaded(std::int32_t chunk) const
{
    return chunkTable[static_cast<std::size_t>(chunk)].block != nullptr;
}

EChunkState TChunkedCatalogue::ChunkState(std::int32_t chunk) const
{
    return chunkTable[static_cast<std::size_t>(chunk)].state;
}

// Gives the start of the chunk's data, or null when it cannot be read. Exceptions end here, so a
// failed read leaves out this chunk's cells and the walk goes on; as nothing is stored, the next
// request tries again. A pointer to a loaded block holds until FreeChunk.
const std::uint8_t* TChunkedCatalogue::LoadChunk(std::int32_t chunk)
{
    ChunkEntry& entry = chunkTable[static_cast<std::size_t>(chunk)];
    if (mapping_.IsMapped()) {
        return mapping_.Data() + entry.offset;
    }
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Check();
    }
    if (entry.block) {
        return entry.block.get();
    }
    try {
        LFileStream stream(spec);
        stream.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        std::unique_ptr<std::uint8_t[]> block = ReadBlock(stream, entry.size, entry.offset);
        stream.CloseDataFork();
        // The file is opened anew and may have changed since the constructor's check, so the index
        // is checked again before its offsets are used.
        if (!ChunkIndexHolds(chunk, block.get())) {
            return nullptr;
        }
        entry.block = std::move(block);
    } catch (...) {
        return nullptr;
    }
    return entry.block.get();
}

// Returns the bytes released, 0 when there was no block. The table entry stays, so LoadChunk can
// fetch the chunk again, but pointers into the block become invalid.
std::int64_t TChunkedCatalogue::FreeChunk(std::int32_t chunk)
{
    ChunkEntry& entry = chunkTable[static_cast<std::size_t>(chunk)];
    if (mapping_.IsMapped() || !entry.block) {
        return 0;
    }
    entry.block.reset();
    return entry.size;
}

bool TChunkedCatalogue::GetCellRun(std::int32_t column, std::int32_t row, std::uint32_t& offset,
                                   std::int32_t& count, std::int16_t& cellBrightest)
{
    // Columns need no upper limit because the chunk and entry lookups take them modulo the column
    // count.
    if (column < 0 || row < 0 || row >= rows) {
        return false;
    }
    const std::int32_t chunk = ChunkOfCell(column, row);
    const std::uint8_t* data = LoadChunk(chunk);
    if (data == nullptr) {
        return false;
    }
    DecodeCellEntry(data + IndexEntryOfCell(column, row) * kIndexEntrySize, count, cellBrightest, offset);
    return true;
}

// Turns the cells between the caps into chunk rows and columns, widened to whole chunks. With caps
// of 10 rows and chunks of 20 by 30, rows 25 to 95 become 0 to 5 and columns 350 to 400 become 11
// to 14, ends excluded. Chunk columns count on through the three copies; ForEachChunkOfView folds
// them.
TCellRect TChunkedCatalogue::CellRectToChunkRect(const TCellRect& cells) const
{
    const std::int32_t top = std::max(cells.top, static_cast<std::int32_t>(capRows)) - capRows;
    const std::int32_t bottom = std::min(cells.bottom, rows - static_cast<std::int32_t>(capRows)) - capRows;
    const std::int32_t left = std::max(cells.left, 0);
    const std::int32_t right = std::min(cells.right, 3 * static_cast<std::int32_t>(columns));
    if (top >= bottom || left >= right) {
        return TCellRect{};
    }
    return TCellRect{FloorDivide(top, rowsPerChunk), FloorDivide(left, columnsPerChunk),
                     CeilDivide(bottom, rowsPerChunk), CeilDivide(right, columnsPerChunk)};
}

bool TChunkedCatalogue::RectsOverlap(const TCellRect& chunkCells, const TCellRect& cells) const
{
    if (!SpansOverlap(chunkCells.top, chunkCells.bottom, cells.top, cells.bottom)) {
        return false;
    }
    for (std::int32_t copy = 0; copy < 3; ++copy) {
        const std::int32_t shift = copy * columns;
        if (SpansOverlap(chunkCells.left + shift, chunkCells.right + shift, cells.left, cells.right)) {
            return true;
        }
    }
    return false;
}

// Tests the column against the visible bounds round the circle, whichever copy either lies in. For
// bounds 350 to 370 of 360 columns, column 5 is 5 - 350 + 360 = 15 steps past the first, less than
// the span of 20, so it passes; column 15 is 25 steps away and fails.
bool TChunkedCatalogue::MayBeVisibleColumn(std::int32_t column) const
{
    const std::int32_t span = visitCells_.right - visitCells_.left;
    if (span >= columns) {
        return true;
    }
    const std::int32_t first = visitCells_.left % columns;
    const std::int32_t offset = ((column - first) % columns + columns) % columns;
    return offset < span;
}

bool TChunkedCatalogue::VisitChunk(std::int32_t chunk, const TCellRect& cells)
{
    bool anyVisible = false;
    const std::uint8_t* data = nullptr;
    // Only cells within the visible bounds can be visible, and only the rows
    // of the chunk's non-empty cells have records to give, so the walk asks
    // for no other cells; a pole's cell (column 0) is asked for whenever its
    // row is, as the bounds reaching the pole make it visible.
    const ChunkEntry& chunkEntry = chunkTable[static_cast<std::size_t>(chunk)];
    const std::int32_t top = std::max({cells.top, visitCells_.top, static_cast<std::int32_t>(chunkEntry.recordTop)});
    const std::int32_t bottom =
        std::min({cells.bottom, visitCells_.bottom, static_cast<std::int32_t>(chunkEntry.recordBottom)});
    if (top >= bottom) {
        return false;
    }
    for (std::int32_t column = cells.left; column < cells.right; ++column) {
        const bool columnVisible = MayBeVisibleColumn(column);
        if (!columnVisible && column != 0) {
            continue;
        }
        // Within a chunk the cells of a column follow one another in its
        // index, so one entry number serves the whole column.
        const std::int32_t topEntry = IndexEntryOfCell(column, top);
        for (std::int32_t row = top; row < bottom; ++row) {
            const bool poleCell = column == 0 && (row == 0 || row == rows - 1);
            // TakeVisibleCell clears the cell, so it comes last and is called only for cells that
            // are to be visited now.
            if ((!columnVisible && !poleCell) || !visitGrid_->TakeVisibleCell(column, row)) {
                continue;
            }
            if (!anyVisible) {
                anyVisible = true;
                // Loading waits for the first visible cell, so a chunk that merely overlaps the
                // bounds is not read for it.
                data = LoadChunk(chunk);
            }
            if (data == nullptr) {
                continue;
            }
            // The cell's index entry straight from the chunk in hand.
            std::uint32_t offset = 0;
            std::int32_t count = 0;
            std::int16_t cellBrightest = 0;
            DecodeCellEntry(data + (topEntry + row - top) * kIndexEntrySize, count, cellBrightest, offset);
            if (count > 0) {
                visitor_->VisitCellRecords(data + offset, count);
            }
        }
    }
    return anyVisible;
}

void TChunkedCatalogue::VisitChunkIn(std::int32_t chunk, const TCellRect& cells)
{
    chunkTable[static_cast<std::size_t>(chunk)].state =
        VisitChunk(chunk, cells) ? EChunkState::kVisited : EChunkState::kOverlapping;
}

// Calls the action for each cap the bounds touch, then for the chunks between the caps. A view
// about as wide as the sky or wider can give one chunk more than once, with the cells of another
// copy, so the actions look at its state first.
template <typename Action>
void TChunkedCatalogue::ForEachChunkOfView(Action action)
{
    for (std::int32_t cap = 0; cap < 2; ++cap) {
        if (RectsOverlap(ChunkCells(cap), visitCells_)) {
            action(cap, ChunkCells(cap));
        }
    }
    const TCellRect chunks = CellRectToChunkRect(visitCells_);
    for (std::int32_t chunkColumn = chunks.left; chunkColumn < chunks.right; ++chunkColumn) {
        for (std::int32_t chunkRow = chunks.top; chunkRow < chunks.bottom; ++chunkRow) {
            const std::int32_t chunk = 2 + chunkRow * chunkColumns + chunkColumn % chunkColumns;
            const std::int32_t top = capRows + chunkRow * rowsPerChunk;
            const std::int32_t left = chunkColumn * columnsPerChunk;
            action(chunk, TCellRect{top, left, top + rowsPerChunk, left + columnsPerChunk});
        }
    }
}

void TChunkedCatalogue::KeepVisitState(TCellVisibility& grid, TCellVisitor& visitor)
{
    visitGrid_ = &grid;
    visitor_ = &visitor;
    visitCells_ = grid.VisibleBounds();
}

// First pass: visits what is in memory or mapped and marks the rest as needed, returning their
// total size so that room can be made before VisitRect loads them. A single chunk is visited at
// once, loaded if necessary, and 0 is returned.
std::int64_t TChunkedCatalogue::PrepareRect(TCellVisibility& grid, TCellVisitor& visitor)
{
    KeepVisitState(grid, visitor);
    if (IsSingleChunk()) {
        VisitChunk(kSingleChunk, ChunkCells(kSingleChunk));
        return 0;
    }
    for (ChunkEntry& entry : chunkTable) {
        entry.state = EChunkState::kUnseen;
    }
    std::int64_t bytesToLoad = 0;
    ForEachChunkOfView([this, &bytesToLoad](std::int32_t chunk, const TCellRect& cells) {
        ChunkEntry& entry = chunkTable[static_cast<std::size_t>(chunk)];
        // A chunk met again in another copy has already been visited or counted, and its size must
        // not be added twice.
        if (entry.state != EChunkState::kUnseen) {
            return;
        }
        if (entry.block || mapping_.IsMapped()) {
            VisitChunkIn(chunk, cells);
        } else {
            bytesToLoad += entry.size;
            entry.state = EChunkState::kNeeded;
        }
    });
    return bytesToLoad;
}

// Second pass: takes the chunks still unseen or needed. It relies on the states having been reset
// for this view, since a chunk left visited or overlapping by an earlier one is skipped.
void TChunkedCatalogue::VisitRect(TCellVisibility& grid, TCellVisitor& visitor)
{
    KeepVisitState(grid, visitor);
    if (IsSingleChunk()) {
        VisitChunk(kSingleChunk, ChunkCells(kSingleChunk));
        return;
    }
    ForEachChunkOfView([this](std::int32_t chunk, const TCellRect& cells) {
        const EChunkState state = chunkTable[static_cast<std::size_t>(chunk)].state;
        if (state == EChunkState::kUnseen || state == EChunkState::kNeeded) {
            VisitChunkIn(chunk, cells);
        }
    });
}

void TChunkedCatalogue::VisitAll(TCellVisibility& grid, TCellVisitor& visitor)
{
    for (ChunkEntry& entry : chunkTable) {
        entry.state = EChunkState::kUnseen;
    }
    VisitRect(grid, visitor);
}

// Visited chunks serve the current view and stay; loaded ones outside it, or overlapping it
// without giving a visible cell, may go.
bool TChunkedCatalogue::IsDroppable(std::int32_t chunk) const
{
    const ChunkEntry& entry = chunkTable[static_cast<std::size_t>(chunk)];
    return entry.block && (entry.state == EChunkState::kOverlapping || entry.state == EChunkState::kUnseen);
}

// Frees whole chunks in table order while bytes are still asked for, so the count may end below 0:
// with 100 bytes asked and chunks of 60, two go and -20 remains. With freeAll, chunks the current
// view visited go too. The cache is trimmed afterwards even when nothing was asked.
void TChunkedCatalogue::Purge(std::int64_t& bytesToFree, bool freeAll)
{
    if (mapping_.IsMapped()) {
        bytesToFree = -1;
        return;
    }
    for (std::int32_t chunk = 0; bytesToFree > 0 && chunk < chunkCount; ++chunk) {
        if (freeAll ? IsChunkLoaded(chunk) : IsDroppable(chunk)) {
            bytesToFree -= FreeChunk(chunk);
        }
    }
    TrimCache(freeAll);
}

// Drops the droppable chunks together once their sum exceeds the limit, else none. With 15000 MB
// of memory the limit is 1000 MB, or 600 MB when forced.
void TChunkedCatalogue::TrimCache(bool force)
{
    if (!gMemoryStatusKnown || mapping_.IsMapped()) {
        return;
    }
    std::int64_t droppable = 0;
    for (std::int32_t chunk = 0; chunk < chunkCount; ++chunk) {
        if (IsDroppable(chunk)) {
            droppable += chunkTable[static_cast<std::size_t>(chunk)].size;
        }
    }
    if ((force && droppable > gTotalPhysicalMemory / kForcedChunkCacheDivisor) ||
        droppable > gTotalPhysicalMemory / kChunkCacheDivisor) {
        for (std::int32_t chunk = 0; chunk < chunkCount; ++chunk) {
            if (IsDroppable(chunk)) {
                FreeChunk(chunk);
            }
        }
    }
}

// The header must be read before the stream is moved away. The catalogue does not keep the stream,
// which is why LoadChunk opens the file anew.
std::unique_ptr<TChunkedCatalogue> ReadChunkedCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const TGridFileHeader header(*stream);
    return std::make_unique<TChunkedCatalogue>(std::move(stream), header, access);
}

std::unique_ptr<TChunkedCatalogue> OpenChunkedCatalogue(const std::filesystem::path& file, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(file, spec));
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    return ReadChunkedCatalogue(std::move(stream), access);
}
