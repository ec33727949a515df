#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "astro/rect_geometry.h"
#include "graphics/star_marks.h"
#include "platform/worker_pool.h"
#include "skydata/stars/star_run_batch.h"

class TOffscreenImage;

// A star that a drawing pass marks within its drawing rectangle: its mark,
// its pixel, the figure its label wish is judged by (drawn when below the
// label threshold) and whether it was drawn bright enough to count as
// visible.
struct TMarkedStar {
    TStarMark mark;
    Point16 point{};
    std::int32_t labelKey = 0;
    bool visible = false;
};

// The marks of prepared star runs, made on the drawing threads slice by
// slice and sorted into horizontal bands of the image as they are made,
// then drawn band by band on the threads. Each band receives the marks that
// touch it in the runs' order and draws only its own rows, so every pixel
// gets the writes, in the order, of one thread drawing every mark: the
// picture does not depend on the number of threads. Icons, which draw
// through the port, are drawn on the calling thread between the bands'
// marks before and after them.
class TStarMarkBands {
public:
    // The bands the marks of a drawing into the image with that many
    // threads are sorted into: 1 with one thread, or for 16-bit images,
    // whose pixel calls keep a cursor.
    static std::size_t BandsFor(const TOffscreenImage& image, int threads);

    // Forgets the marks and makes room for those of that many slices of
    // runs, in the bands of the image (on, with pixel access begun) for
    // that many threads.
    void Start(std::size_t sliceCount, const TOffscreenImage& image, int threads);
    // Marks the stars of one slice of the batch, in each run's order or
    // faintest first, through mark(run, index, TMarkedStar&), which answers
    // whether the star lies in the drawing rectangle. Slices may be marked
    // on separate threads at once. Each run keeps the least label figure of
    // its marked stars.
    template <typename Mark>
    void MarkSlice(const TStarRunBatch& batch, std::size_t index, bool faintestFirst, const Mark& mark)
    {
        SliceMarks& slice = slices_[index];
        auto markRun = [&](const TStarRunBatch::Run& run) {
            std::int32_t leastKey = kNoLabelKey;
            for (std::size_t i = 0; i < run.stars.size(); ++i) {
                const std::size_t star = faintestFirst ? run.stars.size() - 1 - i : i;
                TMarkedStar marked;
                if (mark(run, star, marked)) {
                    leastKey = std::min(leastKey, marked.labelKey);
                    Add(slice, marked);
                }
            }
            slice.leastLabelKeys.push_back(leastKey);
        };
        batch.ForEachRunOfSlice(index, markRun);
    }

    // Draws the gathered marks into the image, band by band on the pool's
    // threads, icons on the calling thread, whose port is the image's.
    void Draw(TOffscreenImage& image, platform::WorkerPool& pool);

    // The stars marked in the drawing rectangle.
    std::int64_t Marked() const;
    // Calls action(const TStarRunBatch::Run&, std::int32_t leastKey) for
    // every run of the batch marked last, in the runs' order, with the least
    // label figure of its marked stars (kNoLabelKey when none was marked):
    // a run whose least figure is not below the label threshold has no star
    // that wants a label.
    template <typename Action>
    void ForEachRunWithLeastLabelKey(const TStarRunBatch& batch, Action action) const
    {
        for (std::size_t index = 0; index < sliceCount_; ++index) {
            std::size_t run = 0;
            const std::vector<std::int32_t>& keys = slices_[index].leastLabelKeys;
            auto withKey = [&](const TStarRunBatch::Run& starRun) { action(starRun, keys[run++]); };
            batch.ForEachRunOfSlice(index, withKey);
        }
    }

    // The label figure of a run without marked stars.
    static constexpr std::int32_t kNoLabelKey = std::numeric_limits<std::int32_t>::max();

private:
    // The marks one slice of runs gave.
    struct SliceMarks {
        // Per band, the marks that touch it.
        std::vector<std::vector<TStarMark>> bands;
        // Per run, the least label figure of its marked stars.
        std::vector<std::int32_t> leastLabelKeys;
        std::vector<TStarMark> icons;
        // Per icon, the number of marks each band held before it.
        std::vector<std::uint32_t> iconCuts;
        std::int64_t marked = 0;
    };
    // Where a band's drawing has got to: a slice and a mark of its band.
    struct BandPosition {
        std::size_t slice = 0;
        std::size_t mark = 0;
    };

    void Add(SliceMarks& slice, const TMarkedStar& marked);
    // Whether a band holds marks from where it got to up to the cut's marks
    // of the slice given (every mark of it when cuts is null).
    bool MarksPending(std::size_t slice, const std::uint32_t* cuts) const;
    // Draws each band's marks from where it got to up to the cut's marks of
    // the slice given (every mark of it when cuts is null); no round of the
    // pool when no band holds any.
    void DrawBandsUpTo(TOffscreenImage& image, platform::WorkerPool& pool, std::size_t slice,
                       const std::uint32_t* cuts);
    void DrawBand(TOffscreenImage& image, std::size_t band, std::size_t slice, const std::uint32_t* cuts);

    std::vector<SliceMarks> slices_;
    std::size_t sliceCount_ = 0;
    std::size_t bandCount_ = 1;
    // The first local row of each band, and one past the last row.
    std::vector<std::int32_t> bandTops_;
    // The band of each row of the image.
    std::vector<std::uint16_t> rowBands_;
    std::int32_t originTop_ = 0;
    std::vector<BandPosition> positions_;
};
