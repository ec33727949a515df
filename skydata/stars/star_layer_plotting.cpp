#include <algorithm>
#include <cstdlib>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "graphics/star_marks.h"
#include "graphics/star_sprites.h"
#include "platform/worker_pool.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_options.h"

namespace {

// Dot sizes by whole magnitudes brighter than the size reference: one
// pixel up to 3, a square of four up to 5, nine at 6, an icon from 7.
constexpr std::int32_t kLargestSinglePixelDot = 3;
constexpr std::int32_t kLargestFourPixelDot = 5;
constexpr std::int32_t kNinePixelDot = 6;
// Sprites: sizes in 1/256 pixel from (reference - magnitude). Past the
// knee the size grows twice as fast; the smallest disc drawn is the least
// size, which counts as not visible; from the icon size on, an icon.
constexpr std::int32_t kSpriteKnee = 563;
constexpr std::int32_t kLeastSpriteSize = 51;
constexpr std::int32_t kLeastColouredSpriteSize = 332;
constexpr std::int32_t kSpriteIconSize = 2457;
constexpr std::int32_t kLeastSpriteIcon = 7;
// A sky brighter than this limit (x 100) dims every sprite by the
// difference.
constexpr std::int32_t kDaylightSkyLimit = 500;
// Star colours: spectral codes 0 (bluish) to 80 (reddish), 40 white; each
// channel starts at the base and grows by the step per code.
constexpr std::int32_t kReddestSpectralCode = 80;
constexpr std::int32_t kStarColourBase = 45874;
constexpr std::int32_t kStarColourStep = 245;
constexpr std::int32_t kLargestChannel = 65535;

std::uint16_t StarChannel(std::int32_t steps)
{
    return static_cast<std::uint16_t>(std::min(kStarColourBase + kStarColourStep * steps, kLargestChannel));
}

} // namespace

bool TStarLayer::InDrawRect(Point16 point) const
{
    return point.h >= drawRect.left && point.h < drawRect.right && point.v >= drawRect.top &&
           point.v < drawRect.bottom;
}

bool TStarLayer::PlotStarDot(const FixedVector3& direction, std::int16_t magnitude)
{
    Point16 point;
    return projection->SkyToScreenShort(kFrameEquatorJ2000, direction, point) && PlotDotAt(point, magnitude);
}

inline bool TStarLayer::MarkDot(Point16 point, std::int16_t magnitude, TMarkedStar& marked) const
{
    if (!InDrawRect(point)) {
        return false;
    }
    marked.point = point;
    marked.labelKey = magnitude;
    marked.visible = true;
    TStarMark& mark = marked.mark;
    const std::int32_t k = std::max((std::int32_t{sizeReference} - magnitude + 50) / 100, 0);
    if (k <= kLargestSinglePixelDot) {
        mark = StarSquareMark(point.v, point.h, 1, white_);
    } else if (k <= kLargestFourPixelDot) {
        mark = StarSquareMark(point.v, point.h, 2, white_);
    } else if (k == kNinePixelDot) {
        mark = StarSquareMark(point.v - 1, point.h, 3, white_);
    } else {
        mark = StarIconMark(point.v, point.h, k);
    }
    return true;
}

inline bool TStarLayer::SpritePixelInDrawRect(const LongPoint& position, Point16& pixel) const
{
    // The whole pixel holding the 24.8 position.
    const std::int32_t h = position.h >> 8;
    const std::int32_t v = position.v >> 8;
    if (std::abs(h) > 32767 || std::abs(v) > 32767) {
        return false;
    }
    pixel = Point16{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)};
    return InDrawRect(pixel);
}

inline std::int32_t TStarLayer::SpriteDimming() const
{
    return backgroundSkyLimit_ < kDaylightSkyLimit ? kDaylightSkyLimit - backgroundSkyLimit_ : 0;
}

inline void TStarLayer::DrawDiscNow(std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour)
{
    if (queueDiscs_) {
        discQueue_.Add(*image, diameter, v, h, colour);
    } else {
        DrawStarDisc(*image, diameter, v, h, colour);
    }
}

inline bool TStarLayer::MarkSprite(const LongPoint& position, std::int16_t magnitude, std::uint32_t colour,
                            TMarkedStar& marked) const
{
    if (!SpritePixelInDrawRect(position, marked.point)) {
        return false;
    }
    marked.visible = true;
    const std::int32_t dimmed = magnitude + SpriteDimming();
    marked.labelKey = dimmed;
    std::int32_t size = sizeReference - dimmed;
    if (colour != 0) {
        size += size >> 2;
    }
    if (size > kSpriteKnee) {
        size += size - kSpriteKnee;
    }
    if (size < kLeastSpriteSize) {
        marked.visible = false;
        size = kLeastSpriteSize;
    }
    if (size < kSpriteIconSize) {
        const bool coloured = size >= kLeastColouredSpriteSize && StarOptions().starColours;
        marked.mark = StarDiscMark(position.v, position.h, size, coloured ? colour : 0);
    } else {
        marked.mark = StarIconMark(marked.point.v, marked.point.h, std::max(size / 100, kLeastSpriteIcon));
    }
    return true;
}

inline void TStarLayer::DrawMarkNow(const TStarMark& mark)
{
    // Within a drawing's passes (which flush the queues at their end) discs
    // and single pixels are queued, unless a plug-in may mark the drawn star
    // at once.
    if (mark.shape == TStarMark::EShape::kDisc) {
        DrawDiscNow(mark.size, mark.v, mark.h, mark.colour);
        return;
    }
    if (mark.shape == TStarMark::EShape::kSquare && queueDiscs_ && mark.size == 1) {
        dotQueue_.Add(*image, mark.h, mark.v, mark.colour);
        return;
    }
    DrawMarkAtOnce(mark.shape, mark.v, mark.h, mark.colour, mark.size);
}

void TStarLayer::DrawMarkAtOnce(TStarMark::EShape shape, std::int32_t v, std::int32_t h, std::uint32_t colour,
                                std::int16_t size)
{
    dotQueue_.Flush();
    if (shape == TStarMark::EShape::kSquare) {
        DrawStarMark(*image, StarSquareMark(v, h, size, colour),
                     ImageRows{image->OriginTop(), image->OriginTop() + image->Height() - 1});
        return;
    }
    discQueue_.Flush();
    DrawStarIcon(*image, static_cast<std::int16_t>(v), static_cast<std::int16_t>(h), size);
}

inline bool TStarLayer::PlotDotAt(Point16 point, std::int16_t magnitude)
{
    TMarkedStar marked;
    if (!MarkDot(point, magnitude, marked)) {
        return false;
    }
    ++starsPlotted;
    DrawMarkNow(marked.mark);
    return LabelWanted(magnitude);
}

bool TStarLayer::PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour,
                                Point16& point, bool& visible)
{
    visible = false;
    LongPoint position;
    if (!projection->SkyToScreenTested(kFrameEquatorJ2000, direction, position)) {
        return false;
    }
    return PlotSpriteAt(position, magnitude, colour, point, visible);
}

inline bool TStarLayer::PlotSpriteAt(const LongPoint& position, std::int16_t magnitude, std::uint32_t colour,
                              Point16& point, bool& visible)
{
    TMarkedStar marked;
    const bool inRect = MarkSprite(position, magnitude, colour, marked);
    // The pixel worked out again rather than read back from the mark, whose
    // two halves were just stored apart: the reload would wait on them.
    const std::int32_t h = position.h >> 8;
    const std::int32_t v = position.v >> 8;
    point = std::abs(h) > 32767 || std::abs(v) > 32767
                ? Point16{}
                : Point16{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)};
    visible = inRect && marked.visible;
    if (!inRect) {
        return false;
    }
    ++starsPlotted;
    DrawMarkNow(marked.mark);
    return labelsOn && marked.labelKey < labelThreshold;
}

bool TStarLayer::PlotStarChart(const FixedVector3& direction, std::int16_t magnitude)
{
    Point16 point;
    if (!projection->SkyToScreenShort(kFrameEquatorJ2000, direction, point) || !InDrawRect(point)) {
        return false;
    }
    ++starsPlotted;
    const std::int32_t size = GetSymbolSize(*view, magnitude);
    const std::int32_t top = point.v - size / 2;
    const std::int32_t left = point.h - size / 2;
    gDrawContext.PaintOval(Rect16{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                                  static_cast<std::int16_t>(top + size), static_cast<std::int16_t>(left + size)});
    return LabelWanted(magnitude);
}

std::uint32_t TStarLayer::StarColour(std::uint8_t spectralCode) const
{
    // Images are 16 or 32 bits deep here, so every drawn star has a colour.
    if (image == nullptr) {
        return 0;
    }
    const std::int32_t code = std::min<std::int32_t>(spectralCode, kReddestSpectralCode);
    const TRGBColour colour{StarChannel(code), StarChannel(std::min(code, kReddestSpectralCode - code)),
                            StarChannel(kReddestSpectralCode - code)};
    return image->PixelValueFromRGB(colour);
}

void TStarLayer::DrawLabel(const FixedVector3& direction, const LPascalString& text, std::int16_t magnitude,
                           bool bayerLetter)
{
    Point16 point;
    if (labelList && projection->SkyToScreenShort(kFrameEquatorJ2000, direction, point)) {
        labelThreshold = labelList->Add(point, text, magnitude, bayerLetter);
    }
}

void TStarLayer::PlotDotRun(const TStarCatalogueFile& catalogue, const TStarRunBatch::Run& run)
{
    // Faintest first, so that brighter stars cover fainter ones.
    for (std::size_t index = run.stars.size(); index-- > 0;) {
        const TRunStar& star = run.stars[index];
        if (run.inFront[index] != 0 && PlotDotAt(run.points[index], star.magnitude)) {
            OfferLabel(*this, catalogue, star);
        }
    }
}

void TStarLayer::PlotSpriteRun(const TStarCatalogueFile& catalogue, const TStarRunBatch::Run& run,
                               TStarPlugInOffer& plugIns)
{
    const bool coloured = catalogue.HasStarColours();
    const std::int32_t dimming = SpriteDimming();
    for (std::size_t index = 0; index < run.stars.size(); ++index) {
        const TRunStar& star = run.stars[index];
        if (run.inFront[index] == 0) {
            continue;
        }
        // Nearly every star of a full sky is white and too faint to be seen
        // by itself: the least disc, drawn as PlotSpriteAt draws it, without
        // the mark the others go through.
        const std::int32_t dimmed = star.magnitude + dimming;
        if (!coloured && sizeReference - dimmed < kLeastSpriteSize) {
            const LongPoint& position = run.positions[index];
            Point16 pixel;
            if (!SpritePixelInDrawRect(position, pixel)) {
                continue;
            }
            ++starsPlotted;
            DrawDiscNow(kLeastSpriteSize, position.v, position.h, 0);
            if (labelsOn && dimmed < labelThreshold) {
                OfferLabel(*this, catalogue, star);
            }
            continue;
        }
        Point16 point{};
        bool visible = false;
        const std::uint32_t colour = coloured ? StarColour(star.spectralCode) : 0;
        if (PlotSpriteAt(run.positions[index], star.magnitude, colour, point, visible)) {
            OfferLabel(*this, catalogue, star);
        }
        if (visible) {
            plugIns.Offer(catalogue, star, point);
        }
    }
}

inline bool TStarLayer::MarkRunDot(const TStarRunBatch::Run& run, std::size_t star, TMarkedStar& marked) const
{
    return run.inFront[star] != 0 && MarkDot(run.points[star], run.stars[star].magnitude, marked);
}

inline bool TStarLayer::MarkRunSprite(const TStarRunBatch::Run& run, std::size_t star, bool coloured,
                                      TMarkedStar& marked) const
{
    const TRunStar& runStar = run.stars[star];
    return run.inFront[star] != 0 &&
           MarkSprite(run.positions[star], runStar.magnitude, coloured ? StarColour(runStar.spectralCode) : 0, marked);
}

void TStarLayer::MarkBatch(bool started)
{
    platform::WorkerPool& pool = platform::DrawingWorkers();
    runBatch_.Split(BatchSetup(), pool.Threads());
    markBands_.Start(runBatch_.SliceCount(), *image, pool.Threads());
    // Each slice is marked on the thread that prepared it, while its stars
    // are in that thread's cache.
    auto markSlice = [this, dots = pass_ == EStarPass::kDots](std::size_t index) {
        runBatch_.PrepareSliceAt(index);
        if (dots) {
            markBands_.MarkSlice(runBatch_, index, true,
                                 [this](const TStarRunBatch::Run& run, std::size_t star, TMarkedStar& marked) {
                                     return MarkRunDot(run, star, marked);
                                 });
        } else {
            const bool coloured = runBatch_.CatalogueOfSlice(index).HasStarColours();
            markBands_.MarkSlice(runBatch_, index, false,
                                 [this, coloured](const TStarRunBatch::Run& run, std::size_t star, TMarkedStar& marked) {
                                     return MarkRunSprite(run, star, coloured, marked);
                                 });
        }
    };
    if (started) {
        pool.Start(runBatch_.SliceCount(), markSlice);
        markingPool_ = &pool;
    } else {
        pool.Run(runBatch_.SliceCount(), markSlice);
    }
}

void TStarLayer::DrawMarkedBatch()
{
    markBands_.Draw(*image, platform::DrawingWorkers());
    starsPlotted += markBands_.Marked();
    if (!labelsOn) {
        return;
    }
    // The labels as one thread offers them, star by star in the runs' order
    // against the threshold the earlier labels left, which only falls: a
    // run none of whose stars is below it now has none that wants a label.
    const bool dots = pass_ == EStarPass::kDots;
    markBands_.ForEachRunWithLeastLabelKey(runBatch_, [&](const TStarRunBatch::Run& run, std::int32_t leastKey) {
        if (leastKey >= labelThreshold) {
            return;
        }
        const bool coloured = run.catalogue->HasStarColours();
        for (std::size_t i = 0; i < run.stars.size(); ++i) {
            const std::size_t star = dots ? run.stars.size() - 1 - i : i;
            TMarkedStar marked;
            const bool inRect = dots ? MarkRunDot(run, star, marked) : MarkRunSprite(run, star, coloured, marked);
            if (inRect && marked.labelKey < labelThreshold) {
                OfferLabel(*this, *run.catalogue, run.stars[star]);
            }
        }
    });
}

void TStarLayer::PlotBatch()
{
    switch (pass_) {
    case EStarPass::kChart:
        runBatch_.ForEachRun([&](const TStarRunBatch::Run& run) {
            PlotStarRun(*this, *run.catalogue, EStarPass::kChart, run.stars);
        });
        return;
    case EStarPass::kDots:
        runBatch_.ForEachRun([&](const TStarRunBatch::Run& run) { PlotDotRun(*run.catalogue, run); });
        return;
    case EStarPass::kSprites: {
        TStarPlugInOffer plugIns(*this);
        runBatch_.ForEachRun([&](const TStarRunBatch::Run& run) { PlotSpriteRun(*run.catalogue, run, plugIns); });
        return;
    }
    }
}
