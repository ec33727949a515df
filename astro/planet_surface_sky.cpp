// The sky, texts and pictures of an observer on a body's surface.

#include <algorithm>
#include <cmath>

#include "framework/ports/program_values.h"
#include "astro/ports/sky_application.h"
#include "astro/angle_format.h"
#include "astro/calendar.h"
#include "astro/distance_format.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "framework/core/pascal_string.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "astro/ports/onscreen_info_layer.h"
#include "astro/ports/sky_state.h"
#include "astro/ports/sky_view.h"
#include "astro/ports/solar_system_display.h"

namespace {

constexpr std::int16_t kLocationTexts = 10035;
constexpr std::int16_t kLatitudeText = 1;
constexpr std::int16_t kLongitudeText = 2;
constexpr std::int16_t kLocalText = 4;
constexpr std::int16_t kViewingFromText = 7;
constexpr std::int16_t kAboveText = 10;
constexpr std::int16_t kDistanceDigits = 3;
constexpr double kDescribedElevation = 100.0;

constexpr std::int16_t kGroundPicture = 3000;
constexpr double kHighestGroundPicture = 30000.0;

// Computed limits stay within -300 to 700, so this value cannot be mistaken for one of them.
constexpr std::int16_t kNoLimit = 0x7FFF;
constexpr std::uint16_t kGrey = 12000;
constexpr TRGBColour kEarthSky{0x9999, 0xCCCC, 0xFFFF};
constexpr TRGBColour kRedSky{0xFFFF, 0xCCCC, 0x9999};
constexpr TRGBColour kNightSky{0x3333, 0x6666, 0x9999};
// The Sun's height index (x 100000) where the sky is fully lit, and where
// it is fully dark.
constexpr double kDaylightHeight = 17450.0;
constexpr double kDarkHeight = -29000.0;
// Below kDaylightHeight, so as the Sun climbs the limit stops being raised by k2 while the sky
// colour is still brightening.
constexpr double kLimitLitHeight = 5450.0;
constexpr std::uint16_t kBrightestGlowRed = 65500;

// Position of x between low and high, clamped to 0..1: Ramp(5000, 40000, 22500) is 0.5. low must
// be less than high.
double Ramp(double low, double high, double x)
{
    if (x <= low) {
        return 0.0;
    }
    if (x >= high) {
        return 1.0;
    }
    return (x - low) / (high - low);
}

std::uint16_t Largest(const TRGBColour& colour)
{
    return std::max({colour.red, colour.green, colour.blue});
}

// Each component less trunc(fraction x the largest component), at least 0.
void Darken(TRGBColour& colour, double fraction)
{
    // The step is fixed before any component changes, and all three lose the same amount, so the
    // weaker ones reach 0 first and the hue deepens. kEarthSky at fraction 0.5 has a step of 32767
    // and goes from 39321, 52428, 65535 to 6554, 19661, 32768.
    const double step = std::trunc(fraction * Largest(colour));
    const auto darken = [step](std::uint16_t& component) {
        component = static_cast<std::uint16_t>(std::max(0.0, component - step));
    };
    darken(colour.red);
    darken(colour.green);
    darken(colour.blue);
}

} // namespace

void TPlanetSurfaceLocation::Describe(LPascalString& text) const
{
    // Assigning replaces whatever the caller's string held; everything after this line appends.
    text.AssignFromResource(kLocationTexts, kViewingFromText);
    if (elevation_ >= kDescribedElevation) {
        LPascalString255 distance;
        FormatDistance(elevation_, kDistanceDigits, distance);
        text.Append(distance);
        text.Append(LPascalString255(kLocationTexts, kAboveText));
    }
    LPascalString255 name;
    GetName(name);
    text.Append(name);
}

void TPlanetSurfaceLocation::GetObserverPicture(std::int16_t& id, std::int16_t& height) const
{
    if (bodyId_ == kEarthId && elevation_ <= kHighestGroundPicture) {
        id = kGroundPicture;
        // Without an application object the height is 0, but the ground picture is still chosen.
        height = SkyApplication() != nullptr ? SkyApplication()->groundPictureHeight : 0;
        return;
    }
    TViewingLocation::GetObserverPicture(id, height);
}

void TPlanetSurfaceLocation::DrawInfoLines(TOnscreenInfoLayerInterface& layer, bool withName, bool withPosition,
                                           bool withDate)
{
    LPascalString255 line;
    if (withName) {
        // Describe overwrites the line, so it has to run before the position is appended.
        Describe(line);
        if (withPosition) {
            line.Append("   ", 3);
        }
    }
    if (withPosition) {
        SphericalPosition position;
        // Goes through the method instead of reading surface_, because a hovering observer's
        // surface point has to be refreshed first.
        GetSurfacePosition(position);
        LPascalString255 angle;
        line.Append(LPascalString255(kLocationTexts, kLongitudeText));
        line.AppendChar(' ');
        FormatDegreesMinutesSeconds(position.longitude, angle);
        line.Append(angle);
        line.Append(LPascalString255(kLocationTexts, kLatitudeText));
        line.AppendChar(' ');
        FormatDegreesMinutesSeconds(position.latitude, angle);
        line.Append(angle);
    }
    if (withName || withPosition) {
        layer.DrawLine(line);
    }
    if (withDate) {
        LPascalString255 dateText;
        LPascalString255 timeText;
        GetLocalDateTimeTexts(dateText, timeText);
        SpaceUniversalTimeMarker(timeText);
        LPascalString255 dateLine(dateText);
        dateLine.AppendChar(' ');
        dateLine.Append(timeText);
        dateLine.Append(LPascalString255(kLocationTexts, kLocalText));
        layer.DrawLine(dateLine);
    }
}

void TPlanetSurfaceLocation::GetSkyColours(TSkyViewInterface* view, TRGBColour& sky, TRGBColour& glow,
                                           std::int16_t& limit) const
{
    try {
        // Finding the observer's position fills the location's caches.
        const_cast<TPlanetSurfaceLocation*>(this)->ComputeSkyColours(view, sky, glow, limit);
    } catch (...) {
        // glow is not reset here: ComputeSkyColours sets it to grey before anything in it can
        // throw.
        sky = TRGBColour{0, 0, 0};
        limit = kNoLimit;
    }
}

void TPlanetSurfaceLocation::ComputeSkyColours(TSkyViewInterface* view, TRGBColour& sky, TRGBColour& glow,
                                               std::int16_t& limit)
{
    glow = TRGBColour{kGrey, kGrey, kGrey};
    const auto night = [&sky, &limit] {
        sky = TRGBColour{0, 0, 0};
        limit = kNoLimit;
    };
    // This return and the one for thin air come before the null checks, so neither case needs a
    // view, a body or an owner.
    if (bodyId_ != kEarthId && bodyId_ != kRedSkyId) {
        night();
        return;
    }
    const bool earth = bodyId_ == kEarthId;
    sky = earth ? kEarthSky : kRedSky;
    const double thinness = earth ? Ramp(5000.0, 40000.0, elevation_) : Ramp(3000.0, 30000.0, elevation_);
    if (thinness >= 1.0) {
        night();
        return;
    }
    // Runs from -300 in full air towards 700 as the air thins: on the Earth 22500 m gives thinness
    // 0.5 and a limit of 200.
    std::int32_t skyLimit = static_cast<std::int32_t>(std::trunc(thinness * 1000.0)) - 300;
    Darken(sky, thinness);
    // Kept before the Sun's height darkens the sky, because the glow's red is built up from this
    // brighter value.
    const TRGBColour thinnedSky = sky;

    // A null here, or further down, throws out to GetSkyColours, which turns it into the black
    // sky.
    platform::ThrowIfNull(view, platform::kCodeNilObject);
    platform::ThrowIfNull(body_, platform::kCodeNilObject);
    platform::ThrowIfNull(owner_, platform::kCodeNilObject);
    TSkyProjection* projection = view->GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    const double precision = projection->GetRadiansPerPixel();
    const double T = DynamicalCenturies();
    const std::uint32_t stamp = owner_->GetEphemerisStamp();
    Vector3 observer;
    GetPosition(observer, precision);
    double h = 100000.0 * body_->GetSunAltitudeIndex(observer, T, stamp, precision);

    const TPlanetDisplayFlags* options = owner_->GetPlanetOptions();
    if (earth && options != nullptr && options->CastShadowsShown()) {
        if (TSolarBody* moon = owner_->FindBody(kMoonId)) {
            const double coverage = SolarSystemDisplay().TraceBodyLimb(*moon, observer, T, stamp, *projection);
            // The Moon's coverage pulls h towards kDarkHeight by at most nine tenths of the way
            // when coverage is 1. A high Sun is first capped at 17450, or its surplus height would
            // hide part of the dimming; full coverage then gives 17450 - 46450 * 0.9 = -24355, so
            // k1 is 0.9 and the sky is very dark but not night.
            const double capped = std::min(h, kDaylightHeight);
            h = capped - (capped - kDarkHeight) * 0.9 * coverage;
        }
    }

    // Both are 1 at kDarkHeight and fall to 0 as the Sun rises: k1 darkens the colour, k2 raises
    // the limit.
    const double k1 = 1.0 - Ramp(kDarkHeight, kDaylightHeight, h);
    const double k2 = 1.0 - Ramp(kDarkHeight, kLimitLitHeight, h);
    if (k1 >= 1.0) {
        night();
        return;
    }
    if (gScreenDepth >= 8) {
        Darken(sky, k1);
        glow = sky;
        if (h < kDaylightHeight) {
            // The lower the Sun, the redder the glow. Over an unthinned Earth sky, h = 10000 gives
            // 39321 + 22350 = 61671, while h = 0 would give 91671 and is held at 65500, which
            // keeps the cast within 16 bits.
            const double red = thinnedSky.red + 3.0 * (kDaylightHeight - h);
            glow.red = static_cast<std::uint16_t>(std::trunc(std::min(static_cast<double>(kBrightestGlowRed), red)));
        }
    } else if (gScreenDepth >= 4) {
        // At these depths the colour depends only on the sign of h, and glow keeps the grey set at
        // the start.
        sky = h >= 0.0 ? kEarthSky : kNightSky;
    } else {
        sky = TRGBColour{0, 0, 0};
    }

    // skyLimit is -300 only where thinness is below 0.001, on the Earth under 5035 m. There a low
    // Sun gets a flat -150 in place of the k2 blend.
    if (h >= 0.0 && h < kDaylightHeight && skyLimit == -300) {
        skyLimit = -150;
    } else {
        // Moves the limit the fraction k2 of the way to 700: from -300 with h = -11775, k2 is 0.5
        // and the result is 200. With k2 at 0 it stays unchanged.
        skyLimit += static_cast<std::int32_t>(std::trunc((700 - skyLimit) * k2));
    }
    limit = static_cast<std::int16_t>(skyLimit);
}
