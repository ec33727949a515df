/*
 * Collects runs of star records, cuts them into slices, and decodes and projects each slice into
 * buffers of its own. VisitCellRecords only notes where a run lies; Split fixes the setup and the
 * slice bounds, and PrepareSliceAt then fills one slice. Runs must not be cleared between those
 * two steps, since slices refer to them by index.
 */
#include "skydata/stars/star_run_batch.h"

#include <algorithm>

#include "astro/sky_projection.h"
#include "platform/worker_pool.h"

namespace {

// Slices per thread: enough that a thread which drew dense cells does not
// leave the others waiting.
constexpr int kSlicesPerThread = 4;
// The least record bytes worth a slice of their own: waking a thread costs
// more than decoding and projecting a few hundred stars.
constexpr std::int64_t kLeastSliceBytes = 32768;

// Grows a buffer to hold count entries at least, never shrinking it.
template <typename Entry>
void GrowTo(std::vector<Entry>& buffer, std::size_t count)
{
    // Doubling spares repeated small requests a reallocation each: at 1000 entries, a request for
    // 1001 gives 2000.
    if (buffer.size() < count) {
        buffer.resize(std::max(count, 2 * buffer.size()));
    }
}

} // namespace

TStarRunBatch::TStarRunBatch() = default;

TStarRunBatch::~TStarRunBatch() = default;

void TStarRunBatch::VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount)
{
    // The record bytes are not copied, so they must stay in place until the slices are prepared,
    // and StartCatalogue must have named their catalogue first.
    runs_.push_back(CellRun{catalogue_, records, byteCount});
}

TStarRunBatch::Slice& TStarRunBatch::NextSlice()
{
    if (slices_.size() <= sliceCount_) {
        slices_.resize(sliceCount_ + 1);
    }
    // Entries past sliceCount_ keep their buffers from earlier passes. The reference holds only
    // until the next call, which may resize the vector.
    return slices_[sliceCount_++];
}

void TStarRunBatch::SplitRuns(int threads)
{
    std::int64_t totalBytes = 0;
    for (const CellRun& run : runs_) {
        totalBytes += run.byteCount;
    }
    // With 100000 bytes and 4 threads this wants 3 slices (16 at most) of 33334 bytes, rounded up.
    // The lower bound of 1 avoids a division by zero when there are no bytes; threads must be at
    // least 1 to keep the bounds in order.
    const std::int64_t wanted =
        std::clamp<std::int64_t>(totalBytes / kLeastSliceBytes, 1, std::int64_t{threads} * kSlicesPerThread);
    const std::int64_t sliceBytes = (totalBytes + wanted - 1) / wanted;
    sliceCount_ = 0;
    std::size_t run = 0;
    while (run < runs_.size()) {
        Slice& slice = NextSlice();
        slice.catalogue = runs_[run].catalogue;
        slice.firstRun = run;
        std::int64_t bytes = 0;
        // Runs stay whole, so a slice may exceed its share. The test for zero bytes lets a slice
        // take a run even when sliceBytes is 0; without it the outer loop would not advance.
        while (run < runs_.size() && runs_[run].catalogue == slice.catalogue && (bytes < sliceBytes || bytes == 0)) {
            bytes += runs_[run].byteCount;
            ++run;
        }
        slice.endRun = run;
    }
}

void TStarRunBatch::Split(const Setup& setup, int threads)
{
    setup_ = setup;
    SplitRuns(threads);
}

void TStarRunBatch::PrepareSliceAt(std::size_t index)
{
    Slice& slice = slices_[index];
    PrepareSlice(slice, std::span<const CellRun>(runs_).subspan(slice.firstRun, slice.endRun - slice.firstRun),
                 *slice.catalogue, setup_.faintestMagnitude, *setup_.projection, setup_.view, setup_.kind);
}

void TStarRunBatch::Prepare(const Setup& setup, platform::WorkerPool& pool)
{
    Split(setup, pool.Threads());
    pool.Run(sliceCount_, [this](std::size_t index) { PrepareSliceAt(index); });
}

void TStarRunBatch::PrepareSlice(Slice& slice, std::span<const CellRun> runs, const TStarCatalogueFile& catalogue,
                                 std::int16_t faintestMagnitude, const TSkyProjection& projection,
                                 const FixedMatrix3& view, EStarProjection kind)
{
    slice.runEnds.clear();
    std::size_t count = 0;
    for (const CellRun& run : runs) {
        // Room is made for the most stars the run could hold, and the data pointers are taken
        // afterwards because growing can move the buffers. Only stars actually decoded advance
        // count: runs giving 5, 0 and 3 stars leave the ends 5, 5 and 8.
        slice.MakeRoom(count + catalogue.MostStarsOfRun(run.byteCount), kind);
        count += catalogue.DecodeRunInto(run.records, run.byteCount, faintestMagnitude, slice.stars.data() + count,
                                         slice.directions.data() + count);
        slice.runEnds.push_back(count);
    }
    const std::span<const FixedVector3> directions = std::span<const FixedVector3>(slice.directions).first(count);
    if (kind == EStarProjection::kPixel) {
        projection.SkyToScreenShortRun(view, directions, slice.points.data(), slice.inFront.data());
    } else if (kind == EStarProjection::kSubpixel) {
        projection.SkyToScreenTestedRun(view, directions, slice.positions.data(), slice.inFront.data());
    }
}

void TStarRunBatch::Slice::MakeRoom(std::size_t count, EStarProjection kind)
{
    GrowTo(stars, count);
    GrowTo(directions, count);
    if (kind == EStarProjection::kNone) {
        return;
    }
    GrowTo(inFront, count);
    if (kind == EStarProjection::kPixel) {
        GrowTo(points, count);
    } else {
        GrowTo(positions, count);
    }
}

TStarRunBatch::Run TStarRunBatch::Slice::RunBetween(std::size_t first, std::size_t end, EStarProjection kind) const
{
    const std::size_t count = end - first;
    Run run;
    run.catalogue = catalogue;
    run.stars = std::span<const TRunStar>(stars).subspan(first, count);
    // An unprojected run keeps its inFront and point spans empty, as those buffers were not filled
    // for it.
    if (kind != EStarProjection::kNone) {
        run.inFront = std::span<const std::uint8_t>(inFront).subspan(first, count);
    }
    if (kind == EStarProjection::kPixel) {
        run.points = std::span<const Point16>(points).subspan(first, count);
    } else if (kind == EStarProjection::kSubpixel) {
        run.positions = std::span<const LongPoint>(positions).subspan(first, count);
    }
    return run;
}
