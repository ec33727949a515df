/*
 * Draws the region outside the projection's field over the sky on each Draw call, and supplies the
 * layer type that creates this layer, passing kLayerId as both id and sub-id.
 */
#include "skydata/layers/view_hook_layer.h"

#include "skydata/layers/outside_field.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/sky_view.h"

void TViewHookLayer::Draw(TSkyViewLayersInterface& skyView, TOffscreenImage& /*image*/, const Rect16& update,
                          bool /*quick*/)
{
    const Rect16& rect = CopyRectToStatic(update);
    DrawOutsideField(*skyView.GetProjection(), skyView, rect);
}

TViewHookLayerType::TViewHookLayerType() : TSkyLayerType(0, kSkyWideOptionGroup, kLayerId, kLayerId) {}

std::unique_ptr<TSkyLayer> TViewHookLayerType::CreateLayer(TSkyStateLayersInterface& state)
{
    return std::make_unique<TViewHookLayer>(state, *this);
}
