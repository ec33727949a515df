/*
 * Draws, hit-tests and searches a star catalogue whose fixed-size records lie in runs, one run per
 * grid cell. The chunked storage hands each run to a run operation, which cuts it at the plotter's
 * faintest magnitude, copies out each record and passes it to the plotter or the hit rule. A hit
 * test goes from BeginHitTest through HitTestRun to TakeNearest. A search begins with ResetSearch;
 * each FindStarByName call then continues where the name table stands and turns to the number
 * search once the names have run out.
 */
#include "skydata/sao_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/frame_codes.h"
#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "graphics/sphere_grid.h"
#include "platform/big_endian_reader.h"
#include "skydata/hit_rule.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/sao_catalogue_query.h"
#include "skydata/sao_file_header.h"
#include "skydata/sao_star_selection.h"
#include "skydata/sky_grid_cells.h"
#include "skydata/star_name_table.h"
#include "skydata/star_plotter.h"

namespace {

// Signed like the byte counts and offsets it is compared with, so that no comparison turns
// unsigned.
constexpr std::int32_t kSAORecordSize = static_cast<std::int32_t>(SAOStarRecord::kSize);
// The search icon turns once per this many name entries scanned.
constexpr int kSAOEntriesPerSpin = 100;
// A search text of this prefix, when no name matches, is a number search.
constexpr std::string_view kNumberSearchPrefix = "SAO";

// Copies the bytes out of the run, so the result outlives the chunk it came from and the source
// needs no alignment.
SAOStarRecord SAORecordAt(const std::uint8_t* record)
{
    SAOStarRecord copy;
    std::memcpy(copy.bytes.data(), record, SAOStarRecord::kSize);
    return copy;
}

// Reads just the two big-endian magnitude bytes, which spares the limit scan a copy of the whole
// record. The cast restores the sign: bytes FF 9C give -100.
std::int16_t SAOMagnitudeAt(const std::uint8_t* record)
{
    const std::uint8_t* magnitude = record + SAOStarRecord::kMagnitudeAt;
    return static_cast<std::int16_t>(magnitude[0] << 8 | magnitude[1]);
}

// The table's check receives the grid's size and the record size because its entries refer to a
// cell and to a byte offset within that cell's run.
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
        // The bound leaves out an incomplete record at the end: were the size 10, a run of 25
        // bytes would give the records at 0 and 10.
        for (std::int32_t at = 0; at + kSAORecordSize <= byteCount; at += kSAORecordSize) {
            const SAOStarRecord record = SAORecordAt(records + at);
            if (record.SAONumber() == catalogue_.targetNumber_) {
                catalogue_.found_ = record;
                catalogue_.numberFound_ = true;
                // This is the grid that steers the visit, so no further cell is due. FindNumber
                // has to mark the cells visible again before the next search.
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

// Takes the stream by rvalue reference on purpose. The delegating constructor reads the name table
// through *stream in the same argument list, whose evaluation order is not fixed; a by-value
// parameter could empty the pointer before that read. Here it is moved from only when the base
// class is built.
TSAOCatalogue::TSAOCatalogue(std::unique_ptr<TStarNameTable> names, std::unique_ptr<LFileStream>&& stream,
                             const SAOFileHeader& header, ECatalogueAccess access)
    : TStarCatalogueFile(std::move(stream), header, access), names_(std::move(names))
{
}

TSAOCatalogue::~TSAOCatalogue() = default;

// Counts the leading records up to the first one fainter than the limit, which relies on each run
// being sorted brightest first. Magnitudes 120, 350, 610 with a limit of 400 give 2; a record
// equal to the limit still counts.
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

void TSAOCatalogue::BeginHitTest(const FixedVector3& target, TSkyViewLayersInterface& view)
{
    TStarCatalogueFile::BeginHitTest(target, view);
    // Has to be reset along with the base class's distance, or TakeNearest could return the star
    // of an earlier test.
    hasNearest_ = false;
}

void TSAOCatalogue::HitTestRun(const std::uint8_t* records, std::int32_t byteCount)
{
    const std::int32_t count = CountWithinLimit(records, byteCount, Plotter().FaintestMagnitude());
    for (std::int32_t i = 0; i < count; ++i) {
        const SAOStarRecord record = SAORecordAt(records + i * kSAORecordSize);
        // For unit vectors the length of the cross product is the sine of the angle between them,
        // so it grows with the separation up to 90 degrees.
        const std::int32_t distance = FixedVectorLength(FixedCrossProduct(record.Direction(), hitTarget));
        // The first star is kept however far away it is, which gives the later ones a distance and
        // a magnitude to be weighed against. The test of hasNearest_ must come first, as nearest_
        // holds nothing of this test until then.
        if (!hasNearest_ ||
            WithinHitRadius(bestDistance, nearest_.Magnitude(), distance, record.Magnitude(), hitRadius)) {
            nearest_ = record;
            hasNearest_ = true;
            bestDistance = distance;
        }
    }
}

// Returns a selection even for a star outside the hit radius, since the first star is kept
// unconditionally; the caller has to judge by the distance. Without any star the distance is
// kNoHitDistance.
std::unique_ptr<TSkyObjectSelection> TSAOCatalogue::TakeNearest(std::int32_t& distance)
{
    distance = hasNearest_ ? bestDistance : kNoHitDistance;
    if (!hasNearest_) {
        return nullptr;
    }
    return MakeSelection(nearest_.bytes.data());
}

void TSAOCatalogue::OfferLabel(TStarPlotter& plotter, const SAOStarRecord& record)
{
    LPascalString255 label;
    const bool bayer = record.LabelName(label, *names_, &plotter.StarOptions());
    // An empty text means that this star has no label under the current options.
    if (label.Length() != 0) {
        plotter.DrawLabel(record.Direction(), label, record.Magnitude(), bayer);
    }
}

void TSAOCatalogue::PlotRunChart(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    const std::int32_t count = CountWithinLimit(records, byteCount, plotter.FaintestMagnitude());
    for (std::int32_t i = 0; i < count; ++i) {
        const SAOStarRecord record = SAORecordAt(records + i * kSAORecordSize);
        // The plotter's answer decides about the label, so a star it turns down is not offered
        // one.
        if (plotter.PlotStarChart(record.Direction(), record.Magnitude())) {
            OfferLabel(plotter, record);
        }
    }
}

// Walks the same leading records as the chart, but backwards: a count of 3 draws records 2, 1 and
// 0, and a count of 0 starts at -1 and draws nothing.
void TSAOCatalogue::PlotRunDots(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    // Faintest first, so that brighter stars are drawn over fainter ones.
    for (std::int32_t i = CountWithinLimit(records, byteCount, plotter.FaintestMagnitude()) - 1; i >= 0; --i) {
        const SAOStarRecord record = SAORecordAt(records + i * kSAORecordSize);
        if (plotter.PlotStarDot(record.Direction(), record.Magnitude())) {
            OfferLabel(plotter, record);
        }
    }
}

void TSAOCatalogue::PlotRunSprites(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    const std::int32_t count = CountWithinLimit(records, byteCount, plotter.FaintestMagnitude());
    if (count == 0) {
        return;
    }
    // One object record serves the whole run: the layer id is set once, and the fields that differ
    // between stars are overwritten before each TestDrawnObject call.
    PlugInObjectRecord object;
    InitPlugInObjectRecord(object);
    object.layerId = plotter.LayerTypeId();
    TPlugInManager* manager = PlugInManager();
    for (std::int32_t i = 0; i < count; ++i) {
        const SAOStarRecord record = SAORecordAt(records + i * kSAORecordSize);
        const FixedVector3 direction = record.Direction();
        Point16 point;
        bool visible = false;
        if (plotter.PlotStarSprite(direction, record.Magnitude(), plotter.StarColour(record.SpectralCode()), point,
                                   visible)) {
            OfferLabel(plotter, record);
        }
        // Two separate answers come from the plotter: its return value governs the label, while
        // visible governs the plug-ins. The screen point is used only for visible stars.
        if (!visible || manager == nullptr) {
            continue;
        }
        object.direction[0] = direction.x;
        object.direction[1] = direction.y;
        object.direction[2] = direction.z;
        object.identityCode = DirectionIdentityCode(direction);
        object.catalogueNumber = record.SAONumber();
        object.typeCode = kSAOPlugInTypeCode;
        object.magnitude = record.Magnitude();
        // Passed on in hundredths, so 0.65 becomes 65. Rounding matters because a product such as
        // 28.9999 would be truncated to 28.
        object.colourIndex = static_cast<std::int32_t>(std::lround(record.ColourIndex() * 100.0));
        object.spectralCode = record.SpectralCode();
        object.distance = record.DistanceField();
        object.screenV = point.v;
        object.screenH = point.h;
        manager->TestDrawnObject(object);
    }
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
    // A number hit left set would make FindStarByName return null at once, so rewinding the names
    // alone would not restart the search.
    numberFound_ = false;
    names_->Rewind();
}

// Follows a name entry to its star: column and row give the chunk and the cell's run, and
// recordOffset counts bytes from the start of that run. Null when the cell has no run, the offset
// does not fit or the chunk cannot be loaded.
std::unique_ptr<TSkyObjectSelection> TSAOCatalogue::SelectionOfEntry(const StarNameEntryHead& head)
{
    // A chunk loaded only for the search is freed again.
    const std::int32_t chunk = ChunkOfCell(head.column, head.row);
    const bool wasLoaded = IsChunkLoaded(chunk);
    std::uint32_t runOffset = 0;
    std::int32_t runBytes = 0;
    std::int16_t brightestInRun = 0;
    std::unique_ptr<TSkyObjectSelection> selection;
    // A whole record must fit behind the offset: with 100 bytes in the run and a record size of
    // 40, offset 60 would be the last one accepted.
    if (GetCellRun(head.column, head.row, runOffset, runBytes, brightestInRun) &&
        head.recordOffset <= runBytes - kSAORecordSize) {
        if (const std::uint8_t* data = LoadChunk(chunk)) {
            selection = MakeSelection(data + runOffset + head.recordOffset);
        }
    }
    // Freeing comes after MakeSelection, which works on its own copy of the record, so the
    // selection does not depend on the chunk.
    if (!wasLoaded) {
        FreeChunk(chunk);
    }
    return selection;
}

// Returns one match per call. After the number search a table with names stands at its end, which
// stops the next call; for a table without names numberFound_ does so after a hit.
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
        // An entry that leads to no record is passed over and the scan goes on, so null still
        // means that nothing is left.
        if (std::unique_ptr<TSkyObjectSelection> selection = SelectionOfEntry(head)) {
            return selection;
        }
    }
    // Reached only when the remaining names gave no match. A text such as "SAO 12345" passes the
    // prefix test, and its digits become the number to look for.
    if (!searchText.Text().starts_with(kNumberSearchPrefix) || !FindNumber(DigitsToLong(searchText))) {
        return nullptr;
    }
    return MakeSelection(found_.bytes.data());
}

// Walks the cells of the whole sky until NumberMatcher has the record, so a miss costs a pass
// through the entire catalogue. Expects numberFound_ to be false on entry, as it is returned
// unchanged after a miss; FindStarByName sees to that.
bool TSAOCatalogue::FindNumber(std::int32_t number)
{
    if (number == 0) {
        return false;
    }
    targetNumber_ = number;
    // Built at the first number search and then kept. It takes the catalogue's own columns and
    // rows, so that its cells are those of the file.
    if (!wholeSky_) {
        wholeSky_ = std::make_unique<TSphereGrid>(kFrameEquatorJ2000, columns, rows, &GetEdgeTables(), this);
    }
    wholeSky_->MarkAllVisible();
    TSkyGridCells cells(*wholeSky_);
    NumberMatcher matcher(*this, *wholeSky_);
    VisitAll(nullptr, cells, matcher);
    return numberFound_;
}

// Reads the header from the start of the file, wherever the stream stood, and does so before the
// stream's ownership passes to the catalogue.
std::unique_ptr<TStarCatalogueFile> MakeSAOCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const SAOFileHeader header(*stream);
    return std::make_unique<TSAOCatalogue>(std::move(stream), header, access);
}
