/*
 * Sorts star marks into horizontal bands of an image and draws the bands in parallel with the
 * result of a single thread. Start lays out the bands and empties the slices, marking then fills
 * each slice through Add, and Draw comes last, on the same image. Each slice is written by itself
 * while marking, and each band has its own position while drawing, so neither phase needs a lock.
 * Icons split the drawing into rounds: the bands advance to the icon's cut, the icon is drawn, and
 * the bands go on from there.
 */
#include "skydata/stars/star_mark_bands.h"

#include <algorithm>

#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"

namespace {

// Bands per thread: enough that the threads of the dense middle rows do
// not leave the others waiting.
constexpr int kBandsPerThread = 4;
// The fewest rows a band holds: thinner bands would draw most discs twice.
constexpr std::int32_t kLeastBandRows = 8;
// How many marks ahead a band fetches the memory of the pixels it writes.
constexpr std::size_t kFetchAhead = 8;

} // namespace

// With 4 threads, an image of 600 rows gets min(16, 75) = 16 bands and one of 40 rows min(16, 5) =
// 5. Below 8 rows the division gives 0, which the outer max raises to 1.
std::size_t TStarMarkBands::BandsFor(const TOffscreenImage& image, int threads)
{
    if (threads <= 1 || image.DepthShift() != 2) {
        return 1;
    }
    return static_cast<std::size_t>(std::max(std::min(threads * kBandsPerThread, image.Height() / kLeastBandRows), 1));
}

void TStarMarkBands::Start(std::size_t sliceCount, const TOffscreenImage& image, int threads)
{
    const std::int32_t height = std::max(image.Height(), 1);
    bandCount_ = BandsFor(image, threads);
    originTop_ = image.OriginTop();
    bandTops_.resize(bandCount_ + 1);
    rowBands_.resize(static_cast<std::size_t>(height));
    // The extra last entry is the end of the image, so band + 1 is valid for every band. A height
    // of 100 in 3 bands gives the offsets 0, 33, 66 and 100, leaving no gap and no overlap.
    for (std::size_t band = 0; band <= bandCount_; ++band) {
        bandTops_[band] = originTop_ + static_cast<std::int32_t>(static_cast<std::int64_t>(height) *
                                                                 static_cast<std::int64_t>(band) /
                                                                 static_cast<std::int64_t>(bandCount_));
    }
    for (std::size_t band = 0; band < bandCount_; ++band) {
        std::fill(rowBands_.begin() + (bandTops_[band] - originTop_),
                  rowBands_.begin() + (bandTops_[band + 1] - originTop_), static_cast<std::uint16_t>(band));
    }
    sliceCount_ = sliceCount;
    if (slices_.size() < sliceCount_) {
        slices_.resize(sliceCount_);
    }
    // Clearing keeps the vectors' memory for the next drawing. Slices beyond sliceCount_ may still
    // hold marks of an earlier, larger drawing, which is why the loops here stop at sliceCount_
    // and not at slices_.size().
    for (std::size_t index = 0; index < sliceCount_; ++index) {
        SliceMarks& slice = slices_[index];
        slice.bands.resize(bandCount_);
        for (std::vector<TStarMark>& band : slice.bands) {
            band.clear();
        }
        slice.leastLabelKeys.clear();
        slice.icons.clear();
        slice.iconCuts.clear();
        slice.marked = 0;
    }
    positions_.assign(bandCount_, BandPosition{});
}

void TStarMarkBands::Add(SliceMarks& slice, const TMarkedStar& marked)
{
    ++slice.marked;
    if (marked.mark.shape == TStarMark::EShape::kIcon) {
        slice.icons.push_back(marked.mark);
        // Each icon adds bandCount_ entries, so the cuts of icon k start at k * bandCount_. With
        // bands holding 5, 2 and 0 marks, the icon adds 5, 2, 0 and is drawn after exactly those
        // marks.
        for (const std::vector<TStarMark>& band : slice.bands) {
            slice.iconCuts.push_back(static_cast<std::uint32_t>(band.size()));
        }
        return;
    }
    const ImageRows rows = StarMarkRows(marked.mark);
    const auto height = static_cast<std::int32_t>(rowBands_.size());
    // Clips the mark's rows to the image. In 100 rows, offsets -3 to 2 become 0 to 2, while 100 to
    // 104 become 100 to 99 and the mark is dropped, though it still counts in marked.
    const std::int32_t first = std::max(rows.first - originTop_, 0);
    const std::int32_t last = std::min(rows.last - originTop_, height - 1);
    if (first > last) {
        return;
    }
    const std::size_t lastBand = rowBands_[static_cast<std::size_t>(last)];
    // A mark that crosses a border goes into every band it touches; DrawBand passes its own rows
    // along, so each band draws just its part.
    for (std::size_t band = rowBands_[static_cast<std::size_t>(first)]; band <= lastBand; ++band) {
        slice.bands[band].push_back(marked.mark);
    }
}

std::int64_t TStarMarkBands::Marked() const
{
    std::int64_t marked = 0;
    for (std::size_t index = 0; index < sliceCount_; ++index) {
        marked += slices_[index].marked;
    }
    return marked;
}

void TStarMarkBands::Draw(TOffscreenImage& image, platform::WorkerPool& pool)
{
    if (sliceCount_ == 0) {
        return;
    }
    // Done on the calling thread before the first round, so that the bands' threads find the
    // shades built and none has to build them.
    if (!image.StarShadesBuilt()) {
        image.BuildStarShades();
    }
    for (std::size_t index = 0; index < sliceCount_; ++index) {
        const SliceMarks& slice = slices_[index];
        for (std::size_t icon = 0; icon < slice.icons.size(); ++icon) {
            DrawBandsUpTo(image, pool, index, &slice.iconCuts[icon * bandCount_]);
            const TStarMark& mark = slice.icons[icon];
            DrawStarIcon(image, static_cast<std::int16_t>(mark.v), static_cast<std::int16_t>(mark.h), mark.size);
        }
    }
    // Draws what follows the last icon, or everything when there was none. The subtraction cannot
    // wrap, as a count of 0 has returned above.
    DrawBandsUpTo(image, pool, sliceCount_ - 1, nullptr);
}

bool TStarMarkBands::MarksPending(std::size_t lastSlice, const std::uint32_t* cuts) const
{
    for (std::size_t band = 0; band < bandCount_; ++band) {
        const BandPosition& position = positions_[band];
        for (std::size_t index = position.slice; index <= lastSlice; ++index) {
            // Only the slice where the band stopped resumes in the middle; later slices start at
            // their first mark.
            const std::size_t begin = index == position.slice ? position.mark : 0;
            const std::size_t end =
                index == lastSlice && cuts != nullptr ? cuts[band] : slices_[index].bands[band].size();
            if (end > begin) {
                return true;
            }
        }
    }
    return false;
}

void TStarMarkBands::DrawBandsUpTo(TOffscreenImage& image, platform::WorkerPool& pool, std::size_t slice,
                                   const std::uint32_t* cuts)
{
    if (!MarksPending(slice, cuts)) {
        // Nothing lies before the cut, so the positions can jump to it, and the next search does
        // not walk the empty slices again.
        for (std::size_t band = 0; band < bandCount_; ++band) {
            positions_[band] = BandPosition{slice, cuts != nullptr ? cuts[band] : slices_[slice].bands[band].size()};
        }
        return;
    }
    // Each call touches its own rows and its own entry of positions_. The arguments are captured
    // by reference and an icon may be drawn right after, so this relies on Run returning once all
    // bands are done.
    pool.Run(bandCount_, [&](std::size_t band) { DrawBand(image, band, slice, cuts); });
}

void TStarMarkBands::DrawBand(TOffscreenImage& image, std::size_t band, std::size_t lastSlice,
                              const std::uint32_t* cuts)
{
    // The rows are inclusive: tops of 33 and 66 give rows 33 to 65.
    const ImageRows rows{bandTops_[band], bandTops_[band + 1] - 1};
    BandPosition& position = positions_[band];
    std::size_t end = 0;
    for (std::size_t index = position.slice; index <= lastSlice; ++index) {
        const std::vector<TStarMark>& marks = slices_[index].bands[band];
        const std::size_t begin = index == position.slice ? position.mark : 0;
        end = index == lastSlice && cuts != nullptr ? cuts[band] : marks.size();
        for (std::size_t i = begin; i < end; ++i) {
            // The fetch is a mere hint and changes no pixel. Marks without an address are skipped,
            // and the last 8 marks of a range have none far enough ahead.
            if (i + kFetchAhead < end) {
                if (const std::uint8_t* ahead = StarMarkAddress(image, marks[i + kFetchAhead])) {
                    __builtin_prefetch(ahead, 1);
                }
            }
            DrawStarMark(image, marks[i], rows);
        }
    }
    // The end comes from the last pass of the loop, which runs at least once because the slices
    // asked for never go backwards.
    position = BandPosition{lastSlice, end};
}
