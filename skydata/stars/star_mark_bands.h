#pragma once

#include <cstddef>
#include <cstdint>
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

// The marks of one catalogue's prepared runs, made on the drawing threads
// slice by slice and sorted into horizontal bands of the image as they are
// made, then drawn band by band on the threads. Each band receives the
// marks that touch it in the runs' order and draws only its own rows, so
// every pixel gets the writes, in the order, of one thread drawing every
// mark: the picture does not depend on the number of threads. Icons, which
// draw through the port, are drawn on the calling thread between the
// bands' marks before and after them.
class TStarMarkBands {
public:
    // A marked star that may want a label: its run star and label figure.
    struct LabelCandidate {
        const TRunStar* star = nullptr;
        std::int32_t labelKey = 0;
    };

    // The bands the marks of a drawing into the image with that many
    // threads are sorted into: 1 with one thread, or for 16-bit images,
    // whose pixel calls keep a cursor.
    static std::size_t BandsFor(const TOffscreenImage& image, int threads);

    // Marks the batch's stars, in each run's order or faintest first,
    // through mark(run, index, TMarkedStar&), which answers whether the star
    // lies in the drawing rectangle (and is called from several threads at
    // once). Stars whose label figure lies below labelLimit become label
    // candidates. The image (on, with pixel access begun) gives the bands.
    template <typename Mark>
    void Gather(const TStarRunBatch& batch, bool faintestFirst, std::int32_t labelLimit, TOffscreenImage& image,
                platform::WorkerPool& pool, const Mark& mark)
    {
        StartBands(batch.SliceCount(), image, pool.Threads());
        pool.Run(batch.SliceCount(), [&](std::size_t index) {
            SliceMarks& slice = slices_[index];
            auto markRun = [&](const TStarRunBatch::Run& run) {
                for (std::size_t i = 0; i < run.stars.size(); ++i) {
                    const std::size_t star = faintestFirst ? run.stars.size() - 1 - i : i;
                    TMarkedStar marked;
                    if (mark(run, star, marked)) {
                        Add(slice, marked, &run.stars[star], labelLimit);
                    }
                }
            };
            batch.ForEachRunOfSlice(index, markRun);
        });
    }

    // Draws the gathered marks into the image, band by band on the pool's
    // threads, icons on the calling thread, whose port is the image's.
    void Draw(TOffscreenImage& image, platform::WorkerPool& pool);

    // The stars marked in the drawing rectangle.
    std::int64_t Marked() const;
    // Calls action(const LabelCandidate&) for each candidate in the runs'
    // order.
    template <typename Action>
    void ForEachLabelCandidate(Action action) const
    {
        for (std::size_t index = 0; index < sliceCount_; ++index) {
            for (const LabelCandidate& candidate : slices_[index].labels) {
                action(candidate);
            }
        }
    }

private:
    // The marks one slice of runs gave.
    struct SliceMarks {
        // Per band, the marks that touch it.
        std::vector<std::vector<TStarMark>> bands;
        std::vector<LabelCandidate> labels;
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

    void StartBands(std::size_t sliceCount, const TOffscreenImage& image, int threads);
    void Add(SliceMarks& slice, const TMarkedStar& marked, const TRunStar* star, std::int32_t labelLimit);
    // Draws each band's marks from where it got to up to the cut's marks of
    // the slice given (every mark of it when cuts is null).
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
