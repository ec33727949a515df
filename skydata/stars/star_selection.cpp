/*
 * Projects a selected star to its screen point and, when printing or in a chart view, moves that
 * point right by half the size of the star's symbol, which its layer works out from the magnitude.
 */
#include "skydata/stars/star_selection.h"

#include <algorithm>
#include <cmath>

#include "skydata/layers/sky_layer.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

// A magnitude x 100, truncated and held within 16 bits; no number counts as
// the faintest.
std::int16_t StarSymbolMagnitude(double magnitude)
{
    // Tested first because clamp would let a NaN through, and converting that to an integer is
    // undefined.
    if (std::isnan(magnitude)) {
        return 32767;
    }
    return static_cast<std::int16_t>(std::clamp(magnitude * 100.0, -32767.0, 32767.0));
}

} // namespace

TStarSelection::TStarSelection(std::int16_t objectKind, std::int32_t objectLayerId, std::int32_t order)
    : TSkyObjectSelection(objectKind, objectLayerId, order)
{
}

TStarSelection::TStarSelection(const TStarSelection& other) = default;

TStarSelection::TStarSelection(LStream& stream) : TSkyObjectSelection(stream) {}

bool TStarSelection::ProjectToView(TSkyViewLayersInterface& view, Point16& point)
{
    if (!TSkyObjectSelection::ProjectToView(view, point)) {
        return false;
    }
    if (view.IsPrinting() || view.IsChartView()) {
        TSkyStateLayersInterface& state = view.GetSkyState();
        // Without a layer of this id the point stays where the base class put it and the call
        // still succeeds. A symbol size of 9 moves it by 4.
        if (TSkyLayer* layer = state.FindLayerEntry(layerId)) {
            const std::int16_t size = layer->GetSymbolSize(view, StarSymbolMagnitude(GetMagnitude(state)));
            point.h = static_cast<std::int16_t>(point.h + size / 2);
        }
    }
    return true;
}
