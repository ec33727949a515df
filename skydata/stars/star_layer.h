#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "astro/rect_geometry.h"
#include "graphics/pixel_write_queue.h"
#include "graphics/star_sprites.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/label_list.h"
#include "skydata/stars/star_mark_bands.h"
#include "skydata/stars/star_plotter.h"
#include "skydata/stars/star_run_batch.h"

class TStarCatalogueFile;
class TStarLayerType;

// The search order of the stars among the layers Find asks.
inline constexpr std::int32_t kStarSearchOrder = 4000;
// The faintest magnitude (x 100) drawn while the sky jumps by more than the
// view's size.
inline constexpr std::int16_t kMovingSkyFaintest = 899;

// The stars of one sky: every catalogue of the star layer type, brightest
// first, drawn as chart discs, dots or anti-aliased sprites down to the
// limits worked out for the view, with the brightest stars' labels; hit
// tests and the name search go to the catalogues.
class TStarLayer : public TCatalogueLayer, public TStarPlotter {
public:
    // One visibility grid per catalogue of the type, in frame code 4.
    TStarLayer(TSkyStateLayersInterface& state, TStarLayerType& type);
    ~TStarLayer() override;

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // With several drawing threads, visits the catalogues mapped into
    // memory and starts decoding, projecting and marking their stars on
    // the threads, while the layers under the stars are drawn; Draw waits
    // for the marks and draws them.
    void StartDrawing(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update,
                      bool quick) override;
    void AbandonStartedDrawing() override;
    // The chart disc's diameter for the magnitude (x 100) in the view.
    std::int16_t GetSymbolSize(TSkyViewLayersInterface& view, std::int16_t magnitude) override;
    // The options' shown flag alone: in quick redraws the layer type's
    // quick-hide flag lowers the limit instead of hiding the stars.
    bool IsShown(bool quick) const override;
    void ResetObjectIterator() override;
    std::unique_ptr<TSkyObjectSelection> NextObject(TFinderInterface& finder) override;
    bool HasSkyObjects() const override { return true; }
    void TakeOptions(bool take) override;
    // Works out the limits when the view needs a full redraw or the sky's
    // drawing stamp moved; within a drawing, also the label list.
    void AttachToView(TSkyViewLayersInterface& view) override;
    // The faintest magnitude drawn: a catalogue whose brightest star is not
    // brighter is skipped.
    std::int16_t GetSkyLimit() override { return faintestMagnitude; }
    void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;
    void DrawCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) override;
    // With several drawing threads, the catalogues of a phase only collect
    // their visible runs; here they are plotted in one batch.
    void EndCataloguePhase(TSkyViewLayersInterface& view, const Rect16& update) override;
    // The star of the catalogue's visible runs within the limit that the
    // hit rule prefers, with its selection made as its run is in memory.
    std::unique_ptr<TSkyObjectSelection> FindInCatalogue(TSphereGrid& grid, Point16 point,
                                                         std::int32_t& distance) override;

    bool PlotStarDot(const FixedVector3& direction, std::int16_t magnitude) override;
    bool PlotStarSprite(const FixedVector3& direction, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                        bool& visible) override;
    bool PlotStarChart(const FixedVector3& direction, std::int16_t magnitude) override;
    std::uint32_t StarColour(std::uint8_t spectralCode) const override;
    void DrawLabel(const FixedVector3& direction, const LPascalString& text, std::int16_t magnitude,
                   bool bayerLetter) override;
    std::int16_t FaintestMagnitude() const override { return faintestMagnitude; }
    const TStarOptions& StarOptions() const override;
    std::int32_t LayerTypeId() const override { return id; }

    TStarLayerType& StarLayerType() const;
    // With the options, the type's size offset, spare value and
    // anti-aliasing into a star set.
    void SyncInto(TOptionSet& set) const override;
    // The style of the current drawing pass.
    EStarPass Pass() const { return pass_; }

    std::int16_t faintestMagnitude = 0;
    std::int16_t sizeReference = 0;
    std::int16_t labelThreshold = kEveryLabelWanted;
    Rect16 drawRect{};
    std::int32_t attachGeneration = -1;
    std::unique_ptr<TLabelList> labelList;
    std::int32_t labelGeneration = -1;
    bool labelsOn = false;
    std::int32_t searchIndex = 0;
    // The stars within the drawing rectangle that the latest drawing
    // plotted, for the frame benchmark.
    std::int64_t starsPlotted = 0;

private:
    // Chooses the style of a drawing pass for the view, with pixel access
    // begun for dots and sprites, or the pen set for chart discs.
    void BeginPass(TSkyViewLayersInterface& view);
    // The style of a pass for the view, without pixel access.
    void ChoosePass(TSkyViewLayersInterface& view);
    // What a drawing remembers of its arguments: the rectangle, the quick
    // flag, the background's sky limit and white in the image's format.
    void BeginStarDrawing(TOffscreenImage& image, const Rect16& update, bool quick);
    // Whether the drawing's catalogues go in batches marked on several
    // threads: dots or sprites into an image split into bands, with no
    // plug-in to tell of each star.
    static bool BatchesOnThreads(TSkyViewLayersInterface& view, const TOffscreenImage& image);
    void EndPass(TSkyViewLayersInterface& view);
    void WorkOutLimits(TSkyViewLayersInterface& view, bool quick);
    // Whether the sky jumped farther than the view's size since its last
    // full drawing.
    bool SkyJumped(TSkyViewLayersInterface& view) const;
    void StartLabels();
    bool LabelWanted(std::int16_t magnitude) const { return labelsOn && magnitude < labelThreshold; }
    bool InDrawRect(Point16 point) const;
    // Collects the catalogue's visible runs that the visit gives, then
    // plots them in the pass's style; within a batched drawing, only
    // collects them.
    template <typename Visit>
    void PlotCatalogueRuns(TStarCatalogueFile& catalogue, TSkyViewLayersInterface& passView, Visit visit);
    // Within a batched drawing, the visits of the prepare phase's grids, in
    // their order: the catalogues mapped into memory visit on the drawing
    // threads at once, each into a batch of its own, the others on this
    // thread (a chunk they load may show the busy cursor).
    void VisitPreparedGrids();
    // How the pass's batch is decoded and projected.
    TStarRunBatch::Setup BatchSetup() const;
    // Plots the batch's runs in their order in the pass's style.
    void PlotBatch();
    void PlotDotRun(const TStarCatalogueFile& catalogue, const TStarRunBatch::Run& run);
    void PlotSpriteRun(const TStarCatalogueFile& catalogue, const TStarRunBatch::Run& run, TStarPlugInOffer& plugIns);
    // The batch's runs decoded, projected and marked slice by slice on the
    // drawing threads: done when it returns, or, when started, begun on
    // the workers alone for DrawMarkedBatch to wait for.
    void MarkBatch(bool started);
    // The marks drawn in bands on the drawing threads, then the labels
    // offered in the runs' order.
    void DrawMarkedBatch();
    // The batch's star as a dot or as a sprite (coloured when its
    // catalogue has colours); false when it lies behind the viewer or
    // outside the drawing rectangle. Called from the drawing threads.
    bool MarkRunDot(const TStarRunBatch::Run& run, std::size_t star, TMarkedStar& marked) const;
    bool MarkRunSprite(const TStarRunBatch::Run& run, std::size_t star, bool coloured, TMarkedStar& marked) const;
    // Waits for marking started on the workers; what it threw is thrown
    // again.
    void FinishStartedMarking();
    // The mark of a dot at a projected point, or of a sprite at a projected
    // 24.8 position in front of the viewer; false when it lies outside the
    // drawing rectangle. Called from the drawing threads.
    bool MarkDot(Point16 point, std::int16_t magnitude, TMarkedStar& marked) const;
    bool MarkSprite(const LongPoint& position, std::int16_t magnitude, std::uint32_t colour,
                    TMarkedStar& marked) const;
    // Whether the whole pixel holding a sprite's 24.8 position lies in the
    // drawing rectangle; the pixel.
    bool SpritePixelInDrawRect(const LongPoint& position, Point16& pixel) const;
    // How much a sky brighter than the daylight limit dims every sprite
    // (magnitude x 100).
    std::int32_t SpriteDimming() const;
    // Draws a mark at once, or queues it within a drawing's passes.
    void DrawMarkNow(const TStarMark& mark);
    void DrawDiscNow(std::int32_t diameter, std::int32_t v, std::int32_t h, std::uint32_t colour);
    // The squares that are not queued and the icons, drawn after the queued
    // marks. Out of line and given the mark's fields, so that the discs' and
    // single pixels' path stays short and keeps the mark in registers.
    [[gnu::noinline]] void DrawMarkAtOnce(TStarMark::EShape shape, std::int32_t v, std::int32_t h,
                                          std::uint32_t colour, std::int16_t size);
    // A dot at a projected point, as PlotStarDot draws it.
    bool PlotDotAt(Point16 point, std::int16_t magnitude);
    // A sprite at a projected 24.8 position in front of the viewer, as
    // PlotStarSprite draws it.
    bool PlotSpriteAt(const LongPoint& position, std::int16_t magnitude, std::uint32_t colour, Point16& point,
                      bool& visible);

    // Set for the length of a Draw: its quick flag, the background's sky
    // limit and white in the image's pixel format.
    bool drawing_ = false;
    // Within a drawing with no plug-in installed, sprite discs and one-pixel
    // dots are queued.
    bool queueDiscs_ = false;
    bool drawingQuick_ = false;
    // Within a drawing of dots or sprites on several threads with no
    // plug-in installed: every catalogue of a phase adds its runs to one
    // batch, drawn at the phase's end.
    bool batchPhases_ = false;
    // From StartDrawing to its Draw: the drawing began early.
    bool drawingStarted_ = false;
    // The pool on whose workers the batch's marking was started; null when
    // none was.
    platform::WorkerPool* markingPool_ = nullptr;
    EStarPass pass_ = EStarPass::kDots;
    std::int16_t backgroundSkyLimit_ = kNoSkyLimit;
    std::uint32_t white_ = 0;
    // The sprites and the one-pixel dots of the current pass, drawn a few
    // stars late.
    TStarDiscQueue discQueue_;
    TPixelWriteQueue dotQueue_;
    // The runs of the catalogue being drawn, or of every catalogue of the
    // phase, decoded and projected ahead.
    TStarRunBatch runBatch_;
    // Within a batched drawing, the grids the prepare phase leaves to visit,
    // and a batch for each one's runs.
    std::vector<TSphereGrid*> gridsToVisit_;
    std::vector<TStarRunBatch> gridVisits_;
    // Their marks, in bands of the image.
    TStarMarkBands markBands_;
};
