/*
 * Draws and hit-tests a layer through an ordered list of grids, each serving one catalogue or
 * none. The first half of a drawing attaches to the view, fills the grids' visible cells and lets
 * each grid within the sky limit add to bytesToLoad; the second turns that sum into an amount to
 * free, purges and then draws. A hit test fills the same grids from a small box instead and
 * gathers at most one candidate per grid, from which the shared hit rule picks.
 */
#include "skydata/layers/catalogue_layer.h"

#include <algorithm>

#include "astro/sky_projection.h"
#include "skydata/catalogue/catalogue_memory.h"
#include "skydata/catalogue/cell_catalogue.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/ports/memory_status.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

TCatalogueLayer::TCatalogueLayer(TSkyStateLayersInterface& state, TSkyLayerType& type, std::uint8_t frameCode,
                                 bool isHitTestable)
    : TSkyLayer(state, type), catalogueFrame(frameCode), hitTestable(isHitTestable ? 1 : 0)
{
}

TCatalogueLayer::~TCatalogueLayer() = default;

TCellCatalogue* TCatalogueLayer::CatalogueOf(const TSphereGrid& grid)
{
    return dynamic_cast<TCellCatalogue*>(grid.GetOwner());
}

bool TCatalogueLayer::IsBeyondLimit(const TSphereGrid& grid, std::int16_t skyLimit)
{
    // A grid without a catalogue is never beyond the limit. Equality counts as beyond: at a limit
    // of 600, a catalogue whose Brightest() is 600 is left out and one at 599 stays.
    const TCellCatalogue* catalogue = CatalogueOf(grid);
    return catalogue != nullptr && catalogue->Brightest() >= skyLimit;
}

void TCatalogueLayer::AddCatalogueGrid(std::unique_ptr<TSphereGrid> grid)
{
    const TCellCatalogue* catalogue = CatalogueOf(*grid);
    if (catalogue == nullptr) {
        catalogueGrids.push_back(std::move(grid));
        return;
    }
    // The walk stops at the first grid that is not brighter or has no catalogue, which keeps
    // catalogue grids ahead of the others. Among equals the newest comes first: adding 300 to 100,
    // 300 puts it at index 1.
    auto position = catalogueGrids.begin();
    while (position != catalogueGrids.end()) {
        const TCellCatalogue* other = CatalogueOf(**position);
        if (other == nullptr || other->Brightest() >= catalogue->Brightest()) {
            break;
        }
        ++position;
    }
    catalogueGrids.insert(position, std::move(grid));
}

std::int16_t TCatalogueLayer::GetSkyLimit()
{
    const TSkyLayer* background = skyState->FindLayerEntry(kBackgroundLayerId);
    return background != nullptr ? background->GetSkyBrightnessLimit() : kNoSkyLimit;
}

void TCatalogueLayer::DrawCatalogue(TSphereGrid&, TSkyViewLayersInterface&, const Rect16&) {}

void TCatalogueLayer::EndCataloguePhase(TSkyViewLayersInterface&, const Rect16&) {}

std::unique_ptr<TSkyObjectSelection> TCatalogueLayer::FindInCatalogue(TSphereGrid&, Point16, std::int32_t& distance)
{
    distance = kNoHitDistance;
    return nullptr;
}

void TCatalogueLayer::ComputeVisibleCells(TSkyViewLayersInterface& drawnView, const LongRect& rect,
                                          std::int16_t skyLimit)
{
    const bool clearCache = allocateNodeCache != 0;
    std::vector<const TSphereGrid*> computed;
    for (const auto& grid : catalogueGrids) {
        if (IsBeyondLimit(*grid, skyLimit)) {
            continue;
        }
        const auto twin = std::find_if(computed.begin(), computed.end(),
                                       [&grid](const TSphereGrid* other) { return grid->SharesGeometryWith(*other); });
        if (twin != computed.end()) {
            grid->CopyVisibleCells(**twin, clearCache);
        } else {
            grid->ComputeVisibleCells(drawnView, rect, clearCache);
            computed.push_back(grid.get());
        }
    }
}

void TCatalogueLayer::Draw(TSkyViewLayersInterface& drawnView, TOffscreenImage& drawnImage, const Rect16& update,
                           bool quick)
{
    if (BeginCatalogueDrawing(drawnView, drawnImage, update, quick)) {
        FinishCatalogueDrawing(drawnView, update, quick);
    }
}

bool TCatalogueLayer::BeginCatalogueDrawing(TSkyViewLayersInterface& drawnView, TOffscreenImage& drawnImage,
                                            const Rect16& update, bool quick)
{
    AttachToView(drawnView);
    ApplyLabelFont(drawnView.GetLabelScale());
    if (!IsShown(quick)) {
        return false;
    }
    // PrepareCatalogue adds to this sum, so it must start at zero or the previous drawing's bytes
    // would count again.
    bytesToLoad = 0;
    image = &drawnImage;
    const std::int16_t skyLimit = GetSkyLimit();
    const LongRect rect(update.top, update.left, update.bottom, update.right);
    ComputeVisibleCells(drawnView, rect, skyLimit);
    for (const auto& grid : catalogueGrids) {
        if (!IsBeyondLimit(*grid, skyLimit)) {
            PrepareCatalogue(*grid, drawnView, update);
        }
    }
    return true;
}

void TCatalogueLayer::FinishCatalogueDrawing(TSkyViewLayersInterface& drawnView, const Rect16& update, bool quick)
{
    EndCataloguePhase(drawnView, update);
    // The limit is read afresh in each half, so it must not change between them: a higher one here
    // would draw a grid whose cells were not computed and whose catalogue was not prepared.
    const std::int16_t skyLimit = GetSkyLimit();

    std::int64_t bytesToFree = 0;
    if (!allCataloguesMapped && gMemoryStatusKnown && bytesToLoad >= kBudgetThresholdBytes) {
        // With 3,000,000 bytes to load and 2,500,000 available, 1,500,000 must go, which leaves
        // the reserve free after loading. With ample memory the result is negative and is passed
        // on as it is.
        bytesToFree = bytesToLoad - AvailableCatalogueMemory() + kBudgetReserveBytes;
    }
    for (const auto& grid : catalogueGrids) {
        if (TCellCatalogue* catalogue = CatalogueOf(*grid)) {
            catalogue->Purge(bytesToFree, !quick && IsBeyondLimit(*grid, skyLimit));
        }
    }

    for (const auto& grid : catalogueGrids) {
        if (!IsBeyondLimit(*grid, skyLimit)) {
            DrawCatalogue(*grid, drawnView, update);
        }
    }
    EndCataloguePhase(drawnView, update);
    for (const auto& grid : catalogueGrids) {
        grid->FreeNodeCache();
    }
}

std::unique_ptr<TSkyObjectSelection> TCatalogueLayer::FindObjectAt(TSkyViewLayersInterface& searchedView,
                                                                   Point16 point, std::int32_t& distance)
{
    THitCandidates candidates = FindHitCandidates(searchedView, point);
    if (candidates.empty()) {
        distance = kNoHitDistance;
        return nullptr;
    }
    // A candidate exists only if FindHitCandidates got past AttachToView, so the projection is not
    // used before the layer is attached.
    return PreferredLayerHit(candidates, *skyState, HitRadius(*projection), distance);
}

THitCandidates TCatalogueLayer::FindHitCandidates(TSkyViewLayersInterface& searchedView, Point16 point)
{
    THitCandidates candidates;
    if (hitTestable == 0) {
        return candidates;
    }
    AttachToView(searchedView);
    if (!IsShown(false)) {
        return candidates;
    }
    const LongRect box(point.v - kHitBoxHalfSide, point.h - kHitBoxHalfSide, point.v + kHitBoxHalfSide + 1,
                       point.h + kHitBoxHalfSide + 1);
    const std::int16_t skyLimit = GetSkyLimit();
    for (const auto& grid : catalogueGrids) {
        if (IsBeyondLimit(*grid, skyLimit)) {
            continue;
        }
        // This overwrites the cells that a drawing computed in the same grid, so a hit test must
        // not run between the two halves of a drawing.
        grid->ComputeVisibleCells(searchedView, box, false);
        std::int32_t distance = kNoHitDistance;
        if (std::unique_ptr<TSkyObjectSelection> object = FindInCatalogue(*grid, point, distance)) {
            candidates.push_back(THitObject{std::move(object), distance});
        }
    }
    return candidates;
}
