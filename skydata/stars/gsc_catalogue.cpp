#include "skydata/stars/gsc_catalogue.h"

#include <cstring>

#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/gsc_star_selection.h"

namespace {

constexpr std::int32_t kGSCRecordSize = static_cast<std::int32_t>(GSCStarRecord::kSize);

// The first byte of the record at an index of a run.
const std::uint8_t* RecordPointer(const std::uint8_t* records, std::int32_t index)
{
    return records + static_cast<std::ptrdiff_t>(index) * kGSCRecordSize;
}

// The record at an index of a run; runs need not be aligned.
GSCStarRecord GSCRecordAt(const std::uint8_t* records, std::int32_t index)
{
    GSCStarRecord record;
    std::memcpy(record.bytes.data(), RecordPointer(records, index), GSCStarRecord::kSize);
    return record;
}

std::int32_t GSCRecordCount(std::int32_t byteCount)
{
    return byteCount > 0 ? byteCount / kGSCRecordSize : 0;
}

// The number of leading records of the run within the code limit.
std::int32_t GSCCountWithinLimit(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude)
{
    const std::uint8_t* last = records;
    return TGSCCatalogue::FindFirstFainter(last, byteCount, faintestMagnitude);
}

// Hands each star, galaxy and blended object of the first count records to
// the action, brightest first.
template <typename Action>
void ForEachDrawnStar(const std::uint8_t* records, std::int32_t count, Action action)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = RecordPointer(records, i);
        if (GSCStarRecord::ClassAt(at) < kGSCNonStar) {
            action(TRunStar{GSCStarRecord::DirectionAt(at), GSCMagnitudeOfCode(GSCStarRecord::MagnitudeCodeAt(at)), 0,
                            at});
        }
    }
}

} // namespace

TGSCCatalogue::TGSCCatalogue(std::unique_ptr<LFileStream> stream, const GSCFileHeader& header,
                             ECatalogueAccess access)
    : TStarCatalogueFile(std::move(stream), header, access)
{
}

void TGSCCatalogue::ResetSearch() {}

std::unique_ptr<TSkyObjectSelection> TGSCCatalogue::FindStarByName(TFinderInterface& /*finder*/)
{
    return nullptr;
}

std::unique_ptr<TSkyObjectSelection> TGSCCatalogue::MakeSelection(const std::uint8_t* record)
{
    return std::make_unique<TGSCStarSelection>(GSCRecordAt(record, 0));
}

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
    if (GSCStarRecord::MagnitudeCodeAt(RecordPointer(run, count - 1)) <= codeLimit) {
        run += static_cast<std::ptrdiff_t>(count - 1) * kGSCRecordSize;
        return count;
    }
    // The last record within the limit, by halving [lo, hi): a record is
    // within it exactly when every record before it is.
    std::int32_t lo = 0;
    std::int32_t hi = count;
    while (hi - lo > 1) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (codeLimit < GSCStarRecord::MagnitudeCodeAt(RecordPointer(run, mid))) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    if (GSCStarRecord::MagnitudeCodeAt(RecordPointer(run, lo)) > codeLimit) {
        return 0;
    }
    run += static_cast<std::ptrdiff_t>(lo) * kGSCRecordSize;
    return lo + 1;
}

void TGSCCatalogue::DecodeRun(const std::uint8_t* records, std::int32_t byteCount, std::int16_t faintestMagnitude,
                              std::vector<TRunStar>& stars) const
{
    stars.clear();
    ForEachDrawnStar(records, GSCCountWithinLimit(records, byteCount, faintestMagnitude),
                     [&](const TRunStar& star) { stars.push_back(star); });
}

std::size_t TGSCCatalogue::MostStarsOfRun(std::int32_t byteCount) const
{
    return static_cast<std::size_t>(GSCRecordCount(byteCount));
}

// Every drawn faint star of a pass comes through here, flattened so that the
// limit's search is inline. Each record is written at the next free place
// and the place moves on only for a drawn class, so the loop has no branch
// per star; the room for every record of the run covers the writes of
// those left out.
[[gnu::flatten]] std::size_t TGSCCatalogue::DecodeRunInto(const std::uint8_t* records, std::int32_t byteCount,
                                                          std::int16_t faintestMagnitude, TRunStar* stars,
                                                          FixedVector3* directions) const
{
    const std::int32_t count = GSCCountWithinLimit(records, byteCount, faintestMagnitude);
    std::size_t written = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = RecordPointer(records, i);
        const FixedVector3 direction = GSCStarRecord::DirectionAt(at);
        stars[written] = TRunStar{direction, GSCMagnitudeOfCode(GSCStarRecord::MagnitudeCodeAt(at)), 0, at};
        directions[written] = direction;
        written += GSCStarRecord::ClassAt(at) < kGSCNonStar ? 1 : 0;
    }
    return written;
}

bool TGSCCatalogue::StarLabel(const TRunStar& star, const TStarOptions& options, LPascalString255& text) const
{
    GSCRecordAt(star.record, 0).LabelName(text, &options);
    return false;
}

bool TGSCCatalogue::DescribeToPlugIns(const TRunStar& /*star*/, PlugInObjectRecord& object) const
{
    object.typeCode = kGSCPlugInTypeCode;
    return true;
}

std::unique_ptr<TStarCatalogueFile> MakeGSCCatalogue(std::unique_ptr<LFileStream> stream, ECatalogueAccess access)
{
    stream->SetMarker(0, platform::PositionMode::FromStart);
    const GSCFileHeader header(*stream);
    return std::make_unique<TGSCCatalogue>(std::move(stream), header, access);
}
