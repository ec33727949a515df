/*
 * Presents the body being drawn to the warp and grid engine as a set of geometric answers. Point
 * conversions go to the body projection functions, while the disc's centre, size and shading style
 * are read from the shared drawing state at the moment of the call. The answers therefore fit the
 * body only while that state is set up for it.
 */
#include "solarsystem/body_warp_geometry.h"

#include <cmath>

#include "astro/core/vector3.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_projection.h"

bool TBodyWarpGeometry::ProjectPoint(const FixedVector3& point, LongPoint& screen, Fract31& sunlight) const
{
    return ProjectBodyPoint(body_, point, screen, sunlight);
}

bool TBodyWarpGeometry::MapVector(const FixedVector3& point, LongPoint& pixel) const
{
    return MapBodyVector(body_, point, pixel);
}

bool TBodyWarpGeometry::ScreenToBodyPoint(Point16 screen, FixedVector3& point) const
{
    return MapWarpNode(body_, screen, point, false);
}

LongPoint TBodyWarpGeometry::ScreenCentre() const
{
    return {gBodyDrawState.centreV, gBodyDrawState.centreH};
}

std::uint32_t TBodyWarpGeometry::DiscSize() const
{
    return gBodyDrawState.size;
}

double TBodyWarpGeometry::Radius() const
{
    return Record().GetRadius();
}

double TBodyWarpGeometry::Distance() const
{
    return body_.GetDistance();
}

// Scales the observer's vector to the body to unit length. A zero, infinite or NaN length gives a
// default vector, which avoids dividing by it.
FixedVector3 TBodyWarpGeometry::CentreDirection() const
{
    const Vector3& toBody = body_.GetObserverVector();
    const double length = VectorLength(toBody);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {};
    }
    return VectorToFixed(Vector3 {toBody.x / length, toBody.y / length, toBody.z / length});
}

std::int16_t TBodyWarpGeometry::ShadingStyle() const
{
    return gBodyProjection.drawing.phaseStyle;
}

// Throws when the body has no record, so callers such as Radius can use the reference without a
// test.
const TSolarBodyRecord& TBodyWarpGeometry::Record() const
{
    const TSolarBodyRecord* record = body_.GetRecord();
    platform::ThrowIfNull(record, platform::kCodeNilObject);
    return *record;
}

const TSkyViewGraphicsInterface& TBodyWarpGeometry::View() const
{
    return BodyDrawingView(body_);
}

bool TBodyWarpGeometry::IsChartView() const
{
    return BodyDrawingView(body_).IsChartView();
}
