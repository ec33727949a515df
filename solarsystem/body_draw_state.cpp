/*
 * Sets up the shared record that the drawing of one body reads. The view comes from the body and
 * the planets layer from that view's sky state; a missing link throws, so callers get references
 * they need not test. The record holds only the body prepared last, so it must be filled again
 * before the next one is drawn.
 */
#include "solarsystem/body_draw_state.h"

#include "astro/solar_body.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_type.h"

TSkyViewLayersInterface& BodyDrawingView(const TSolarBody& body)
{
    auto* view = dynamic_cast<TSkyViewLayersInterface*>(body.GetDrawingView());
    platform::ThrowIfNull(view, platform::kCodeNilObject);
    return *view;
}

TPlanetsLayer& ViewPlanetsLayer(TSkyViewLayersInterface& view)
{
    auto* layer = dynamic_cast<TPlanetsLayer*>(view.GetSkyState().FindLayerEntry(kPlanetsLayerId));
    platform::ThrowIfNull(layer, platform::kCodeNilObject);
    return *layer;
}

void PrepareBodyDrawing(TSolarBody& body, std::int32_t centreV, std::int32_t centreH, double T, bool quick)
{
    // Both lookups come before any write, so a body without a view or layer throws with the record
    // unchanged. The image pointer is not set here.
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const TPlanetsLayerType& type = ViewPlanetsLayer(view).PlanetsType();
    gBodyDrawState.lessDetail = quick && type.quickHide;
    gBodyDrawState.hideScenery = quick && type.horizonQuickHide;
    gBodyDrawState.time = T;
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    gBodyDrawState.size = static_cast<std::uint32_t>(body.GetApparentSize(*projection));
    // Integer halving: a size of 13 pixels gives a half size of 6.
    gBodyDrawState.halfSize = gBodyDrawState.size / 2;
    gBodyDrawState.centreV = centreV;
    gBodyDrawState.centreH = centreH;
}
