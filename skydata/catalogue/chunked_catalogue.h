#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/file_mapping.h"
#include "skydata/catalogue/cell_catalogue.h"
#include "skydata/catalogue/cell_visitor.h"

class LFileStream;
class TGridFileHeader;

// How a catalogue reaches its chunks: the whole file mapped into memory (for
// files of the program's data folder, which nothing writes), or each chunk
// read from the file when a view needs it and freed again under the memory
// budget (for every other file: a mapped file that someone truncates would
// end the process).
enum class ECatalogueAccess { kMapped, kLoaded };

// The chunk states of a drawing pass.
enum class EChunkState : std::uint16_t {
    kVisited = 0,       // its cells were visible
    kOverlapping = 1,   // it overlaps the view, but none of its cells is visible
    kUnseen = 2,        // not looked at in this pass
    kNeeded = 3,        // needed by this pass, not loaded yet
};

// A cell catalogue whose cells are grouped into chunks: a cap at each pole
// and a band of chunks between them, or one chunk of every cell. Each chunk
// holds its own part of the index followed by its cells' records. The
// catalogue keeps its file's specification and opens the file only while it
// reads, so no descriptor stays open between drawings.
class TChunkedCatalogue : public TCellCatalogue {
public:
    // Reads and checks the chunk table and every chunk's index, then closes
    // the stream. Anything inconsistent throws 'asrt'. When the file cannot
    // be mapped, the catalogue loads its chunks instead.
    TChunkedCatalogue(std::unique_ptr<LFileStream> stream, const TGridFileHeader& header, ECatalogueAccess access);
    ~TChunkedCatalogue() override;

    void VisitAll(TCellVisibility& grid, TCellVisitor& visitor) override;
    void Purge(std::int64_t& bytesToFree, bool freeAll) override;
    bool GetCellRun(std::int32_t column, std::int32_t row, std::uint32_t& offset, std::int32_t& count,
                    std::int16_t& brightest) override;
    // Visits the chunks already in memory that the grid's visible cells
    // meet, and gives the bytes of the others still to be loaded.
    virtual std::int64_t PrepareRect(TCellVisibility& grid, TCellVisitor& visitor);
    // Visits the chunks of the visible cells that PrepareRect left,
    // loading them.
    virtual void VisitRect(TCellVisibility& grid, TCellVisitor& visitor);
    // Frees every droppable chunk once they take more than T / 15 of the
    // recorded memory (T / 25 when forced).
    virtual void TrimCache(bool force);

    bool IsMapped() const { return mapping_.IsMapped(); }
    bool IsSingleChunk() const { return chunkCount == 1; }
    std::int16_t ChunkCount() const { return chunkCount; }
    bool IsChunkLoaded(std::int32_t chunk) const;
    std::uint32_t ChunkFileOffset(std::int32_t chunk) const { return chunkTable[static_cast<std::size_t>(chunk)].offset; }
    std::uint32_t ChunkByteSize(std::int32_t chunk) const { return chunkTable[static_cast<std::size_t>(chunk)].size; }
    std::int32_t ChunkTableEntries() const { return static_cast<std::int32_t>(chunkTable.size()); }
    EChunkState ChunkState(std::int32_t chunk) const;
    // The chunk of a cell (column 0 to 3 C - 1).
    std::int32_t ChunkOfCell(std::int32_t column, std::int32_t row) const;
    // The band chunks that a cell rectangle meets, in chunk rows and chunk
    // columns (columns up to 3 chunk columns - 1).
    TCellRect CellRectToChunkRect(const TCellRect& cells) const;
    // Whether a chunk's cells meet the rectangle, in any of the three copies
    // of the sky.
    bool RectsOverlap(const TCellRect& chunkCells, const TCellRect& cells) const;

protected:
    // The data of a chunk: in the mapping, or loaded; null when it cannot be
    // had (its cells are then not drawn).
    const std::uint8_t* LoadChunk(std::int32_t chunk);
    // Frees a loaded chunk and gives its size; 0 for a mapped catalogue.
    std::int64_t FreeChunk(std::int32_t chunk);

private:
    struct ChunkEntry {
        std::unique_ptr<std::uint8_t[]> block;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        EChunkState state = EChunkState::kUnseen;
        // The rows from the first to past the last that hold a non-empty
        // cell: a catalogue of one band of the sky leaves most chunks empty
        // and the rest empty outside the band, and a walk asks for no cell
        // outside these rows.
        std::int16_t recordTop = 0;
        std::int16_t recordBottom = 0;
    };

    void ReadChunkTable(LFileStream& stream, const TGridFileHeader& header);
    void CheckChunkIndexes(LFileStream& stream);
    // Whether every non-empty run of the chunk's index lies after the index
    // and inside the chunk; keeps the rows of its non-empty cells.
    bool ChunkIndexHolds(std::int32_t chunk, const std::uint8_t* data);
    std::int32_t IndexEntriesOfChunk(std::int32_t chunk) const;
    std::int32_t IndexEntryOfCell(std::int32_t column, std::int32_t row) const;
    TCellRect ChunkCells(std::int32_t chunk) const;
    // Whether a cell of the column (a mask column) may be visible: whether
    // the visible bounds reach the column in any copy of the sky.
    bool MayBeVisibleColumn(std::int32_t column) const;
    bool VisitChunk(std::int32_t chunk, const TCellRect& cells);
    // Visits a chunk and records in its state whether any of its cells was
    // visible.
    void VisitChunkIn(std::int32_t chunk, const TCellRect& cells);
    bool IsDroppable(std::int32_t chunk) const;
    void KeepVisitState(TCellVisibility& grid, TCellVisitor& visitor);
    // The caps and band chunks that the visible cells meet, with the cell
    // rectangle of each in the copy of the sky where the view meets it.
    template <typename Action>
    void ForEachChunkOfView(Action action);

    std::vector<ChunkEntry> chunkTable;
    std::int16_t chunkRows = 0;
    std::int16_t chunkColumns = 0;
    std::int16_t rowsPerChunk = 0;
    std::int16_t columnsPerChunk = 0;
    std::int16_t capRows = 0;
    std::int16_t chunkCount = 0;
    platform::ReadOnlyFileMapping mapping_;
    std::int32_t fileLength_ = 0;

    TCellRect visitCells_;
    TCellVisibility* visitGrid_ = nullptr;
    TCellVisitor* visitor_ = nullptr;
};

// Reads the grid header from the start of the stream and makes the catalogue
// over the stream, as the loader does.
std::unique_ptr<TChunkedCatalogue> ReadChunkedCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access);
// Opens the file read-only and reads its catalogue.
std::unique_ptr<TChunkedCatalogue> OpenChunkedCatalogue(const std::filesystem::path& file, ECatalogueAccess access);
