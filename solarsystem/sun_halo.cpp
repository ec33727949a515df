#include "solarsystem/sun_halo.h"

#include <algorithm>
#include <cmath>

#include "graphics/offscreen_image.h"
#include "solarsystem/glow_renderer.h"

namespace {

constexpr std::int32_t kLargestHaloedDisc = 90;
constexpr double kHaloPerDiameter = 25.0;
constexpr double kSmallestHalo = 50.0;
constexpr double kLargestHalo = 280.0;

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
