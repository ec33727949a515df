#include "skydata/stars/sao_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/frame_codes.h"
#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "graphics/sphere_grid.h"
#include "platform/big_endian_reader.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/sao_catalogue_query.h"
#include "skydata/stars/sao_file_header.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_name_table.h"

namespace {

constexpr std::int32_t kSAORecordSize = static_cast<std::int32_t>(SAOStarRecord::kSize);
// The search icon turns once per this many name entries scanned.
constexpr int kSAOEntriesPerSpin = 100;
// A search text of this prefix, when no name matches, is a number search.
constexpr std::string_view kNumberSearchPrefix = "SAO";

SAOStarRecord SAORecordAt(const std::uint8_t* record)
{
    SAOStarRecord copy;
    std::memcpy(copy.bytes.data(), record, SAOStarRecord::kSize);
    return copy;
}

std::int16_t SAOMagnitudeAt(const std::uint8_t* record)
{
    const std::uint8_t* magnitude = record + SAOStarRecord::kMagnitudeAt;
    return static_cast<std::int16_t>(magnitude[0] << 8 | magnitude[1]);
}

// The star of the record at a run position, its fields read in place.
TRunStar SAORunStarAt(const std::uint8_t* at)
{
    return TRunStar{SAOStarRecord::DirectionAt(at), SAOMagnitudeAt(at), at[SAOStarRecord::kSpectralAt], at};
}

std::unique_ptr<TStarNameTable> ReadSAONameTable(LStream& stream, const SAOFileHeader& header)
{
    auto names = std::make_unique<TStarNameTable>(header.nameTableSize, header.nameTableOffset, stream);
    names->Check(header.rows, header.columns, kSAORecordSize);
    return names;
}

} // namespace

// Keeps the record of the searched SAO number and ends the visit of the
// whole-sky grid once it has it.
class TSAOCatalogue::NumberMatcher : public TCellVisitor {
public:
    NumberMatcher(TSAOCatalogue& catalogue, TSkyGrid& grid) : catalogue_(catalogue), grid_(grid) {}

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        for (std::int32_t at = 0; at + kSAORecordSize <= byteCount; at += kSAORecordSize) {
            const SAOStarRecord record = SAORecordAt(records + at);
            if (record.SAONumber() == catalogue_.targetNumber_) {
                catalogue_.found_ = record;
                catalogue_.numberFound_ = true;
                grid_.ClearVisibility();
                return;
            }
        }
    }

private:
    TSAOCatalogue& catalogue_;
    TSkyGrid& grid_;
};

TSAOCatalogue::TSAOCatalogue(std::unique_ptr<LFileStream> stream, const SAOFileHeader& header,
                             ECatalogueAccess access)
    : TSAOCatalogue(ReadSAONameTable(*stream, header), std::move(stream), header, access)
{
}

TSAOCatalogue::TSAOCatalogue(std::unique_ptr<TStarNameTable> names, std::unique_ptr<LFileStream>&& stream,
                             const SAOFileHeader& header, ECatalogueAccess access)
    : TStarCatalogueFile(std::move(stream), header, access), names_(std::move(names))
{
}

TSAOCatalogue::~TSAOCatalogue() = default;

std::int32_t TSAOCatalogue::CountWithinLimit(const std::uint8_t* records, std::int32_t byteCount,
                                             std::int16_t faintestMagnitude)
{
    const std::int32_t count = byteCount / kSAORecordSize;
    std::int32_t within = 0;
    while (within < count && SAOMagnitudeAt(records + within * kSAORecordSize) <= faintestMagnitude) {
        ++within;
    }
    return within;
}

void TSAOCatalogue::DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                              std::vector<TRunStar>& stars) const
{
    const std::int32_t count = CountWithinLimit(records, byteCount, faintestMagnitude);
    stars.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = records + i * kSAORecordSize;
        stars[static_cast<std::size_t>(i)] = SAORunStarAt(at);
    }
}

std::size_t TSAOCatalogue::MostStarsOfRun(std::int32_t byteCount) const
{
    return byteCount > 0 ? static_cast<std::size_t>(byteCount / kSAORecordSize) : 0;
}

std::size_t TSAOCatalogue::DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount,
                                         std::int16_t faintestMagnitude, TRunStar* stars,
                                         FixedVector3* directions) const
{
    const std::int32_t count = CountWithinLimit(records, byteCount, faintestMagnitude);
    for (std::int32_t i = 0; i < count; ++i) {
        stars[i] = SAORunStarAt(records + i * kSAORecordSize);
        directions[i] = stars[i].direction;
    }
    return static_cast<std::size_t>(count);
}

bool TSAOCatalogue::StarLabel(const TRunStar& star, const TStarOptions& options, LPascalString255& text) const
{
    return SAORecordAt(star.record).LabelName(text, *names_, &options);
}

bool TSAOCatalogue::DescribeToPlugIns(const TRunStar& star, PlugInObjectRecord& object) const
{
    const SAOStarRecord record = SAORecordAt(star.record);
    object.catalogueNumber = record.SAONumber();
    object.typeCode = kSAOPlugInTypeCode;
    object.colourIndex = static_cast<std::int32_t>(std::lround(record.ColourIndex() * 100.0));
    object.spectralCode = record.SpectralCode();
    object.distance = record.DistanceField();
    return true;
}

std::unique_ptr<TSkyObjectSelection> TSAOCatalogue::MakeSelection(const std::uint8_t* record)
{
    const SAOStarRecord star = SAORecordAt(record);
    LPascalString255 entry;
    star.GetNameEntry(*names_, entry);
    return std::make_unique<TSAOStarSelection>(star, entry);
}

void TSAOCatalogue::ResetSearch()
{
    numberFound_ = false;
    names_->Rewind();
}

std::unique_ptr<TSkyObjectSelection> TSAOCatalogue::SelectionOfEntry(const StarNameEntryHead& head)
{
    // A chunk loaded only for the search is freed again.
    const std::int32_t chunk = ChunkOfCell(head.column, head.row);
    const bool wasLoaded = IsChunkLoaded(chunk);
    std::uint32_t runOffset = 0;
    std::int32_t runBytes = 0;
    std::int16_t brightestInRun = 0;
    std::unique_ptr<TSkyObjectSelection> selection;
    if (GetCellRun(head.column, head.row, runOffset, runBytes, brightestInRun) &&
        head.recordOffset <= runBytes - kSAORecordSize) {
        if (const std::uint8_t* data = LoadChunk(chunk)) {
            selection = MakeSelection(data + runOffset + head.recordOffset);
        }
    }
    if (!wasLoaded) {
        FreeChunk(chunk);
    }
    return selection;
}

std::unique_ptr<TSkyObjectSelection> TSAOCatalogue::FindStarByName(TFinderInterface& finder)
{
    // A catalogue without names still answers the number search.
    if ((names_->AtEnd() && names_->Size() != 0) || numberFound_) {
        return nullptr;
    }
    const LPascalString255 searchText(finder.GetSearchText());
    const TStarNameQuery query(searchText);
    if (!query.CanMatch()) {
        return nullptr;
    }
    StarNameEntryHead head;
    LPascalString255 entry;
    int scanned = 0;
    while (names_->NextEntry(head, entry)) {
        if (++scanned % kSAOEntriesPerSpin == 0) {
            finder.SpinSearchIcon();
        }
        if (entry.Length() == 0 || !query.Matches(entry)) {
            continue;
        }
        if (std::unique_ptr<TSkyObjectSelection> selection = SelectionOfEntry(head)) {
            return selection;
        }
    }
    if (!searchText.Text().starts_with(kNumberSearchPrefix) || !FindNumber(DigitsToLong(searchText))) {
        return nullptr;
    }
    return MakeSelection(found_.bytes.data());
}

bool TSAOCatalogue::FindNumber(std::int32_t number)
{
    if (number == 0) {
        return false;
    }
    targetNumber_ = number;
    if (!wholeSky_) {
        wholeSky_ = std::make_unique<TSphereGrid>(kFrameEquatorJ2000, columns, rows, &GetEdgeTables(), this);
    }
    wholeSky_->MarkAllVisible();
    TSkyGridCells cells(*wholeSky_);
    NumberMatcher matcher(*this, *wholeSky_);
    VisitAll(cells, matcher);
    return numberFound_;
}

std::unique_ptr<TStarCatalogueFile> MakeSAOCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const SAOFileHeader header(*stream);
    return std::make_unique<TSAOCatalogue>(std::move(stream), header, access);
}
