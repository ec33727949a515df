#include "skydata/stars/star_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"
#include "platform/worker_pool.h"
#include "skydata/catalogue/sky_grid_cells.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/finder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "skydata/stars/star_catalogue_file.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"

namespace {

// The star catalogue a grid serves; null for a grid of anything else.
TStarCatalogueFile* StarCatalogueOfGrid(const TSphereGrid& grid)
{
    return dynamic_cast<TStarCatalogueFile*>(TCatalogueLayer::CatalogueOf(grid));
}

bool IsChartOrPrint(const TSkyViewLayersInterface& view)
{
    return view.IsPrinting() || view.IsChartView();
}

// Width plus height of a rectangle, in pixels.
std::int64_t RectSpan(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right)
{
    return std::abs(right - left) + std::abs(bottom - top);
}

// Sets a flag for a scope and clears it when the scope ends, however it
// ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag, bool value = true) : flag_(flag) { flag_ = value; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

TStarLayer::TStarLayer(TSkyStateLayersInterface& state, TStarLayerType& type)
    : TCatalogueLayer(state, type, kFrameEquatorJ2000, true)
{
    searchOrder = kStarSearchOrder;
    for (const auto& catalogue : type.catalogues) {
        AddCatalogueGrid(std::make_unique<TSphereGrid>(kFrameEquatorJ2000, catalogue->Columns(), catalogue->Rows(),
                                                       &catalogue->GetEdgeTables(), catalogue.get()));
    }
    options = std::make_unique<TStarOptions>();
}

TStarLayer::~TStarLayer()
{
    AbandonStartedDrawing();
    labelList.reset();
}

TStarLayerType& TStarLayer::StarLayerType() const
{
    return static_cast<TStarLayerType&>(*layerType);
}

const TStarOptions& TStarLayer::StarOptions() const
{
    return static_cast<const TStarOptions&>(*options);
}

bool TStarLayer::IsShown(bool /*quick*/) const
{
    return options->shown;
}

std::int16_t TStarLayer::GetSymbolSize(TSkyViewLayersInterface& symbolView, std::int16_t magnitude)
{
    const std::int32_t size =
        StarSizeFromMagnitude(symbolView.IsPrinting(), symbolView.GetPrintScale(), magnitude, sizeReference);
    return static_cast<std::int16_t>(std::min<std::int32_t>(size, 32767));
}

bool TStarLayer::BatchesOnThreads(TSkyViewLayersInterface& view, const TOffscreenImage& image)
{
    return ActiveObjectTests() == nullptr && !IsChartOrPrint(view) &&
           TStarMarkBands::BandsFor(image, platform::DrawingWorkers().Threads()) > 1;
}

void TStarLayer::BeginStarDrawing(TOffscreenImage& drawnImage, const Rect16& update, bool quick)
{
    starsPlotted = 0;
    drawRect = update;
    drawingQuick_ = quick;
    backgroundSkyLimit_ = TCatalogueLayer::GetSkyLimit();
    white_ = drawnImage.PixelValueFromRGB(TRGBColour{0xFFFF, 0xFFFF, 0xFFFF});
}

void TStarLayer::StartDrawing(TSkyViewLayersInterface& drawnView, TOffscreenImage& drawnImage, const Rect16& update,
                              bool quick)
{
    AbandonStartedDrawing();
    if (!IsShown(quick) || !BatchesOnThreads(drawnView, drawnImage)) {
        return;
    }
    BeginStarDrawing(drawnImage, update, quick);
    drawing_ = true;
    queueDiscs_ = true;
    batchPhases_ = true;
    drawingStarted_ = true;
    try {
        runBatch_.Clear();
        gridsToVisit_.clear();
        BeginCatalogueDrawing(drawnView, drawnImage, update, quick);
        VisitPreparedGrids();
        if (!runBatch_.IsEmpty()) {
            ChoosePass(drawnView);
            MarkBatch(true);
        }
    } catch (...) {
        AbandonStartedDrawing();
        throw;
    }
}

void TStarLayer::AbandonStartedDrawing()
{
    if (markingPool_ != nullptr) {
        // The marks are dropped, and with them whatever their making threw.
        try {
            FinishStartedMarking();
        } catch (...) {
        }
    }
    if (drawingStarted_) {
        drawingStarted_ = false;
        drawing_ = false;
        queueDiscs_ = false;
        batchPhases_ = false;
        runBatch_.Clear();
        gridsToVisit_.clear();
    }
}

void TStarLayer::FinishStartedMarking()
{
    platform::WorkerPool* pool = markingPool_;
    markingPool_ = nullptr;
    pool->Finish();
}

void TStarLayer::Draw(TSkyViewLayersInterface& drawnView, TOffscreenImage& drawnImage, const Rect16& update,
                      bool quick)
{
    if (drawingStarted_) {
        // StartDrawing attached to the view and prepared the catalogues; the
        // layers drawn since may have changed the font.
        drawingStarted_ = false;
        FlagScope drawing(drawing_);
        FlagScope queueing(queueDiscs_);
        FlagScope batching(batchPhases_);
        ApplyLabelFont(drawnView.GetLabelScale());
        FinishCatalogueDrawing(drawnView, update, quick);
    } else {
        if (!IsShown(quick)) {
            starsPlotted = 0;
            TCatalogueLayer::Draw(drawnView, drawnImage, update, quick);
            return;
        }
        BeginStarDrawing(drawnImage, update, quick);
        FlagScope drawing(drawing_);
        FlagScope queueing(queueDiscs_);
        FlagScope batching(batchPhases_, BatchesOnThreads(drawnView, drawnImage));
        runBatch_.Clear();
        gridsToVisit_.clear();
        TCatalogueLayer::Draw(drawnView, drawnImage, update, quick);
    }
    if (labelList) {
        const TStarOptions& starOptions = StarOptions();
        const LTextStyle* traits = GetTextTraits();
        labelList->Draw(
            drawnView, *traits,
            [this, &drawnView](std::int16_t magnitude) { return GetSymbolSize(drawnView, magnitude); },
            IsChartOrPrint(drawnView) ? starOptions.chartColour : starOptions.colour);
    }
}

void TStarLayer::AttachToView(TSkyViewLayersInterface& attachedView)
{
    TCatalogueLayer::AttachToView(attachedView);
    labelsOn = false;
    const bool quick = drawing_ && drawingQuick_;
    if (!IsShown(quick)) {
        return;
    }
    const auto stamp = static_cast<std::int32_t>(skyState->GetDrawingStamp());
    const bool fullRedraw = attachedView.IsFullRedraw();
    if (fullRedraw || stamp != attachGeneration) {
        WorkOutLimits(attachedView, quick);
    }
    // Only a drawing rebuilds the labels: a hit test between a change and
    // the next drawing must not leave that drawing an empty list.
    if (drawing_ && (fullRedraw || stamp != labelGeneration)) {
        StartLabels();
    }
}

void TStarLayer::WorkOutLimits(TSkyViewLayersInterface& limitsView, bool quick)
{
    attachGeneration = static_cast<std::int32_t>(skyState->GetDrawingStamp());
    const MagnitudeLimits& limits = skyState->GetMagnitudeLimits();
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    const std::int16_t limit = limits.StarLimitsForView(limitsView, base, scrolling);
    const TStarLayerType& type = StarLayerType();
    faintestMagnitude = quick && type.quickHide ? std::min(base, limit) : limit;
    sizeReference = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(std::int32_t{base} + type.sizeOffset, -32767, 32767));
    faintestMagnitude = std::min(faintestMagnitude, TCatalogueLayer::GetSkyLimit());

    if (faintestMagnitude <= kMovingSkyFaintest || !limits.basicMode) {
        return;
    }
    const TTimeFlow* flow = skyState->GetTimeFlow();
    const std::int32_t flowMode = flow != nullptr ? flow->GetFlowMode() : kFlowStopped;
    const bool moving = limitsView.IsTrackerDragging() || flowMode == kFlowForward || flowMode == kFlowBackward;
    if (moving && SkyJumped(limitsView)) {
        faintestMagnitude = kMovingSkyFaintest;
    }
}

bool TStarLayer::SkyJumped(TSkyViewLayersInterface& movedView) const
{
    LongRect frame;
    movedView.GetFrameRect(frame);
    const Point16 centre{static_cast<std::int16_t>((std::int64_t{frame.Top()} + frame.Bottom()) / 2),
                         static_cast<std::int16_t>((std::int64_t{frame.Left()} + frame.Right()) / 2)};
    FixedVector3 direction{};
    if (!projection->ScreenToSky(centre, kFrameEquatorJ2000, direction) ||
        (direction.x == 0 && direction.y == 0 && direction.z == 0)) {
        return false;
    }
    Rect16 lastFrame;
    FixedVector3 lastCentre{};
    double lastScale = 0.0;
    movedView.GetLastFullDrawing(lastFrame, lastCentre, lastScale);
    const std::int64_t span = std::max(RectSpan(frame.Top(), frame.Left(), frame.Bottom(), frame.Right()),
                                       RectSpan(lastFrame.top, lastFrame.left, lastFrame.bottom, lastFrame.right));
    const double moved = std::trunc(AngleBetween(FixedToVector(lastCentre), FixedToVector(direction)) * std::min(projection->GetScale(), lastScale));
    return moved > static_cast<double>(span);
}

void TStarLayer::StartLabels()
{
    labelList.reset();
    labelThreshold = kEveryLabelWanted;
    const TStarOptions& starOptions = StarOptions();
    if (!starOptions.labelsShown) {
        return;
    }
    labelGeneration = static_cast<std::int32_t>(skyState->GetDrawingStamp());
    labelList = std::make_unique<TLabelList>(std::clamp(starOptions.labelCount, kFewestStarLabels, kMostStarLabels));
    labelsOn = true;
}

void TStarLayer::ChoosePass(TSkyViewLayersInterface& passView)
{
    if (IsChartOrPrint(passView)) {
        pass_ = EStarPass::kChart;
        return;
    }
    pass_ = StarLayerType().antialiased ? EStarPass::kSprites : EStarPass::kDots;
}

void TStarLayer::BeginPass(TSkyViewLayersInterface& passView)
{
    ChoosePass(passView);
    if (pass_ == EStarPass::kChart) {
        gDrawContext.ResetPen();
        gDrawContext.SetForeColor(TRGBColour{0, 0, 0});
        return;
    }
    image->BeginPixelAccess();
    // The discs wait in their queue: the markers of the stars that the
    // plug-ins accept wait until the discs are drawn.
    if (TPlugInManagerInterface* tests = ActiveObjectTests()) {
        tests->HoldMarkers();
    }
}

void TStarLayer::EndPass(TSkyViewLayersInterface& passView)
{
    if (!IsChartOrPrint(passView)) {
        discQueue_.Flush();
        dotQueue_.Flush();
        if (TPlugInManagerInterface* tests = ActiveObjectTests()) {
            tests->DrawHeldMarkers();
        }
        image->EndPixelAccess();
    }
}

TStarRunBatch::Setup TStarLayer::BatchSetup() const
{
    TStarRunBatch::Setup setup;
    setup.faintestMagnitude = faintestMagnitude;
    setup.projection = projection;
    if (pass_ != EStarPass::kChart) {
        projection->GetViewMatrix(kFrameEquatorJ2000, setup.view);
        setup.kind = pass_ == EStarPass::kDots ? EStarProjection::kPixel : EStarProjection::kSubpixel;
    }
    return setup;
}

template <typename Visit>
void TStarLayer::PlotCatalogueRuns(TStarCatalogueFile& catalogue, TSkyViewLayersInterface& passView, Visit visit)
{
    if (batchPhases_) {
        runBatch_.StartCatalogue(catalogue);
        visit(runBatch_);
        return;
    }
    BeginPass(passView);
    try {
        runBatch_.Clear();
        runBatch_.StartCatalogue(catalogue);
        visit(runBatch_);
        runBatch_.Prepare(BatchSetup(), platform::DrawingWorkers());
        PlotBatch();
    } catch (...) {
        EndPass(passView);
        throw;
    }
    EndPass(passView);
}

void TStarLayer::VisitPreparedGrids()
{
    const std::size_t count = gridsToVisit_.size();
    if (gridVisits_.size() < count) {
        gridVisits_.resize(count);
    }
    std::vector<std::int64_t> bytes(count, 0);
    const auto visit = [&](std::size_t index, bool mapped) {
        TStarCatalogueFile& catalogue = *StarCatalogueOfGrid(*gridsToVisit_[index]);
        if (catalogue.IsMapped() != mapped) {
            return;
        }
        TStarRunBatch& runs = gridVisits_[index];
        runs.Clear();
        runs.StartCatalogue(catalogue);
        TSkyGridCells cells(*gridsToVisit_[index]);
        bytes[index] = catalogue.PrepareRect(cells, runs);
    };
    platform::DrawingWorkers().Run(count, [&](std::size_t index) { visit(index, true); });
    for (std::size_t index = 0; index < count; ++index) {
        visit(index, false);
        bytesToLoad += bytes[index];
        runBatch_.Append(gridVisits_[index]);
    }
    gridsToVisit_.clear();
}

void TStarLayer::EndCataloguePhase(TSkyViewLayersInterface& passView, const Rect16& /*update*/)
{
    if (!batchPhases_) {
        return;
    }
    const bool started = markingPool_ != nullptr;
    if (!started) {
        VisitPreparedGrids();
        if (runBatch_.IsEmpty()) {
            return;
        }
    }
    BeginPass(passView);
    try {
        if (started) {
            FinishStartedMarking();
        } else {
            MarkBatch(false);
        }
        DrawMarkedBatch();
    } catch (...) {
        EndPass(passView);
        runBatch_.Clear();
        throw;
    }
    EndPass(passView);
    runBatch_.Clear();
}

void TStarLayer::PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& passView, const Rect16& /*update*/)
{
    if (TStarCatalogueFile* catalogue = StarCatalogueOfGrid(grid)) {
        if (batchPhases_) {
            gridsToVisit_.push_back(&grid);
            return;
        }
        TSkyGridCells cells(grid);
        PlotCatalogueRuns(*catalogue, passView,
                          [&](TStarRunBatch& runs) { bytesToLoad += catalogue->PrepareRect(cells, runs); });
    }
}

void TStarLayer::DrawCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& passView, const Rect16& /*update*/)
{
    if (TStarCatalogueFile* catalogue = StarCatalogueOfGrid(grid)) {
        TSkyGridCells cells(grid);
        PlotCatalogueRuns(*catalogue, passView,
                          [&](TStarRunBatch& runs) { catalogue->VisitRect(cells, runs); });
    }
}

std::unique_ptr<TSkyObjectSelection> TStarLayer::FindInCatalogue(TSphereGrid& grid, Point16 point,
                                                               std::int32_t& distance)
{
    distance = kNoHitDistance;
    TStarCatalogueFile* catalogue = StarCatalogueOfGrid(grid);
    FixedVector3 target{};
    if (catalogue == nullptr || !projection->ScreenToSky(point, kFrameEquatorJ2000, target)) {
        return nullptr;
    }
    TSkyGridCells cells(grid);
    return catalogue->FindPreferredStar(cells, faintestMagnitude, target, HitRadius(*projection), distance);
}

void TStarLayer::ResetObjectIterator()
{
    searchIndex = 0;
    for (const auto& grid : catalogueGrids) {
        if (TStarCatalogueFile* catalogue = StarCatalogueOfGrid(*grid)) {
            catalogue->ResetSearch();
        }
    }
}

std::unique_ptr<TSkyObjectSelection> TStarLayer::NextObject(TFinderInterface& finder)
{
    if (!layerType->IsFindCategory(finder)) {
        return nullptr;
    }
    const auto count = static_cast<std::int32_t>(catalogueGrids.size());
    for (std::int32_t index = std::max(searchIndex, 0); index < count; ++index) {
        TStarCatalogueFile* catalogue = StarCatalogueOfGrid(*catalogueGrids[static_cast<std::size_t>(index)]);
        if (catalogue == nullptr) {
            continue;
        }
        if (std::unique_ptr<TSkyObjectSelection> found = catalogue->FindStarByName(finder)) {
            searchIndex = index;
            return found;
        }
    }
    return nullptr;
}

void TStarLayer::SyncInto(TOptionSet& set) const
{
    TCatalogueLayer::SyncInto(set);
    if (auto* stars = dynamic_cast<TStarOptions*>(&set)) {
        const TStarLayerType& type = StarLayerType();
        stars->sizeOffset = type.sizeOffset;
        stars->spareValue = type.spareValue;
        stars->antialiased = type.antialiased;
    }
}

void TStarLayer::TakeOptions(bool take)
{
    TCatalogueLayer::TakeOptions(take);
    const auto* current = dynamic_cast<const TStarOptions*>(layerType->currentOptions.get());
    if (take && current != nullptr) {
        TStarLayerType& type = StarLayerType();
        type.sizeOffset = current->sizeOffset;
        type.spareValue = current->spareValue;
        type.antialiased = current->antialiased;
    }
}
