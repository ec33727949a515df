/*
 * Decides how bright a body looks when it is too small for a disc or is shown as a point, and
 * paints that point. Drawing gathers the body's magnitude, distance, parent and view limits into a
 * scene, has the magnitude rules applied to it, and then projects the body's direction. A
 * magnitude hidden by the sky or a direction that does not project ends the drawing before any
 * paint. The target image comes from the shared body draw state, which must be set up first.
 */
#include "solarsystem/body_star.h"

#include <algorithm>

#include "astro/frame_codes.h"
#include "astro/orbit_elements.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"

namespace {

constexpr double kFarBeyondOrbit = 50.0;
constexpr std::int32_t kFarBodyDimming = 550;
constexpr std::int32_t kMoonDimming = 600;
constexpr std::int32_t kChartDimming = 700;
constexpr std::int32_t kBrightSkyLimit = 500;
constexpr std::int32_t kStarBrightening = 46000;

// The sum is made in 32 bits and capped, so a bright channel saturates instead of wrapping: 10000
// gives 56000, and 19535 or more gives 65535.
std::uint16_t Brightened(std::uint16_t channel)
{
    return static_cast<std::uint16_t>(std::min<std::int32_t>(channel + kStarBrightening, 0xFFFF));
}

} // namespace

// Magnitudes grow as bodies get fainter, so each max can dim a body but not brighten it. For a
// moon of magnitude -150 with faint limit 650 and sky limit 300, the moon rule gives max(-150, 50)
// = 50 and the bright sky adds 200, so 250 is returned.
std::optional<std::int32_t> BodyStarMagnitude(const BodyStarScene& scene)
{
    // Hiding is decided on the undimmed magnitude; the steps below change how large the point is,
    // not whether it appears.
    if (scene.skyLimit < scene.magnitude) {
        return std::nullopt;
    }
    std::int32_t m = scene.magnitude;
    if (!scene.isSun && scene.distance > kFarBeyondOrbit * scene.aphelion) {
        m = std::max(m, scene.faintLimit - kFarBodyDimming);
    }
    if (!scene.isSun && !scene.parentIsSun) {
        m = std::max(m, scene.faintLimit - kMoonDimming);
    }
    if (scene.chart) {
        m = std::max(m, scene.faintLimit - kChartDimming);
    }
    if (scene.skyLimit < kBrightSkyLimit) {
        m += kBrightSkyLimit - scene.skyLimit;
    }
    return m;
}

TRGBColour BodyStarColour(const TRGBColour& colour)
{
    return {Brightened(colour.red), Brightened(colour.green), Brightened(colour.blue)};
}

std::int16_t ViewSkyLimit(TSkyViewLayersInterface& view)
{
    const TSkyLayer* background = view.GetSkyState().FindLayerEntry(kBackgroundLayerId);
    return background != nullptr ? background->GetSkyBrightnessLimit() : kNoSkyLimit;
}

void DrawBodyAsStar(TSolarBody& body)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    platform::ThrowIfNull(gBodyDrawState.image, platform::kCodeNilObject);
    const TSolarBody* parent = body.GetParentBody();
    const TOrbitElements* elements = body.GetRecord()->GetElements();
    std::int16_t base = 0;
    std::int16_t scrolling = 0;
    BodyStarScene scene;
    scene.magnitude = body.GetApparentMagnitudeCached();
    scene.skyLimit = ViewSkyLimit(view);
    scene.faintLimit = view.GetSkyState().GetMagnitudeLimits().StarLimitsForView(view, base, scrolling);
    scene.isSun = body.GetId() == kSunId;
    // A body without a parent counts as circling the Sun, which keeps the moon dimming away from
    // it.
    scene.parentIsSun = parent == nullptr || parent->GetId() == kSunId;
    scene.distance = body.GetDistance();
    // Without orbital elements the distance stands in for the aphelion, so a positive distance
    // cannot exceed 50 times it and the far-body rule stays off.
    scene.aphelion = elements != nullptr ? elements->GetAphelionDistance() : scene.distance;
    scene.chart = view.IsPrinting() || view.IsChartView();
    const std::optional<std::int32_t> magnitude = BodyStarMagnitude(scene);
    LongPoint point;
    if (!magnitude || !projection->SkyToScreenTested(kFrameEquatorOfDate, body.GetDirection(), point)) {
        return;
    }
    // Clamped before narrowing, since the sky dimming can push the 32-bit magnitude past what 16
    // bits hold.
    const auto drawn = static_cast<std::int16_t>(std::clamp<std::int32_t>(*magnitude, -32767, 32767));
    const auto limit = static_cast<std::int16_t>(scene.faintLimit);
    TOffscreenImage& image = *gBodyDrawState.image;
    if (scene.chart) {
        ResetDrawState();
        gDrawContext.SetForeColor(kBlackColour);
        DrawStarDot(image, point.v, point.h,
                    StarSizeFromMagnitude(view.IsPrinting(), view.GetPrintScale(), drawn, limit));
        return;
    }
    const std::uint32_t pixel = image.PixelValueFromRGB(BodyStarColour(body.GetRecord()->GetBodyColour()));
    DrawStar(image, point.v, point.h, drawn, limit, false, pixel);
}
