/*
 * Checks a catalogue header before building the grid's edge tables from it, and gives derived
 * classes a bounds-checked block read; visiting and purging do nothing at this level.
 */
#include "skydata/catalogue/cell_catalogue.h"

#include <new>

#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/datafolder/data_file_header.h"

namespace {

constexpr std::int16_t kMaxCellRows = 2048;
constexpr std::int16_t kMaxCellColumns = 4096;

} // namespace

TCellCatalogue::TCellCatalogue(const platform::FileSpec& fileSpec, const TDataFileHeader& header)
    : brightest(header.brightest),
      faintest(header.faintest),
      spec(fileSpec),
      format(header.format),
      rows(header.rows),
      columns(header.columns)
{
    // The tables take columns + 1 and rows + 1 entries, so the ranges have to hold before
    // BuildEdgeTables runs.
    if (format != kCellIndexFormat2000 || rows < 1 || rows > kMaxCellRows || columns < 1 ||
        columns > kMaxCellColumns) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    BuildEdgeTables();
}

TCellCatalogue::~TCellCatalogue() = default;

void TCellCatalogue::VisitAll(TCellVisibility&, TCellVisitor&) {}

void TCellCatalogue::Purge(std::int64_t&, bool) {}

void TCellCatalogue::BuildEdgeTables()
{
    edgeTables = std::make_unique<SphereGridTableSet>(columns, rows);
}

std::unique_ptr<std::uint8_t[]> TCellCatalogue::ReadBlock(LStream& stream, std::uint32_t size, std::uint32_t offset)
{
    const auto length = static_cast<std::uint64_t>(stream.GetLength());
    // Adding in 64 bits keeps a large offset plus size from wrapping round to a small sum that
    // would pass.
    if (static_cast<std::uint64_t>(offset) + size > length) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // A size of 0 still allocates one byte, so the caller gets a non-null block.
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]);
    if (!block) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    stream.SetMarker(static_cast<std::int32_t>(offset), platform::PositionMode::FromStart);
    stream.ReadBlock(block.get(), static_cast<std::int32_t>(size));
    return block;
}
