#include "solarsystem/surface_horizon.h"

#include <cstdlib>

#include "astro/core/fixed_vector.h"
#include "astro/core/numerics.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/compass_points.h"
#include "solarsystem/ground_colour.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/scenery_drawing.h"

namespace {

// The nominal scenery size in pixels beyond which the view counts as
// zoomed in.
constexpr std::int32_t kZoomedInReach = 1000;
// One step along the horizon circle: 6 degrees about the zenith.
constexpr Fract31 kStepCosine = 2135719506;
constexpr Fract31 kStepSine = 224473164;
constexpr int kWholeHorizonSteps = 30;
constexpr int kMostEdgeSteps = 60;
constexpr std::int16_t kOutlinePen = 3;

// Turns the direction one step about the zenith: towards increasing
// azimuth (to the left on an unflipped view) when the sign is positive.
FixedVector3 TurnAboutZenith(const FixedVector3& d, Fract31 sine)
{
    return {MultiplyFract31(d.x, kStepCosine) - MultiplyFract31(d.y, sine),
            MultiplyFract31(d.x, sine) + MultiplyFract31(d.y, kStepCosine), d.z};
}

// The horizon line from the left direction: the whole half circle, or
// across the view up to its right edge. Answers the last point's row.
std::int32_t TraceHorizonLine(TSkyProjection& projection, const Rect16& view, const FixedVector3& left, bool whole,
                              LongPoint& start)
{
    projection.SkyToScreenLong(kFrameLocal, left, start);
    const Point16 first = ClampPointTo16(start);
    gDrawContext.MoveTo(first.h, first.v);
    // Walking to the right on the screen turns towards decreasing azimuth,
    // the other way on a horizontally flipped view.
    const Fract31 sine = projection.IsFlippedHorizontally() ? kStepSine : -kStepSine;
    FixedVector3 direction = left;
    LongPoint previous = start;
    if (whole) {
        for (int step = 0; step < kWholeHorizonSteps; ++step) {
            direction = TurnAboutZenith(direction, sine);
            projection.SkyToScreenLong(kFrameLocal, direction, previous);
            const Point16 point = ClampPointTo16(previous);
            gDrawContext.LineTo(point.h, point.v);
        }
        return previous.v;
    }
    for (int step = 0; step < kMostEdgeSteps; ++step) {
        direction = TurnAboutZenith(direction, sine);
        LongPoint point;
        if (!projection.SkyToScreenLong(kFrameLocal, direction, point)) {
            break;
        }
        if (point.h >= view.right) {
            // Ends on the right edge, on the line to the point beyond it.
            const double across = std::abs(static_cast<double>(previous.h) - point.h);
            const double part = std::abs(static_cast<double>(previous.h) - view.right);
            if (across > 0.0) {
                point.v = TruncateToInt32(previous.v + (static_cast<double>(point.v) - previous.v) * part / across);
            }
            point.h = view.right;
            const Point16 end = ClampPointTo16(point);
            gDrawContext.LineTo(end.h, end.v);
            return point.v;
        }
        const Point16 next = ClampPointTo16(point);
        gDrawContext.LineTo(next.h, next.v);
        previous = point;
    }
    return previous.v;
}

// Closes the ground polygon along the view's frame: down the right edge,
// along the bottom (the top on a vertically flipped view), up the left.
void CloseAlongFrame(const Rect16& view, bool flippedVertically, std::int32_t lastV, const LongPoint& start)
{
    const std::int16_t edge = flippedVertically ? view.top : view.bottom;
    const Point16 last = ClampPointTo16({lastV, view.right});
    const Point16 first = ClampPointTo16(start);
    const Point16 startRow = ClampPointTo16({start.v, view.left});
    gDrawContext.LineTo(view.right, last.v);
    gDrawContext.LineTo(view.right, edge);
    gDrawContext.LineTo(view.left, edge);
    gDrawContext.LineTo(view.left, startRow.v);
    gDrawContext.LineTo(first.h, first.v);
}

} // namespace

bool HorizonInView(TSkyProjection& projection, const Rect16& view, std::int32_t dip, double gazeAltitude)
{
    const auto middle = static_cast<std::int16_t>((view.right - view.left) / 2);
    const std::int16_t row = projection.IsFlippedVertically() ? view.top : view.bottom;
    FixedVector3 below;
    if (!projection.ScreenToSky({row, middle}, kFrameLocal, below)) {
        return true;
    }
    if (below.z < dip) {
        return true;
    }
    const std::int64_t gap = static_cast<std::int64_t>(below.z) - dip;
    if (SceneryNominalSize(projection) <= kZoomedInReach) {
        return gap < kSceneryAngularSize;
    }
    const std::int64_t margin = static_cast<std::int64_t>(TruncateToInt32(gazeAltitude * kFract31One)) - below.z;
    return margin >= 0 && margin > gap / 2;
}

bool ViewBelowHorizon(TSkyProjection& projection, const Rect16& view, std::int32_t dip)
{
    FixedVector3 topLeft;
    FixedVector3 bottomRight;
    return projection.ScreenToSky({view.top, view.left}, kFrameLocal, topLeft) &&
           projection.ScreenToSky({view.bottom, view.right}, kFrameLocal, bottomRight) && topLeft.z < dip &&
           bottomRight.z < dip;
}

bool SceneryShadowsWanted(bool shadowsOption, bool hideScenery, bool sunDown, std::uint8_t horizonStyle)
{
    return shadowsOption && !hideScenery && !sunDown && horizonStyle != kHorizonOutline;
}

void DrawBodyHorizon(TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const THorizonOptions& options = *ViewPlanetsLayer(view).horizonOptions;
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    if (!options.shown || !projection->IsLocalView()) {
        return;
    }
    LongRect frame;
    view.GetFrameRect(frame);
    const Rect16 rect = ClampRectTo16(frame);
    const std::int32_t dip = HorizonDip(body);
    const double altitude = projection->GetAltitude();
    if (!HorizonInView(*projection, rect, dip, altitude)) {
        gDrawContext.ResetPen();
        return;
    }
    TRGBColour ground;
    const bool sunDown = SetGroundColour(body, ground);
    const bool filled = options.horizonStyle != kHorizonOutline;
    FixedVector3 left;
    FixedVector3 right;
    if (altitude < 0.0 && ViewBelowHorizon(*projection, rect, dip)) {
        if (filled) {
            gDrawContext.PaintRect(rect);
        }
        projection->ScreenToSkyAnyway({rect.bottom, rect.left}, kFrameLocal, left);
        projection->ScreenToSkyAnyway({rect.bottom, rect.right}, kFrameLocal, right);
    } else if (filled) {
        LPolygon polygon(true);
        const bool whole = view.ProjectWithOffset(left, right, dip);
        LongPoint start;
        const std::int32_t lastV = TraceHorizonLine(*projection, rect, left, whole, start);
        CloseAlongFrame(rect, projection->IsFlippedVertically(), lastV, start);
        polygon.Close();
        polygon.Paint();
    } else {
        gDrawContext.SetPenSize(kOutlinePen, kOutlinePen);
        const bool whole = view.ProjectWithOffset(left, right, dip);
        LongPoint start;
        TraceHorizonLine(*projection, rect, left, whole, start);
        gDrawContext.ResetPen();
    }
    if (ShouldDrawScenery(body)) {
        const bool shadows = SceneryShadowsWanted(options.sceneryShadows, gBodyDrawState.hideScenery, sunDown,
                                                  options.horizonStyle);
        body.DrawScenery(left, right, sunDown, shadows, ground);
    }
    if (options.showCompass) {
        DrawCompassPoints(body, dip);
    }
    gDrawContext.ResetPen();
}
