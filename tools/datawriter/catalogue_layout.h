#pragma once

#include <cstdint>

namespace datawriter {

// The cell grid of a catalogue file and its division into chunks: two polar
// caps of capRows rows each and a band of chunks of rowsPerChunk rows by
// columnsPerChunk columns between them; or, with no caps, one chunk holding
// every cell.

inline constexpr std::int32_t kMaxCatalogueRows = 2048;
inline constexpr std::int32_t kMaxCatalogueColumns = 4096;
inline constexpr std::int32_t kMaxChunkTableEntries = 32767;
inline constexpr std::int32_t kChunkTableEntrySize = 16;
inline constexpr std::int32_t kCellIndexEntrySize = 8;
// The chunk that holds every cell of a one-chunk catalogue, and the first
// band chunk of the others.
inline constexpr std::int32_t kFirstBandChunk = 2;

struct CatalogueLayout {
    std::int32_t rows = 0;             // R, pole to pole
    std::int32_t columns = 0;          // C, around the sky
    std::int32_t capRows = 0;          // P
    std::int32_t rowsPerChunk = 0;     // H
    std::int32_t columnsPerChunk = 0;  // W

    // The layout of one chunk over the whole grid.
    static CatalogueLayout OneChunk(std::int32_t rows, std::int32_t columns);

    // Throws std::runtime_error naming the first rule the layout breaks.
    void Check() const;

    bool IsOneChunk() const { return capRows == 0; }
    std::int32_t ChunkRows() const { return IsOneChunk() ? 1 : (rows - 2 * capRows) / rowsPerChunk; }
    std::int32_t ChunkColumns() const { return IsOneChunk() ? 1 : columns / columnsPerChunk; }
    // Entries of the chunk table: the band chunks and the two caps.
    std::int32_t ChunkTableEntries() const { return ChunkRows() * ChunkColumns() + 2; }

    // The chunk of a cell (column 0 to C - 1).
    std::int32_t ChunkOfCell(std::int32_t column, std::int32_t row) const;
    // The entries of a chunk's own index, and the entry of a cell in its
    // chunk's index.
    std::int32_t IndexEntriesOfChunk(std::int32_t chunk) const;
    std::int32_t IndexEntryOfCell(std::int32_t column, std::int32_t row) const;
};

} // namespace datawriter
