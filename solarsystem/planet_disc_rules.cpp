/*
 * Makes the full-disc drawing's choices from plain numbers and option flags, without drawing
 * anything. The functions keep no state, so they can be called in any order, but the caller must
 * fill the scene structs, including whether the disc is textured, before asking about shading or
 * dither. Size limits are compared strictly, so a size equal to a limit falls outside the range.
 */
#include "solarsystem/planet_disc_rules.h"

#include <algorithm>

#include "astro/core/truncation.h"
#include "astro/solar_body_record.h"
#include "solarsystem/planet_options.h"

namespace {

constexpr double kAllDarkCosine = -0.99999;
constexpr double kAllLitCosine = 0.999999;
constexpr std::uint32_t kSmallestDitheredDisc = 69;
constexpr std::uint32_t kLargestDitheredDisc = 1651;
// Both limits are excluded: discs of 5 to 10000 pixels can carry the map.
constexpr std::uint32_t kSmallestTexturedDisc = 4;
constexpr std::uint32_t kLargestTexturedDisc = 10001;
// The observer must stand this far out for the map to be warped.
constexpr double kTexturedDistanceRadii = 1.02;
constexpr std::int32_t kFewestOutlineSteps = 32;
constexpr std::int32_t kMostOutlineSteps = 72;
constexpr double kNearDiscRadii = 10.0;
constexpr double kNearDiscGrowth = 0.1;
constexpr std::uint32_t kLargestOvalRadius = 250;
// 25 degrees.
constexpr double kWidestOvalView = 0.4363323129985824;
constexpr std::uint32_t kSmallestNumberedGrid = 100;
constexpr std::int32_t kVenusId = 3;

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536 and turn
// the rectangle inside out.
std::int16_t ClampTo16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

bool GradualStyle(std::int16_t phaseStyle)
{
    return phaseStyle == kPhaseGradualBetter || phaseStyle == kPhaseGradualBest || phaseStyle == kPhaseNoneBest;
}

} // namespace

bool DiscShadingWanted(std::int16_t phaseStyle, bool textured, bool eightBitImage)
{
    switch (phaseStyle) {
    case kPhaseSharpGood:
    case kPhaseGradualGood:
        return true;
    case kPhaseGradualBetter:
    case kPhaseGradualBest:
    case kPhaseNoneBest:
        return !textured || eightBitImage;
    default:
        return false;
    }
}

bool DiscDitherWanted(const DiscDitherScene& scene)
{
    if (!scene.imageOn || scene.chartOrPrint || scene.lessDetail || scene.size <= kSmallestDitheredDisc ||
        scene.size >= kLargestDitheredDisc) {
        // Sharp style 2 is shaded but never dithered, while style 6 passes the test below like
        // styles 4 and 5.
        return false;
    }
    return scene.phaseStyle == kPhaseGradualGood ||
           (GradualStyle(scene.phaseStyle) && (scene.eightBitImage || !scene.textured));
}

bool DiscTextureWanted(const DiscTextureScene& scene)
{
    return scene.imageOn && !scene.lessDetail && !scene.chartOrPrint && scene.hasTexture && scene.renderedSurface &&
           scene.size > kSmallestTexturedDisc && scene.size < kLargestTexturedDisc &&
           kTexturedDistanceRadii * scene.radius < scene.distance;
}

DiscPhase PhaseForCosine(double phaseCosine)
{
    if (phaseCosine < kAllDarkCosine) {
        return DiscPhase::kAllDark;
    }
    return phaseCosine < kAllLitCosine ? DiscPhase::kPartlyLit : DiscPhase::kAllLit;
}

// The sign of b tells whether the terminator crosses the visible cap. With radius 1 and limb
// radius 0.6, cosine 0.5 gives (0.36 - 0.25) / 0.75, above zero, so partly lit; cosine 0.8 gives
// (0.36 - 0.64) / 0.36, below zero, so all lit. At cosine 1 or -1 the divisor is zero, and a limb
// radius below the radius gives minus infinity, leaving the choice to the sign.
DiscPhase NearPhaseForCosine(double phaseCosine, double limbRadius, double radius)
{
    const double a = phaseCosine * phaseCosine;
    const double b = (limbRadius * limbRadius - a * radius * radius) / (1.0 - a);
    if (b > 0.0) {
        return DiscPhase::kPartlyLit;
    }
    return phaseCosine >= 0.0 ? DiscPhase::kAllLit : DiscPhase::kAllDark;
}

std::int32_t DiscOutlineSteps(std::uint32_t size)
{
    // A size of 400 gives 50 steps; sizes below 264 give 32, and from 576 on 72.
    return static_cast<std::int32_t>(std::clamp<std::uint32_t>(size / 8, kFewestOutlineSteps, kMostOutlineSteps));
}

platform::ToolboxRect DiscBounds(std::int32_t centreV, std::int32_t centreH, std::uint32_t size, double limbDistance,
                                 double radius)
{
    // Worked in 64 bits so that a huge disc cannot overflow before the clamp. Bottom and right add
    // the whole size to top and left, which keeps odd sizes exact: size 105 at centre 200 spans
    // 148 to 253, and 138 to 263 when grown by 10.
    const std::int64_t top = std::int64_t {centreV} - size / 2;
    const std::int64_t left = std::int64_t {centreH} - size / 2;
    std::int64_t grow = 0;
    if (limbDistance < kNearDiscRadii * radius) {
        grow = TruncateToInt32(size * kNearDiscGrowth);
    }
    return {ClampTo16(top - grow), ClampTo16(left - grow), ClampTo16(top + size + grow),
            ClampTo16(left + size + grow)};
}

bool PlainDiscIsOval(std::uint32_t halfSize, double radiansPerPixel, std::int32_t frameWidth, double limbDistance,
                     double radius)
{
    return halfSize < kLargestOvalRadius && radiansPerPixel * frameWidth < kWidestOvalView &&
           limbDistance >= kNearDiscRadii * radius;
}

BodySurfaceGridRequest SurfaceGridRequestFor(const TPlanetOptions& options, std::int32_t bodyId, std::uint32_t halfSize)
{
    BodySurfaceGridRequest request;
    request.numbers = options.gridNumbers && halfSize > kSmallestNumberedGrid;
    request.grid = options.surfaceGrid;
    request.meridian = options.showMeridian;
    request.equator = options.showEquator;
    request.labelDirection = bodyId == kEarthId || bodyId == kMoonId || bodyId == kVenusId || bodyId == kSunId;
    return request;
}

bool SurfaceGridWanted(const TPlanetOptions& options)
{
    // Grid numbers alone do not call for the grid; they only label one that is drawn.
    return options.surfaceGrid || options.showMeridian || options.showEquator;
}
