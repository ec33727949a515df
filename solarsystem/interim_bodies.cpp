#include "solarsystem/interim_bodies.h"

#include <algorithm>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "solarsystem/body_draw_state.h"

namespace {

std::int16_t ClampedCoordinate(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
}

} // namespace

void DrawInterimFullDisc(TSolarBody& body)
{
    const std::int64_t top = std::int64_t{gBodyDrawState.centreV} - gBodyDrawState.halfSize;
    const std::int64_t left = std::int64_t{gBodyDrawState.centreH} - gBodyDrawState.halfSize;
    const platform::ToolboxRect disc{ClampedCoordinate(top), ClampedCoordinate(left),
                                     ClampedCoordinate(top + gBodyDrawState.size),
                                     ClampedCoordinate(left + gBodyDrawState.size)};
    gDrawContext.SetForeColor(body.GetRecord()->GetBodyColour());
    gDrawContext.PaintOval(disc);
}

void DrawInterimCastShadows(TSolarBody& /*body*/, TSkyViewInterface& /*view*/, bool /*drawnAsDisc*/) {}

void DrawInterimHorizon(TSolarBody& /*body*/) {}
