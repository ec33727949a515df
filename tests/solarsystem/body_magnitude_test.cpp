/*
 * Checks apparent magnitudes, in hundredths, against formulas written out independently in the
 * tests. Scene turns distances and a phase angle into the two vectors the calculation takes, and
 * the tests compare the 16-bit result with the expected value truncated toward zero. Seen from the
 * Earth's surface, a planet follows a phase law of its own; from elsewhere, the lit fraction of
 * its disc sets the dimming. The remaining tests cover very thin crescents, inputs with no finite
 * answer, and the Sun.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/core/constants.h"
#include "astro/solar_body_record.h"
#include "solarsystem/body_magnitude.h"

namespace {

// The largest 16-bit value, so it cannot be confused with the magnitudes expected here.
constexpr std::int16_t kCannotBeComputed = 0x7FFF;

// A scene with the Sun-to-body vector of length r along x and the observer
// seeing the body at distance d under the phase angle (degrees).
MagnitudeScene Scene(std::int32_t id, std::int32_t type, double h, double r, double d, double phaseDegrees,
                     bool fromEarthSurface)
{
    const double phase = phaseDegrees * kRadiansPerDegree;
    MagnitudeScene scene;
    scene.bodyId = id;
    scene.bodyType = type;
    scene.absoluteMagnitude = h;
    scene.sunToBody = {r, 0.0, 0.0};
    // Both vectors point at the body, so the angle between them is the phase angle: at 0 they are
    // parallel and the disc is full.
    scene.observerToBody = {d * std::cos(phase), d * std::sin(phase), 0.0};
    scene.fromEarthSurface = fromEarthSurface;
    return scene;
}

struct MagnitudeCase {
    const char* what;
    MagnitudeScene scene;
    double expected;   // hundredths, before truncation
};

TEST(BodyMagnitudeTest, LawsByKindAndBody)
{
    const double x = 0.6;   // 60 degrees / 100
    const double q = 1.5 * 0.8;
    // Five magnitudes per factor of ten in distance, in hundredths; for q = 1.2 this is about
    // 39.59.
    const double base = 500.0 * std::log10(q);
    // The comet's phase angle does not enter its expected value. Half lit, k = 0.5 gives 250 *
    // log10(1.44 / 0.5) - 152, about -37.15, so -37 is expected.
    const MagnitudeCase cases[] = {
        {"comet", Scene(1000, kBodyComet, 550.0, 2.0, 1.5, 60.0, true),
         550.0 + 500.0 * std::log10(1.5) + 750.0 * std::log10(2.0)},
        {"Mercury", Scene(2, kBodyPlanet, -42.0, 1.5, 0.8, 60.0, true),
         base - 42.0 + 100.0 * (3.8 * x - 2.73 * x * x + 2.0 * x * x * x)},
        {"Venus", Scene(3, kBodyPlanet, -440.0, 1.5, 0.8, 60.0, true),
         base - 440.0 + 100.0 * (0.09 * x + 2.39 * x * x - 0.65 * x * x * x)},
        {"Mars", Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, 60.0, true), base - 152.0 + 160.0 * x},
        {"Jupiter", Scene(9, kBodyPlanet, -940.0, 1.5, 0.8, 60.0, true), base - 940.0 + 50.0 * x},
        {"Saturn", Scene(17, kBodyPlanet, -888.0, 1.5, 0.8, 60.0, true), base - 888.0 + 100.0 * (4.4 * x - 0.5)},
        {"Uranus", Scene(28, kBodyPlanet, -719.0, 1.5, 0.8, 60.0, true), base - 719.0 + 28.0 * x},
        {"Neptune", Scene(34, kBodyPlanet, -687.0, 1.5, 0.8, 60.0, true), base - 687.0},
        {"Pluto", Scene(37, kBodyPlanet, -100.0, 1.5, 0.8, 60.0, true), base - 100.0 + 410.0 * x},
        {"another body", Scene(5, kBodyMoon, 21.0, 1.5, 0.8, 60.0, true), base + 21.0 + 16.0 * x},
        {"full disc from elsewhere", Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, 0.0, false), base - 152.0},
        {"half lit from elsewhere", Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, 90.0, false),
         250.0 * std::log10(q * q / 0.5) - 152.0},
    };
    for (const MagnitudeCase& c : cases) {
        // Truncation goes toward zero: Mars at about -16.41 must give -16, not -17.
        EXPECT_EQ(ApparentMagnitude(c.scene), static_cast<std::int16_t>(std::trunc(c.expected))) << c.what;
    }
}

TEST(BodyMagnitudeTest, ThinCrescentsSeenFromElsewhereStopDimming)
{
    // Illuminated fraction k = (cos i + 1) / 2: 0.01 and 0.02.
    const double at001 = std::acos(2.0 * 0.01 - 1.0) * 180.0 / 3.141592653589793;
    // The tiny reduction keeps rounding from pushing the fraction below 0.02.
    const double at002 = std::acos(2.0 * 0.02 - 1.0) * 180.0 / 3.141592653589793 - 1e-9;
    const std::int16_t full = ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, 0.0, false));
    const std::int16_t thin = ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, at001, false));
    const std::int16_t fraction002 = ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, at002, false));
    // 250 * log10(1 / 0.02) = 424.742, so fraction 0.01 must dim no further than 0.02. Both
    // magnitudes are truncated separately, hence the tolerance of 1.
    EXPECT_NEAR(thin - full, 424.742, 1.0);
    EXPECT_NEAR(fraction002 - full, 424.742, 1.0);
    // A dark disc seen from elsewhere is as faint as the thinnest crescent.
    EXPECT_EQ(ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1.5, 0.8, 180.0, false)), thin);
}

TEST(BodyMagnitudeTest, NumbersThatCannotBeComputedAnswerNotComputed)
{
    EXPECT_EQ(ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 0.0, 0.8, 0.0, true)), kCannotBeComputed);
    EXPECT_EQ(ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1.5, 0.0, 0.0, false)), kCannotBeComputed);
    EXPECT_EQ(ApparentMagnitude(Scene(1000, kBodyComet, 550.0, 0.0, 1.0, 0.0, false)), kCannotBeComputed);
    // The distance product overflows a double, and even summed logarithms would give 300000,
    // beyond 16 bits.
    EXPECT_EQ(ApparentMagnitude(Scene(6, kBodyPlanet, -152.0, 1e300, 1e300, 0.0, true)), kCannotBeComputed);
    EXPECT_EQ(SunApparentMagnitude(0.0, -2674.0), kCannotBeComputed);
    // A phase cosine a rounding step beyond 1 still gives a full disc.
    MagnitudeScene along = Scene(9, kBodyPlanet, -940.0, 5.2, 4.2, 0.0, true);
    along.observerToBody = {4.2 * (1.0 + 1e-16), 0.0, 0.0};
    EXPECT_EQ(ApparentMagnitude(along), static_cast<std::int16_t>(std::trunc(500.0 * std::log10(5.2 * 4.2) - 940.0)));
}

TEST(BodyMagnitudeTest, TheSunFollowsItsDistance)
{
    // At distance 1 the logarithm is zero, leaving the second argument unchanged.
    EXPECT_EQ(SunApparentMagnitude(1.0, -2674.0), -2674);
    EXPECT_EQ(SunApparentMagnitude(0.983, -2674.0), static_cast<std::int16_t>(std::trunc(500.0 * std::log10(0.983) - 2674.0)));
    EXPECT_EQ(SunApparentMagnitude(30.0, -2674.0), static_cast<std::int16_t>(std::trunc(500.0 * std::log10(30.0) - 2674.0)));
}

} // namespace
