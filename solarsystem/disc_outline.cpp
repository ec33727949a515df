/*
 * Draws the limb of the body set up in gBodyDrawState and gBodyProjection, both of which must be
 * filled before any of these calls. DrawPlainDisc sets the colour and picks either an oval or the
 * limb polygon. The polygon walks one light-frame point round the limb and maps each stop to a
 * pixel, through the near mapping or the far one as gBodyProjection.near says. The strokes go
 * through gSkyPen, whose clip DiscPenClip swaps for the length of a scope.
 */
#include "solarsystem/disc_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/polygon.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_frames.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/planet_disc_rules.h"

namespace {

// The oval of an enlarged disc is this many pixels wider on every side.
constexpr std::int16_t kEnlargedOvalMargin = 2;

std::int32_t SaturateOutline(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Oval edges are 16-bit, so an edge at 40000 becomes 32767 instead of wrapping to a negative
// place.
std::int16_t ClampOutline16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// The enlarged limb's factor (r + 2) / r.
double EnlargedLimbFactor()
{
    // The floor of 1 keeps a disc of half size 0 from dividing by zero; a half size of 50 gives
    // 1.04.
    const double r = std::max<std::uint32_t>(gBodyDrawState.halfSize, 1);
    return (r + 2.0) / r;
}

} // namespace

LongPoint FarLightPointToPixel(const FixedVector3& lightPoint)
{
    const FixedVector3 offset = LightFrameToViewOffset(lightPoint);
    const FixedVector3 direction = SkyOffsetToDirection(gBodyProjection.farScale, offset.x, offset.y);
    LongPoint pixel;
    gBodyProjection.drawing.projection->SkyToScreenLongRaw(direction, pixel);
    // The subtraction is done in 64 bits and then saturated, so a point projected far off the
    // screen stays on its own side.
    return {SaturateOutline(std::int64_t {pixel.v} - gBodyProjection.farOffset.v),
            SaturateOutline(std::int64_t {pixel.h} - gBodyProjection.farOffset.h)};
}

LongPoint NearViewVectorToPixel(FixedVector3 view)
{
    FixedNormalizeVector(view);
    LongPoint pixel;
    if (!gBodyProjection.drawing.projection->SkyToScreenLongRaw(view, pixel)) {
        return gBodyProjection.farDirectionPoint;
    }
    return pixel;
}

void DrawLimbPolygon(TSolarBody& /*body*/, bool enlarge, bool fill)
{
    const std::int32_t steps = DiscOutlineSteps(gBodyDrawState.size);
    FixedMatrix3 turn;
    // The limb is a circle about the light frame's z axis, so one fixed turn carries each point to
    // the next; 32 steps turn 11.25 degrees each, and the last returns to the start.
    FixedRotationMatrix(2.0 * std::numbers::pi / steps, kAxisZ, turn);
    LPolygon polygon(true);
    if (gBodyProjection.near) {
        // Only the radius is enlarged, not the depth, which widens the cone of directions to the
        // limb. A radius of 3 at depth 4 has length 5 and gives the unit vector (0, 0.6, 0.8); a
        // zero length falls back to the axis itself.
        const double limbRadius = gBodyProjection.limbRadius * (enlarge ? EnlargedLimbFactor() : 1.0);
        const double length = std::hypot(limbRadius, gBodyProjection.limbDepth);
        FixedVector3 limb = length > 0.0 ? VectorToFixed(Vector3 {0.0, limbRadius / length, gBodyProjection.limbDepth / length})
                                         : FixedVector3 {0, 0, kFract31One};
        gSkyPen.SetCurrentPoint(NearViewVectorToPixel(FixedMatrixTimesVector(gBodyProjection.lightToView, limb)));
        for (std::int32_t step = 0; step < steps; ++step) {
            limb = FixedMatrixTimesVector(turn, limb);
            gSkyPen.LineToClamped(NearViewVectorToPixel(FixedMatrixTimesVector(gBodyProjection.lightToView, limb)));
        }
    } else {
        const double surface = kBodySurfaceLength * (enlarge ? EnlargedLimbFactor() : 1.0);
        // The cap holds the enlarged length within 32 bits before the cast.
        FixedVector3 limb {0, static_cast<Fract31>(std::min(surface, 2147483647.0)), 0};
        gSkyPen.SetCurrentPoint(FarLightPointToPixel(limb));
        for (std::int32_t step = 0; step < steps; ++step) {
            limb = FixedMatrixTimesVector(turn, limb);
            gSkyPen.LineToClamped(FarLightPointToPixel(limb));
        }
    }
    polygon.Close();
    if (fill) {
        polygon.Paint();
    } else {
        polygon.Frame();
    }
}

void DrawPlainDisc(TSolarBody& body, bool enlarge, bool fill, const TRGBColour& colour)
{
    gDrawContext.SetForeColor(colour);
    const TSkyProjection& projection = *gBodyProjection.drawing.projection;
    const double radius = body.GetRecord()->GetRadius();
    if (!PlainDiscIsOval(gBodyDrawState.halfSize, projection.GetRadiansPerPixel(), projection.GetViewSize().width,
                         gBodyProjection.limbDistance, radius)) {
        DrawLimbPolygon(body, enlarge, fill);
        return;
    }
    // Bottom and right are reached from top and left by the full size, so an odd size loses no
    // pixel: centre 100, half size 7 and size 15 span 93 to 108, or 91 to 110 enlarged.
    const std::int64_t top = std::int64_t {gBodyDrawState.centreV} - gBodyDrawState.halfSize;
    const std::int64_t left = std::int64_t {gBodyDrawState.centreH} - gBodyDrawState.halfSize;
    const std::int64_t margin = enlarge ? kEnlargedOvalMargin : 0;
    const platform::ToolboxRect oval {ClampOutline16(top - margin), ClampOutline16(left - margin),
                                      ClampOutline16(top + gBodyDrawState.size + margin),
                                      ClampOutline16(left + gBodyDrawState.size + margin)};
    if (fill) {
        gDrawContext.PaintOval(oval);
    } else {
        gDrawContext.FrameOval(oval);
    }
}

DiscPenClip::DiscPenClip(const TOffscreenImage* image) : saved_(gSkyPen.GetClipRect())
{
    // Without an image the pen keeps its clip, and the destructor then puts back the same
    // rectangle.
    if (image != nullptr) {
        const platform::ToolboxRect frame = image->GetFrame();
        gSkyPen.SetClipRect({frame.top, frame.left, frame.bottom, frame.right});
    }
}

DiscPenClip::~DiscPenClip()
{
    gSkyPen.SetClipRect(saved_);
}
