/*
 * Plots, labels and hit-tests the star records of one catalogue file, and opens that file. Records
 * come in packed runs sorted by magnitude code; each run method first asks how many leading
 * records are within the plotter's faintest magnitude, then copies them out one by one and skips
 * those not marked as drawn. HitTestRun keeps its best candidate in nearest_ and bestDistance,
 * which TakeNearest turns into a selection after the runs have been tested. The plotting methods
 * leave that pair alone, and the plotter's answer decides whether a star is labelled.
 */
#include "skydata/gsc_catalogue.h"

#include <cstring>

#include "framework/io/file_stream.h"
#include "skydata/gsc_star_selection.h"
#include "skydata/hit_rule.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/sky_object_selection.h"
#include "skydata/star_plotter.h"

namespace {

constexpr std::int32_t kGSCRecordSize = static_cast<std::int32_t>(GSCStarRecord::kSize);

// The record at an index of a run; runs need not be aligned.
GSCStarRecord GSCRecordAt(const std::uint8_t* records, std::int32_t index)
{
    GSCStarRecord record;
    // The index is widened before the multiplication, so the byte offset is not limited to 32 bits
    // where pointers are wider.
    std::memcpy(record.bytes.data(), records + static_cast<std::ptrdiff_t>(index) * kGSCRecordSize,
                GSCStarRecord::kSize);
    return record;
}

// Integer division drops an incomplete record at the end of a run, and an empty or negative byte
// count gives 0.
std::int32_t GSCRecordCount(std::int32_t byteCount)
{
    return byteCount > 0 ? byteCount / kGSCRecordSize : 0;
}

// The number of leading records of the run within the code limit.
std::int32_t GSCCountWithinLimit(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude)
{
    // FindFirstFainter moves the pointer it is given, so it gets a copy and the caller can still
    // index from the start of the run.
    const std::uint8_t* last = records;
    return TGSCCatalogue::FindFirstFainter(last, byteCount, faintestMagnitude);
}

} // namespace

TGSCCatalogue::TGSCCatalogue(std::unique_ptr<LFileStream> stream, const GSCFileHeader& header,
                             ECatalogueAccess access)
    : TStarCatalogueFile(std::move(stream), header, access)
{
}

// The distance is written even when nothing was hit. nearest_ holds a star only once bestDistance
// has left kNoHitDistance, hence the test before it is used.
std::unique_ptr<TSkyObjectSelection> TGSCCatalogue::TakeNearest(std::int32_t& distance)
{
    distance = bestDistance;
    if (bestDistance == kNoHitDistance) {
        return nullptr;
    }
    return MakeSelection(nearest_.bytes.data());
}

// There is no search position to rewind, because FindStarByName returns null without reading a
// record.
void TGSCCatalogue::ResetSearch() {}

std::unique_ptr<TSkyObjectSelection> TGSCCatalogue::FindStarByName(TFinderInterface& /*finder*/)
{
    return nullptr;
}

std::unique_ptr<TSkyObjectSelection> TGSCCatalogue::MakeSelection(const std::uint8_t* record)
{
    return std::make_unique<TGSCStarSelection>(GSCRecordAt(record, 0));
}

// Returns how many leading records are within the limit and moves run to the last of them; when
// the result is 0, run stays where it was. With codes 3, 5, 7, 9, 12 and a limit of 8, the last
// record fails, mid 2 (code 7) raises lo to 2, mid 3 (code 9) lowers hi to 3, and the result is 3
// with run at code 7.
std::int32_t TGSCCatalogue::FindFirstFainter(const std::uint8_t*& run, std::int32_t byteCount,
                                             std::int16_t faintestMagnitude)
{
    const std::int32_t count = GSCRecordCount(byteCount);
    if (count == 0) {
        return 0;
    }
    const int codeLimit = GSCCodeLimitOfMagnitude(faintestMagnitude);
    // Runs are sorted by code, so a run whose last record is within the
    // limit is within it whole, as most are once the limit is deep.
    if (GSCRecordAt(run, count - 1).MagnitudeCode() <= codeLimit) {
        run += static_cast<std::ptrdiff_t>(count - 1) * kGSCRecordSize;
        return count;
    }
    // The last record within the limit, by halving [lo, hi): a record is
    // within it exactly when every record before it is.
    std::int32_t lo = 0;
    std::int32_t hi = count;
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (codeLimit < GSCRecordAt(run, mid).MagnitudeCode()) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    // The loop never probes index 0, since mid is at least lo + 1, so a lo still at 0 may mean
    // that even the first record is too faint.
    if (GSCRecordAt(run, lo).MagnitudeCode() > codeLimit) {
        return 0;
    }
    run += static_cast<std::ptrdiff_t>(lo) * kGSCRecordSize;
    return lo + 1;
}

void TGSCCatalogue::HitTestRun(const std::uint8_t* records, std::int32_t byteCount)
{
    const std::int32_t count = GSCCountWithinLimit(records, byteCount, Plotter().FaintestMagnitude());
    for (std::int32_t i = 0; i < count; ++i) {
        const GSCStarRecord record = GSCRecordAt(records, i);
        if (!record.IsDrawn()) {
            continue;
        }
        // For unit directions the length of the cross product is the sine of the angle between
        // them. The first drawn star is taken whatever its distance, so the star kept may lie
        // outside hitRadius; later ones must win against it in WithinHitRadius.
        const std::int32_t distance = FixedVectorLength(FixedCrossProduct(record.Direction(), hitTarget));
        if (bestDistance == kNoHitDistance ||
            WithinHitRadius(bestDistance, nearest_.GetMagnitude(), distance, record.GetMagnitude(), hitRadius)) {
            nearest_ = record;
            bestDistance = distance;
        }
    }
}

void TGSCCatalogue::PlotRunChart(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    const std::int32_t count = GSCCountWithinLimit(records, byteCount, plotter.FaintestMagnitude());
    for (std::int32_t i = 0; i < count; ++i) {
        const GSCStarRecord record = GSCRecordAt(records, i);
        if (record.IsDrawn() && plotter.PlotStarChart(record.Direction(), record.GetMagnitude())) {
            LabelStar(record, plotter);
        }
    }
}

void TGSCCatalogue::PlotRunDots(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    const std::int32_t count = GSCCountWithinLimit(records, byteCount, plotter.FaintestMagnitude());
    // Faintest first, so brighter stars are drawn over fainter ones.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const GSCStarRecord record = GSCRecordAt(records, i);
        if (record.IsDrawn() && plotter.PlotStarDot(record.Direction(), record.GetMagnitude())) {
            LabelStar(record, plotter);
        }
    }
}

void TGSCCatalogue::PlotRunSprites(const std::uint8_t* records, std::int32_t byteCount)
{
    TStarPlotter& plotter = Plotter();
    const std::int32_t count = GSCCountWithinLimit(records, byteCount, plotter.FaintestMagnitude());
    if (count == 0) {
        return;
    }
    // One record serves the whole run: the layer id is set once, and the star's own fields are
    // overwritten before each TestDrawnObject call.
    PlugInObjectRecord drawn;
    InitPlugInObjectRecord(drawn);
    drawn.layerId = plotter.LayerTypeId();
    TPlugInManager* manager = PlugInManager();
    for (std::int32_t i = 0; i < count; ++i) {
        const GSCStarRecord record = GSCRecordAt(records, i);
        if (!record.IsDrawn()) {
            continue;
        }
        const FixedVector3 direction = record.Direction();
        const std::int16_t magnitude = record.GetMagnitude();
        Point16 point{};
        bool visible = false;
        if (plotter.PlotStarSprite(direction, magnitude, 0, point, visible)) {
            LabelStar(record, plotter);
        }
        // Labelling follows the return value of PlotStarSprite and the plug-in test follows
        // visible, so the two are independent. Without a manager the stars are still drawn.
        if (!visible || manager == nullptr) {
            continue;
        }
        drawn.direction[0] = direction.x;
        drawn.direction[1] = direction.y;
        drawn.direction[2] = direction.z;
        drawn.identityCode = DirectionIdentityCode(direction);
        drawn.typeCode = kGSCPlugInTypeCode;
        drawn.magnitude = magnitude;
        drawn.screenV = point.v;
        drawn.screenH = point.h;
        manager->TestDrawnObject(drawn);
    }
}

void TGSCCatalogue::LabelStar(const GSCStarRecord& record, TStarPlotter& plotter) const
{
    LPascalString255 text;
    record.LabelName(text, &plotter.StarOptions());
    if (text.Length() != 0) {
        plotter.DrawLabel(record.Direction(), text, record.GetMagnitude(), false);
    }
}

std::unique_ptr<TStarCatalogueFile> MakeGSCCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    // The header has to be read before the next statement, because stream is null once it has been
    // moved into the catalogue.
    const GSCFileHeader header(*stream);
    return std::make_unique<TGSCCatalogue>(std::move(stream), header, access);
}
