#include "solarsystem/body_star.h"

#include <algorithm>

namespace {

constexpr double kFarBeyondOrbit = 50.0;
constexpr std::int32_t kFarBodyDimming = 550;
constexpr std::int32_t kMoonDimming = 600;
constexpr std::int32_t kChartDimming = 700;
constexpr std::int32_t kBrightSkyLimit = 500;
constexpr std::int32_t kStarBrightening = 46000;

std::uint16_t Brightened(std::uint16_t channel)
{
    return static_cast<std::uint16_t>(std::min<std::int32_t>(channel + kStarBrightening, 0xFFFF));
}

} // namespace

std::optional<std::int32_t> BodyStarMagnitude(const BodyStarScene& scene)
{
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
