/*
 * Feeds hand-built positions of Sun, caster and receiver to ComputeBodyShadow and checks whether a
 * shadow is cast, how large it is and where it falls. Two builders supply the base geometries, Io
 * over Jupiter and the Earth with a full or new Moon, and the cases change a field or two of a
 * copy so that a failure points to one rule. FitShadowToDrawnMoon works on pixels, so its entries
 * are filled in by hand instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "solarsystem/body_shadows.h"
#include "tests/support/program_resources.h"

namespace {

constexpr double kShadowJupiterDistance = 5.2;         // au from the Sun
constexpr double kShadowJupiterRadius = 0.000477;      // au
constexpr double kShadowIoRadius = 1.2173e-05;         // 1,821 km
constexpr double kShadowIoOrbit = 0.00282;
constexpr double kShadowEarthRadius = 4.2635e-05;
constexpr double kShadowMoonRadius = 1.1614e-05;
constexpr double kShadowMoonOrbit = 0.00257;
constexpr double kShadowScale = 2.0e6;                 // pixels per radian

// Io between the Sun and Jupiter, its shadow's axis x au from Jupiter's
// centre, seen from an observer off the line.
ShadowCastGeometry IoOverJupiter(double x)
{
    ShadowCastGeometry g;
    g.casterRadius = kShadowIoRadius;
    g.receiverRadius = kShadowJupiterRadius;
    g.moonDistance = kShadowIoOrbit;
    g.shadowRange = 0.1;
    g.receiverFromSun = {kShadowJupiterDistance, 0.0, 0.0};
    const double along = kShadowJupiterDistance - kShadowIoOrbit;
    // The line from the Sun through Io must reach y = x at Jupiter's distance, so by similar
    // triangles Io itself sits slightly nearer the axis: x = 0.000484 gives 0.000484 * 5.19718 /
    // 5.2, about 0.00048374.
    g.casterFromSun = {along, x * along / kShadowJupiterDistance, 0.0};
    g.receiverFromObserver = {1.0, -0.3, 0.0};
    g.scale = kShadowScale;
    return g;
}

// The Earth's shadow at the Moon: the full Moon beyond the Earth, or the new
// Moon between it and the Sun; the observer on the Earth.
ShadowCastGeometry EarthOverMoon(bool newMoon)
{
    ShadowCastGeometry g;
    g.casterRadius = kShadowEarthRadius;
    g.receiverRadius = kShadowMoonRadius;
    g.moonDistance = kShadowMoonOrbit;
    g.shadowRange = 0.01;
    g.casterFromSun = {1.0, 0.0, 0.0};
    const double moon = newMoon ? -kShadowMoonOrbit : kShadowMoonOrbit;
    g.receiverFromSun = {1.0 + moon, 0.0, 0.0};
    // copysign moves the observer from the Earth's centre to the surface point facing the Moon, on
    // whichever side it lies: 0.00257 - 0.000042635 = 0.002527365 for the full Moon, the same
    // negated for the new Moon.
    g.receiverFromObserver = {moon - std::copysign(kShadowEarthRadius, moon), 0.0, 0.0};
    g.scale = kShadowScale;
    g.earthOrMoonReceiver = true;
    return g;
}

TEST(BodyShadowTest, ShadowsAreCastWhenTheyReachTheReceiver)
{
    struct Case {
        const char* what;
        ShadowCastGeometry geometry;
        bool cast;
    };
    ShadowCastGeometry small = IoOverJupiter(0.0);
    small.casterRadius = 3.34e-06;
    ShadowCastGeometry beyondRange = IoOverJupiter(0.0);
    // Just short of Io's orbit of 0.00282, so distance alone rules this shadow out.
    beyondRange.shadowRange = 0.0028;
    ShadowCastGeometry behind = IoOverJupiter(0.0);
    behind.casterFromSun.x = kShadowJupiterDistance + kShadowIoOrbit;
    ShadowCastGeometry behindWithTargets = behind;
    behindWithTargets.targetsOn = true;
    ShadowCastGeometry newMoonTargets = EarthOverMoon(true);
    // The Earth is farther from the Sun than the new Moon, the same order as in behind. Both
    // target flags together let it through; newMoonPlain leaves earthMoonTargets alone and must
    // fail.
    newMoonTargets.targetsOn = true;
    newMoonTargets.earthMoonTargets = true;
    ShadowCastGeometry newMoonPlain = EarthOverMoon(true);
    newMoonPlain.targetsOn = true;
    // Offsets are measured against Jupiter's limb at 0.000477. At 0.000484 the axis passes 7e-06
    // outside, within Io's narrowed umbra; at 0.000489 it is 1.2e-05 outside, where the wider
    // penumbra alone still touches; at 0.000495 it is 1.8e-05 outside and both miss.
    ShadowCastGeometry moonPenumbraOnly = IoOverJupiter(0.000489);
    moonPenumbraOnly.earthOrMoonReceiver = true;
    ShadowCastGeometry moonMissed = IoOverJupiter(0.000495);
    moonMissed.earthOrMoonReceiver = true;
    ShadowCastGeometry moonMissedTargets = moonMissed;
    moonMissedTargets.targetsOn = true;
    ShadowCastGeometry observerOnAxis = IoOverJupiter(0.0);
    const double depth = kShadowIoOrbit - kShadowJupiterRadius;
    const double along = kShadowJupiterDistance - kShadowIoOrbit;
    // Works out to 5.2 - (depth + along) = 0.000477, Jupiter's radius: the observer stands on the
    // sunward surface point that the axis hits, so the direction from observer to shadow has no
    // length.
    observerOnAxis.receiverFromObserver = {kShadowJupiterDistance - along * (depth + along) / along, 0.0, 0.0};
    const Case cases[] = {
        {"Io across Jupiter's centre", IoOverJupiter(0.0), true},
        {"a caster under 500 km", small, false},
        {"a moon beyond the shadow range", beyondRange, false},
        {"a caster farther from the Sun", behind, false},
        {"behind, targets on another receiver", behindWithTargets, false},
        {"behind, the Earth-Moon targets", newMoonTargets, true},
        {"behind, targets but not on the Earth", newMoonPlain, false},
        {"the umbra reaches the limb", IoOverJupiter(0.000484), true},
        {"only the penumbra reaches", IoOverJupiter(0.000489), false},
        {"the Moon reached by the penumbra", moonPenumbraOnly, true},
        {"the Moon missed", moonMissed, false},
        {"the Moon missed, as a target", moonMissedTargets, true},
        {"the observer at the shadow's centre", observerOnAxis, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeBodyShadow(c.geometry).has_value(), c.cast) << c.what;
    }
}

TEST(BodyShadowTest, RadiiAreThePixelsOfUmbraAndPenumbraAtTheReceiver)
{
    const ShadowCastGeometry io = IoOverJupiter(0.0);
    const std::optional<ShadowCast> shadow = ComputeBodyShadow(io);
    ASSERT_TRUE(shadow.has_value());
    const double observerToJupiter = std::hypot(1.0, 0.3);
    // The umbra narrows and the penumbra widens over Io's height above the
    // cloud tops.
    const double pixelsOfIo = kShadowScale * 65536.0 * kShadowIoRadius / observerToJupiter;
    // Radii carry 16 fractional bits, hence the 65536: Io spans about 23.3 pixels of radius here.
    // The factors 0.7 and 1.3 bound the narrowing and widening without fixing exact values.
    EXPECT_LT(shadow->umbraRadius, pixelsOfIo);
    EXPECT_GT(shadow->umbraRadius, 0.7 * pixelsOfIo);
    EXPECT_GT(shadow->penumbraRadius, pixelsOfIo);
    EXPECT_LT(shadow->penumbraRadius, 1.3 * pixelsOfIo);
    EXPECT_FALSE(shadow->targets);
    EXPECT_FALSE(shadow->total);
    // The shadow falls on Jupiter's disc as the observer sees it.
    const Vector3 toJupiter {1.0 / observerToJupiter, -0.3 / observerToJupiter, 0.0};
    const double cosine = shadow->direction.x * toJupiter.x + shadow->direction.y * toJupiter.y;
    // A larger cosine is a smaller angle, so the shadow must lie within 0.000477 / 1.044, about
    // 0.000457 radians, of Jupiter's centre.
    EXPECT_GT(cosine, std::cos(kShadowJupiterRadius / observerToJupiter));

    const std::optional<ShadowCast> eclipse = ComputeBodyShadow(EarthOverMoon(false));
    ASSERT_TRUE(eclipse.has_value());
    EXPECT_TRUE(eclipse->targets);
    EXPECT_TRUE(eclipse->total) << "the umbra covers the whole Moon";
    EXPECT_GT(eclipse->penumbraRadius, eclipse->umbraRadius);
}

TEST(BodyShadowTest, TheMoonsShadowFollowsTheDiscDrawn)
{
    const auto entryAt = [](std::int32_t offsetV) {
        BodyShadowEntry entry;
        // Points are given as v, then h. The fine centre counts 256ths of a pixel, while the radii
        // below count 65536ths.
        entry.fineCentre = {256 * (100 + offsetV), 256 * 100};
        entry.centre = {100 + offsetV, 100};
        entry.umbraRadius = 10 * 65536;
        entry.penumbraRadius = 20 * 65536;
        return entry;
    };
    const auto fitted = [&](std::int32_t offsetV, double trueSize) {
        BodyShadowEntry entry = entryAt(offsetV);
        FitShadowToDrawnMoon(entry, ShadowFitScene {60, 30, {100, 100}, trueSize});
        return entry;
    };
    // A true size of half a pixel, and sizes 1.5 either side of the 60 drawn, must leave the entry
    // as it was.
    for (double unchanged : {0.5, 58.5, 61.5}) {
        const BodyShadowEntry entry = fitted(10, unchanged);
        EXPECT_EQ(entry.fineCentre, entryAt(10).fineCentre) << unchanged;
        EXPECT_EQ(entry.umbraRadius, 10 * 65536) << unchanged;
    }
    // Drawn at twice its true size: radii and near offsets double.
    const BodyShadowEntry near = fitted(10, 30.0);
    EXPECT_EQ(near.umbraRadius, 20 * 65536);
    EXPECT_EQ(near.penumbraRadius, 40 * 65536);
    EXPECT_EQ(near.centre, (LongPoint {120, 100}));
    // Farther out the offset goes to the penumbra's reach past the limb.
    EXPECT_EQ(fitted(100, 30.0).centre, (LongPoint {210, 100}));
    // A shadow beyond that reach stays where it is.
    EXPECT_EQ(fitted(200, 30.0).centre, (LongPoint {300, 100}));
}

TEST(BodyShadowTest, TheLabelIsTheCastersNameAndShadow)
{
    const ProgramResources resources;
    EXPECT_EQ(ShadowLabelText("Moon").Text(), "Moon shadow");
    EXPECT_EQ(ShadowLabelText("Ganymede").Text(), "Ganymede shadow");
}

} // namespace
