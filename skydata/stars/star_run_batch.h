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

// The visible runs of one or more catalogues as a drawing pass collects
// them (the batch is each catalogue's cell visitor in turn), then decoded
// and projected ahead of plotting, whole runs at a time spread over the
// drawing threads, so that the plotting reads ready screen points in the
// runs' order and draws exactly what one thread would.
class TStarRunBatch : public TCellVisitor {
public:
    // One run's stars, brightest first, with their catalogue, their screen
    // points (whole pixels or 1/256 pixel, as the batch was projected) and
    // whether each lies in front of the viewer.
    struct Run {
        const TStarCatalogueFile* catalogue = nullptr;
        std::span<const TRunStar> stars;
        std::span<const Point16> points;
        std::span<const LongPoint> positions;
        std::span<const std::uint8_t> inFront;
    };

    TStarRunBatch();
    ~TStarRunBatch() override;

    // How the runs are decoded and projected: down to the limit (magnitude
    // x 100), through the view matrix of the catalogues' frame (as the
    // projection's GetViewMatrix gives it).
    struct Setup {
        std::int16_t faintestMagnitude = 0;
        const TSkyProjection* projection = nullptr;
        FixedMatrix3 view{};
        EStarProjection kind = EStarProjection::kNone;
    };

    // The runs visited from now on are the catalogue's.
    void StartCatalogue(const TStarCatalogueFile& catalogue) { catalogue_ = &catalogue; }
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override;
    // Forgets the runs; the memory stays for the next pass.
    void Clear() { runs_.clear(); }
    // Adds the runs another batch collected after these.
    void Append(const TStarRunBatch& other) { runs_.insert(runs_.end(), other.runs_.begin(), other.runs_.end()); }
    bool IsEmpty() const { return runs_.empty(); }

    // Decodes and projects the collected runs on the pool's threads.
    void Prepare(const Setup& setup, platform::WorkerPool& pool);
    // The same in two steps, for a caller that does more with each slice on
    // the thread that prepared it: splits the runs into slices for that
    // many threads (SliceCount() of them), then prepares one slice; slices
    // may be prepared on separate threads at once.
    void Split(const Setup& setup, int threads);
    void PrepareSliceAt(std::size_t index);

    // Calls action(const Run&) for every run that holds a star, in the
    // order the runs were collected.
    template <typename Action>
    void ForEachRun(Action action) const
    {
        for (std::size_t index = 0; index < sliceCount_; ++index) {
            ForEachRunOfSlice(index, action);
        }
    }

    // The runs are prepared in slices, consecutive in the runs' order, each
    // of one catalogue and on one thread: as many as the last split made.
    std::size_t SliceCount() const { return sliceCount_; }
    const TStarCatalogueFile& CatalogueOfSlice(std::size_t index) const { return *slices_[index].catalogue; }
    // Calls action(const Run&) for every run of the slice that holds a star,
    // in their order.
    template <typename Action>
    void ForEachRunOfSlice(std::size_t index, Action& action) const
    {
        const Slice& slice = slices_[index];
        std::size_t first = 0;
        for (const std::size_t end : slice.runEnds) {
            if (end > first) {
                action(slice.RunBetween(first, end, setup_.kind));
            }
            first = end;
        }
    }

private:
    struct CellRun {
        const TStarCatalogueFile* catalogue = nullptr;
        const std::uint8_t* records = nullptr;
        std::int32_t byteCount = 0;
    };
    // The runs of one catalogue that one task decodes and projects, into
    // buffers of its own. The buffers only grow, so that a pass fills them in
    // place: their leading entries, up to the last run's end, are the
    // slice's.
    struct Slice {
        const TStarCatalogueFile* catalogue = nullptr;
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
        // Room for count stars in the decoded stars' buffers and in those
        // that the projection fills.
        void MakeRoom(std::size_t count, EStarProjection kind);
    };

    // Splits the runs into slices of about equal bytes, a few per thread,
    // each within one catalogue's runs.
    void SplitRuns(int threads);
    Slice& NextSlice();
    static void PrepareSlice(Slice& slice, std::span<const CellRun> runs, const TStarCatalogueFile& catalogue,
                             std::int16_t faintestMagnitude, const TSkyProjection& projection,
                             const FixedMatrix3& view, EStarProjection kind);

    const TStarCatalogueFile* catalogue_ = nullptr;
    std::vector<CellRun> runs_;
    std::vector<Slice> slices_;
    std::size_t sliceCount_ = 0;
    Setup setup_;
};
