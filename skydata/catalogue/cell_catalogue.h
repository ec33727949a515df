#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/sky_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/big_endian_reader.h"
#include "platform/file_spec.h"

class LStream;
class TCellVisibility;
class TCellVisitor;
class TDataFileHeader;

// A catalogue whose records are kept by cell of a grid of R rows from pole to
// pole and C columns around the sky, each cell's records in one run that an
// index entry gives. The file is outside input: every offset, size and count
// is checked before use, and what does not hold throws 'asrt'.
class TCellCatalogue : public TSkyGridOwner {
public:
    TCellCatalogue(const TCellCatalogue&) = delete;
    TCellCatalogue& operator=(const TCellCatalogue&) = delete;
    ~TCellCatalogue() override;

    virtual void VisitAll(TCellVisibility& grid, TCellVisitor& visitor);
    // Frees up to bytesToFree bytes of loaded data and lowers it by what it
    // freed; the base holds none.
    virtual void Purge(std::int64_t& bytesToFree, bool freeAll);
    // The run of a cell: its offset (from the start of its chunk), byte count
    // and brightest magnitude x 100. False when the cell cannot be read.
    virtual bool GetCellRun(std::int32_t column, std::int32_t row, std::uint32_t& offset, std::int32_t& count,
                            std::int16_t& brightest) = 0;

    // A format-2000 index entry (8 bytes, big-endian): the byte count in bits
    // 0-21 of the first word, the code k of the brightest magnitude x 100,
    // 4 k - 400, in bits 22-31, then the offset.
    // Inline: every visible cell of every drawing comes through it.
    static void DecodeCellEntry(const std::uint8_t* entry, std::int32_t& count, std::int16_t& brightest,
                                std::uint32_t& offset)
    {
        const std::uint32_t word = platform::BigEndian32At(entry);
        count = static_cast<std::int32_t>(word & kCellCountMask);
        brightest = static_cast<std::int16_t>(static_cast<std::int32_t>(word >> kCellCodeShift) * 4 - kCellCodeOrigin);
        offset = platform::BigEndian32At(entry + 4);
    }

    // The edge tables of the grid in 1.31 fixed point, for its visibility
    // grids: cos and sin of each column edge (C + 1 entries), sin and cos of
    // each row edge's polar distance (R + 1 entries).
    const SphereGridTables& GetEdgeTables() const { return edgeTables->Tables(); }

    std::int16_t Brightest() const { return brightest; }
    std::int16_t Faintest() const { return faintest; }
    std::int16_t Rows() const { return rows; }
    std::int16_t Columns() const { return columns; }
    const platform::FileSpec& Spec() const { return spec; }

protected:
    // Takes format, size and magnitudes from the header, refusing with 'asrt'
    // a format other than 2000 and rows or columns out of range, and builds
    // the edge tables.
    TCellCatalogue(const platform::FileSpec& fileSpec, const TDataFileHeader& header);

    // Reads size bytes at offset from the stream's start; 'asrt' when they
    // do not lie inside the stream, so nothing larger than the file is ever
    // allocated.
    static std::unique_ptr<std::uint8_t[]> ReadBlock(LStream& stream, std::uint32_t size, std::uint32_t offset);

    // Column cosines and sines, row sines and cosines.
    std::unique_ptr<SphereGridTableSet> edgeTables;
    std::int16_t brightest = 0;
    std::int16_t faintest = 0;
    platform::FileSpec spec;
    std::uint32_t format = 0;
    std::int16_t rows = 0;
    std::int16_t columns = 0;

private:
    static constexpr std::uint32_t kCellCountMask = 0x3FFFFF;
    static constexpr int kCellCodeShift = 22;
    static constexpr std::int32_t kCellCodeOrigin = 400;

    // A failure throws like any damaged file; the sizes are checked first.
    void BuildEdgeTables();
};
