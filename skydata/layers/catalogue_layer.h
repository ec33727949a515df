#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/sphere_grid.h"
#include "skydata/layers/sky_layer.h"

class TCellCatalogue;

// The least bytes of chunks to load for which a drawing first makes room
// within the memory budget, and the room it keeps beyond them.
inline constexpr std::int64_t kBudgetThresholdBytes = 5000;
inline constexpr std::int64_t kBudgetReserveBytes = 1000000;
// The layer whose sky limit the catalogue layers read: the background.
inline constexpr std::int32_t kBackgroundLayerId = 1000;
// Half the side of the square a hit test searches, in pixels.
inline constexpr std::int16_t kHitBoxHalfSide = 4;

// A layer that draws through sky grids: one visibility grid per catalogue,
// brightest catalogue first, and grids without a catalogue (the guides, the
// Milky Way) last. Each drawing works out which cells the view shows, lets
// each catalogue prepare and load what it needs under the memory budget and
// hands the visible cells to the subclass.
class TCatalogueLayer : public TSkyLayer {
public:
    TCatalogueLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, std::uint8_t frameCode, bool hitTestable);
    ~TCatalogueLayer() override;

    void Draw(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update, bool quick) override;
    // The hit that the view would choose among the layer's candidates.
    std::unique_ptr<TSkyObjectSelection> FindObjectAt(TSkyViewLayersInterface& view, Point16 point,
                                                      std::int32_t& distance) override;
    // One group per catalogue not beyond the sky limit, in the grids' order,
    // from the cells of a small box around the point.
    THitCandidates FindHitCandidates(TSkyViewLayersInterface& view, Point16 point) override;

    // The sky state's background layer's sky limit; kNoSkyLimit without one.
    virtual std::int16_t GetSkyLimit();
    // After the grid's visible cells are known: lets the catalogue visit
    // what is in memory and adds the bytes still to load to bytesToLoad.
    virtual void PrepareCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update) = 0;
    virtual void DrawCatalogue(TSphereGrid& grid, TSkyViewLayersInterface& view, const Rect16& update);
    // After every catalogue was prepared (before the memory budget may free
    // what they visited), and again after every catalogue was drawn: a
    // subclass that only collected what the catalogues visited draws it
    // here, all at once. The base does nothing.
    virtual void EndCataloguePhase(TSkyViewLayersInterface& view, const Rect16& update);
    // The object of the grid's catalogue that a click at the point hits,
    // the one candidate of its catalogue; the base finds none at
    // kNoHitDistance.
    virtual std::unique_ptr<TSkyObjectSelection> FindInCatalogue(TSphereGrid& grid, Point16 point,
                                                                 std::int32_t& distance);

    // Takes a grid: one whose owner is a catalogue goes after the leading
    // grids of brighter catalogues; one without a catalogue goes last.
    void AddCatalogueGrid(std::unique_ptr<TSphereGrid> grid);
    // The catalogue a grid serves; null for guides and the Milky Way.
    static TCellCatalogue* CatalogueOf(const TSphereGrid& grid);

    TOffscreenImage* image = nullptr;
    std::uint8_t catalogueFrame;
    std::vector<std::unique_ptr<TSphereGrid>> catalogueGrids;
    std::uint8_t hitTestable;
    std::int64_t bytesToLoad = 0;
    std::uint8_t allocateNodeCache = 0;

protected:
    // Draw in two halves, for a layer that begins its drawing early: the
    // first attaches to the view, works out the visible cells and prepares
    // every catalogue (false, with nothing done, when the layer is not
    // shown); the second ends the prepare phase, keeps to the memory
    // budget and draws the catalogues.
    bool BeginCatalogueDrawing(TSkyViewLayersInterface& view, TOffscreenImage& image, const Rect16& update,
                               bool quick);
    void FinishCatalogueDrawing(TSkyViewLayersInterface& view, const Rect16& update, bool quick);

private:
    // Works out the visible cells of every grid within the sky limit before
    // any catalogue is visited; a grid of the same geometry as one worked
    // out already (the many faint catalogues) takes a copy of its cells.
    void ComputeVisibleCells(TSkyViewLayersInterface& view, const LongRect& rect, std::int16_t skyLimit);
    // Whether a grid's catalogue is too faint for the sky limit.
    static bool IsBeyondLimit(const TSphereGrid& grid, std::int16_t skyLimit);
};
