/*
 * Checks the rules that choose how a body is drawn, whether a moon keeps its label, and whether
 * the Sun gets a halo and how large. The tests pass plain numbers to free functions, so they need
 * no view, canvas or display. Several cases sit in pairs just either side of a limit, so that a
 * small shift of the limit fails one of them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "solarsystem/body_dispatch_rules.h"
#include "solarsystem/sun_halo.h"

namespace {

constexpr double kDispatchMarsRadius = 2.2660750e-05;   // au
constexpr double kDispatchEarthRadius = 4.263520978299177e-05;
constexpr double kDispatchFourKilometres = 2.6738348496e-08;
constexpr double kAuPerMetreHere = 6.684587124055793e-12;

TEST(BodyDrawWayTest, DistanceFromTheSurfaceChoosesTheWay)
{
    struct Case {
        const char* what;
        // Radius and distance from the centre in au, then whether the observer stands on the body
        // and at what height in metres. The standing rows set the distance equal to the radius, so
        // only the height tells the Earth rows apart: 300 m is about 0.00005 radii, 1,000 km about
        // 0.16.
        BodyDistanceScene scene;
        BodyDrawWay expected;
    };
    const Case cases[] = {
        {"0.00329 radii above: near", {kDispatchMarsRadius, kDispatchMarsRadius + 0.00329 * kDispatchMarsRadius, false, 0.0}, BodyDrawWay::kFullDisc},
        {"0.0034 radii above: far", {kDispatchMarsRadius, kDispatchMarsRadius + 0.0034 * kDispatchMarsRadius, false, 0.0}, BodyDrawWay::kFar},
        {"far away", {kDispatchMarsRadius, 0.5, false, 0.0}, BodyDrawWay::kFar},
        {"3.4e-05 radii below: inside", {kDispatchMarsRadius, kDispatchMarsRadius * (1.0 - 3.4e-05), false, 0.0}, BodyDrawWay::kInside},
        {"3.2e-05 radii below: still a disc", {kDispatchMarsRadius, kDispatchMarsRadius * (1.0 - 3.2e-05), false, 0.0},
         BodyDrawWay::kFullDisc},
        {"a near body of 4 km", {kDispatchFourKilometres, kDispatchFourKilometres * 1.001, false, 0.0}, BodyDrawWay::kNothing},
        {"within 10 m of a small body", {kDispatchFourKilometres, kDispatchFourKilometres + 9.0 * kAuPerMetreHere, false, 0.0},
         BodyDrawWay::kNothing},
        {"standing on the Earth", {kDispatchEarthRadius, kDispatchEarthRadius, true, 300.0}, BodyDrawWay::kHorizon},
        {"standing 1,000 km up", {kDispatchEarthRadius, kDispatchEarthRadius, true, 1.0e6}, BodyDrawWay::kFar},
        {"standing 1,000 km down", {kDispatchEarthRadius, kDispatchEarthRadius, true, -1.0e6}, BodyDrawWay::kInside},
        {"standing on a 4 km rock", {kDispatchFourKilometres, kDispatchFourKilometres, true, 0.0}, BodyDrawWay::kNothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseBodyDrawWay(c.scene), c.expected) << c.what;
    }
    EXPECT_TRUE(StandsOnBody(kDispatchEarthRadius, 300.0));
    EXPECT_FALSE(StandsOnBody(kDispatchEarthRadius, -1.0e6));
    EXPECT_FALSE(StandsOnBody(kDispatchFourKilometres, 0.0));
}

TEST(MoonLabelTest, AMoonTooNearItsPlanetOnTheScreenLosesItsLabel)
{
    // An orbit of 0.003 au seen from 0.01 au spans 0.3 radian: 12 pixels at
    // 40 pixels per radian, fewer than 35; 35 pixels at 117.
    EXPECT_TRUE(MoonLabelCrowded(0.003, 0.01, 40.0));
    // 0.3 radian is 34.8 pixels at this scale and 35.1 at the next.
    EXPECT_TRUE(MoonLabelCrowded(0.003, 0.01, 116.0));
    EXPECT_FALSE(MoonLabelCrowded(0.003, 0.01, 117.0));
    // The planet no farther than 2.5 orbits: always labelled.
    EXPECT_FALSE(MoonLabelCrowded(0.003, 0.0075, 1.0));
}

TEST(SunHaloTest, PreferenceDiscSizeAndDaylightDecide)
{
    struct Case {
        std::uint8_t preference;
        std::int32_t discRadius;
        bool daylight;
        bool expected;
    };
    const Case cases[] = {
        {kSunHaloNever, 10, true, false},
        {kSunHaloAlways, 90, false, true},
        {kSunHaloAlways, 91, false, false},
        {kSunHaloInDaylight, 10, false, false},
        {kSunHaloInDaylight, 90, true, true},
        {kSunHaloInDaylight, 91, true, false},
        {0, 10, true, false},
    };
    for (const Case& c : cases) {
        // The cast makes a failure print the preference as a number; a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(SunHaloWanted(c.preference, c.discRadius, c.daylight), c.expected)
            << int(c.preference) << " " << c.discRadius << " " << c.daylight;
    }
    // 500 x 0.0093 is 4.65, and 25 times that is 116.25, giving 116. The same factor would give 23
    // and 1162 in the next two calls, which expect 50 and 280 instead. The last product overflows
    // a double, and the lower bound is expected.
    EXPECT_EQ(SunHaloRadius(500.0, 0.0093), 116);
    EXPECT_EQ(SunHaloRadius(100.0, 0.0093), 50);
    EXPECT_EQ(SunHaloRadius(5000.0, 0.0093), 280);
    EXPECT_EQ(SunHaloRadius(1e308, 1e308), 50);
}

} // namespace
