#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "skydata/catalogue/cell_visitor.h"
#include "skydata/stars/star_catalogue_file.h"

class TSkyProjection;

namespace platform {
class WorkerPool;
}

// How the stars of a batch are projected: not at all (chart discs project
// each star as they draw it), to whole pixels (dots) or to 1/256 pixel
// (sprites).
enum class EStarProjection { kNone, kPixel, kSubpixel };

// The visible runs of one catalogue as a drawing pass collects them (the
// batch is the catalogue's cell visitor), then decoded and projected ahead
// of plotting, whole runs at a time spread over the drawing threads, so that
// the plotting on the drawing's own thread reads ready screen points in the
// runs' order and draws exactly what one thread would.
class TStarRunBatch : public TCellVisitor {
public:
    // One run's stars, brightest first, with their screen points (whole
    // pixels or 1/256 pixel, as the batch was projected) and whether each
    // lies in front of the viewer.
    struct Run {
        std::span<const TRunStar> stars;
        std::span<const Point16> points;
        std::span<const LongPoint> positions;
        std::span<const std::uint8_t> inFront;
    };

    TStarRunBatch();
    ~TStarRunBatch() override;

    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override;
    // Forgets the runs; the memory stays for the next pass.
    void Clear() { runs_.clear(); }

    // Decodes the collected runs down to the limit (magnitude x 100) and
    // projects their stars through the view matrix of the catalogue's frame
    // (as the projection's GetViewMatrix gives it), on the pool's threads.
    void Prepare(const TStarCatalogueFile& catalogue, std::int16_t faintestMagnitude,
                 const TSkyProjection& projection, const FixedMatrix3& view, EStarProjection kind,
                 platform::WorkerPool& pool);

    // Calls action(const Run&) for every run that holds a star, in the
    // order the runs were collected.
    template <typename Action>
    void ForEachRun(Action action) const
    {
        for (std::size_t index = 0; index < sliceCount_; ++index) {
            const Slice& slice = slices_[index];
            std::size_t first = 0;
            for (const std::size_t end : slice.runEnds) {
                if (end > first) {
                    action(slice.RunBetween(first, end, kind_));
                }
                first = end;
            }
        }
    }

private:
    struct CellRun {
        const std::uint8_t* records = nullptr;
        std::int32_t byteCount = 0;
    };
    // The runs one task decodes and projects, into buffers of its own.
    struct Slice {
        std::size_t firstRun = 0;
        std::size_t endRun = 0;
        std::vector<TRunStar> stars;
        // The stars' directions, as the projection reads them.
        std::vector<FixedVector3> directions;
        std::vector<Point16> points;
        std::vector<LongPoint> positions;
        std::vector<std::uint8_t> inFront;
        // The end of each run in the slice's stars.
        std::vector<std::size_t> runEnds;

        Run RunBetween(std::size_t first, std::size_t end, EStarProjection kind) const;
    };

    // Splits the runs into slices of about equal bytes, a few per thread.
    void SplitRuns(int threads);
    static void PrepareSlice(Slice& slice, std::span<const CellRun> runs, const TStarCatalogueFile& catalogue,
                             std::int16_t faintestMagnitude, const TSkyProjection& projection,
                             const FixedMatrix3& view, EStarProjection kind);

    std::vector<CellRun> runs_;
    std::vector<Slice> slices_;
    std::size_t sliceCount_ = 0;
    EStarProjection kind_ = EStarProjection::kNone;
};
