/*
 * Draws icons for eight compass directions, all at the same height in the local frame.
 * DrawCompassPoints works out the directions, and DrawCompassIcon projects each one and drops
 * those outside the view.
 */
#include "solarsystem/compass_points.h"

#include "astro/core/fixed_scalar.h"
#include "astro/core/numerics.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/drawing/draw_context.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"

namespace {

constexpr TRGBColour kCompassColour {0xDDDD, 0xAAAA, 0};
// cos 45 degrees, 1.31.
constexpr Fract31 kHalfSquareRootOfTwo = 1518500249;

} // namespace

// The icon is centred across the point and hangs below it by the scaled gap. With a side of 32 and
// the point at 100 across, it spans 84 to 116.
Rect16 CompassIconRect(LongPoint point, double printScale)
{
    const std::int32_t side = TruncateToInt32(printScale * kCompassIconSide);
    const std::int32_t top = TruncateToInt32(point.v + printScale * kCompassIconGap);
    const std::int32_t left = point.h - (side >> 1);
    return ClampRectTo16(LongRect(top, left, top + side, left + side));
}

void DrawCompassIcon(TSolarBody& body, std::int16_t iconId, const FixedVector3& direction, const LongRect& view)
{
    TSkyViewLayersInterface& sky = BodyDrawingView(body);
    TSkyProjection* projection = sky.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    LongPoint point;
    // The point is tested against the view only after it has projected.
    if (!projection->SkyToScreenLong(kFrameLocal, direction, point) || !LongPointInLongRect(view, point)) {
        return;
    }
    gDrawContext.DrawIcon(iconId, CompassIconRect(point, sky.GetPrintScale()));
}

void DrawCompassPoints(TSolarBody& body, std::int32_t dip)
{
    gDrawContext.SetForeColor(kCompassColour);
    LongRect view;
    BodyDrawingView(body).GetFrameRect(view);
    // Chosen so that each direction has unit length: a dip of 0.6 gives c = 0.8 and e about 0.566,
    // and 0.566 squared twice plus 0.36 makes 1.
    const Fract31 c = FixedSqrt131(kFract31One - MultiplyFract31(dip, dip));
    const Fract31 e = MultiplyFract31(kHalfSquareRootOfTwo, c);
    struct CompassPoint {
        std::int16_t icon;
        Fract31 x;
        Fract31 y;
    };
    // Local frame: x north, y west.
    const CompassPoint points[] = {
        {kNorthEastIcon, e, -e}, {kNorthIcon, c, 0},  {kNorthWestIcon, e, e},  {kWestIcon, 0, c},
        {kSouthWestIcon, -e, e}, {kSouthIcon, -c, 0}, {kSouthEastIcon, -e, -e}, {kEastIcon, 0, -c},
    };
    for (const CompassPoint& point : points) {
        DrawCompassIcon(body, point.icon, {point.x, point.y, dip}, view);
    }
}
