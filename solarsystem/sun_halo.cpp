#include "solarsystem/sun_halo.h"

#include <algorithm>
#include <cmath>

#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/background/background_layer.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/glow_renderer.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

constexpr std::int32_t kLargestHaloedDisc = 90;
constexpr double kHaloPerDiameter = 25.0;
constexpr double kSmallestHalo = 50.0;
constexpr double kLargestHalo = 280.0;
constexpr std::int16_t kUnshadedPhaseStyle = 1;
constexpr double kLargestPlainSun = 3000.0;

// The glow of every Sun halo of the run.
TGlowRenderer& SunGlow()
{
    static TGlowRenderer glow;
    return glow;
}

const TBackgroundLayer* ViewBackground(TSkyViewLayersInterface& view)
{
    return dynamic_cast<const TBackgroundLayer*>(view.GetSkyState().FindLayerEntry(kBackgroundLayerId));
}

bool IsChartOrPrint(const TSkyViewLayersInterface& view)
{
    return view.IsPrinting() || view.IsChartView();
}

TSkyProjection& ViewProjection(const TSkyViewLayersInterface& view)
{
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    return *projection;
}

std::int16_t Clamped16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
}

// Sets the planet set's phase style for its life, then restores the set's
// own.
class PhaseStyleScope {
public:
    PhaseStyleScope(TPlanetOptions& options, std::int16_t style) : options_(options), saved_(options.phaseStyle)
    {
        options_.phaseStyle = style;
    }
    ~PhaseStyleScope() { options_.phaseStyle = saved_; }
    PhaseStyleScope(const PhaseStyleScope&) = delete;
    PhaseStyleScope& operator=(const PhaseStyleScope&) = delete;

private:
    TPlanetOptions& options_;
    std::int16_t saved_;
};

} // namespace

bool SunHaloWanted(std::uint8_t preference, std::int32_t discRadius, bool daylitSky)
{
    switch (preference) {
    case kSunHaloAlways: return discRadius <= kLargestHaloedDisc;
    case kSunHaloInDaylight: return daylitSky && discRadius <= kLargestHaloedDisc;
    default: return false;
    }
}

std::int32_t SunHaloRadius(double scale, double angularDiameter)
{
    const double radius = std::trunc(scale * angularDiameter * kHaloPerDiameter);
    if (!std::isfinite(radius)) {
        return static_cast<std::int32_t>(kSmallestHalo);
    }
    return static_cast<std::int32_t>(std::clamp(radius, kSmallestHalo, kLargestHalo));
}

bool DrawSunHalo(TGlowRenderer& glow, TOffscreenImage& image, const SunHaloScene& scene)
{
    if (!image.IsOn() || scene.chart || scene.lessDetail ||
        !SunHaloWanted(scene.preference, scene.discRadius, scene.daylight)) {
        return false;
    }
    glow.DrawGlowPicture(image, {scene.centreV, scene.centreH}, SunHaloRadius(scene.scale, scene.angularDiameter),
                         TGlowRenderer::kGlowPictureId);
    return true;
}

bool DrawSunHalo(TSolarBody& sun)
{
    TSkyViewLayersInterface& view = BodyDrawingView(sun);
    if (gBodyDrawState.image == nullptr) {
        return false;
    }
    const TBackgroundLayer* background = ViewBackground(view);
    const TSkyApplicationInterface* application = SkyApplication();
    SunHaloScene scene;
    scene.centreV = Clamped16(gBodyDrawState.centreV);
    scene.centreH = Clamped16(gBodyDrawState.centreH);
    scene.discRadius = static_cast<std::int32_t>(std::min<std::uint32_t>(gBodyDrawState.halfSize, 0x7FFFFFFF));
    scene.scale = ViewProjection(view).GetScale();
    scene.angularDiameter = sun.GetAngularDiameter();
    scene.preference = application != nullptr ? application->sunHalo : std::uint8_t{kSunHaloAlways};
    scene.daylight = background != nullptr && background->skyLimit != kNoSkyLimit;
    scene.chart = IsChartOrPrint(view);
    scene.lessDetail = gBodyDrawState.lessDetail;
    return DrawSunHalo(SunGlow(), *gBodyDrawState.image, scene);
}

void DrawSunAsStar(TSolarBody& sun)
{
    TSkyViewLayersInterface& view = BodyDrawingView(sun);
    if (!DrawSunHalo(sun) || IsChartOrPrint(view)) {
        sun.TSolarBody::DrawAsStar();
        return;
    }
    const double across = ViewProjection(view).GetScale() * sun.GetAngularDiameter();
    const double width = std::max(std::trunc(across), 1.0);
    if (!(width <= kLargestPlainSun)) {
        return;
    }
    const auto offset = static_cast<std::int64_t>(std::trunc(across * 0.5));
    const std::int64_t top = std::int64_t{gBodyDrawState.centreV} - offset;
    const std::int64_t left = std::int64_t{gBodyDrawState.centreH} - offset;
    const auto w = static_cast<std::int64_t>(width);
    gDrawContext.SetForeColor(sun.GetRecord()->GetBodyColour());
    gDrawContext.PaintOval({Clamped16(top), Clamped16(left), Clamped16(top + w), Clamped16(left + w)});
}

void DrawSunFullDisc(TSolarBody& sun)
{
    TSkyViewLayersInterface& view = BodyDrawingView(sun);
    const bool halo = DrawSunHalo(sun);
    const TBackgroundLayer* background = ViewBackground(view);
    const bool colouredSky = background != nullptr && background->skyColour != kBlackColour;
    if (!halo && !colouredSky) {
        sun.TSolarBody::DrawFullDisc();
        return;
    }
    auto& planets = static_cast<TPlanetOptions&>(*ViewPlanetsLayer(view).options);
    const PhaseStyleScope unshaded(planets, kUnshadedPhaseStyle);
    sun.TSolarBody::DrawFullDisc();
}
