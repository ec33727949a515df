#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "framework/core/pascal_string.h"
#include "platform/key_map.h"
#include "platform/key_names.h"
#include "skyview/flight_hud.h"
#include "tests/support/program_resources.h"

namespace {

platform::KeyMap FlightHudKeys(std::initializer_list<platform::KeyName> held)
{
    platform::KeyMap keys;
    for (platform::KeyName key : held) {
        keys.SetDown(*platform::ToolboxKeyCode(key), true);
    }
    return keys;
}

std::string FlightHudText(const LPascalString& text)
{
    return std::string(reinterpret_cast<const char*>(text.TextPtr()), static_cast<std::size_t>(text.Length()));
}

std::uint16_t HoldFor(std::uint16_t red, const platform::KeyMap& keys, int passes)
{
    for (int pass = 0; pass < passes; ++pass) {
        red = StepHudRed(red, keys);
    }
    return red;
}

TEST(FlightHud, RedStepsWithCommaAndPeriodWithinItsBounds)
{
    const platform::KeyMap comma = FlightHudKeys({platform::KeyName::kComma});
    const platform::KeyMap period = FlightHudKeys({platform::KeyName::kPeriod});
    struct Case {
        std::uint16_t red;
        const platform::KeyMap& keys;
        int passes;
        std::uint16_t expected;
    };
    const platform::KeyMap none;
    const platform::KeyMap both = FlightHudKeys({platform::KeyName::kComma, platform::KeyName::kPeriod});
    const Case cases[] = {
        {kHudStartRed, comma, 1, kHudStartRed - 273},
        {kHudStartRed, period, 1, kHudStartRed + 273},
        {kHudStartRed, none, 5, kHudStartRed},
        {kHudStartRed, both, 5, kHudStartRed},
        // Held for many passes: stops at the bounds.
        {kHudStartRed, period, 1000, 65535},
        {kHudStartRed, comma, 1000, 4369},
        // Just inside and just at the snapping thresholds.
        {4642, comma, 1, 4369},
        {4641, comma, 1, 4369},
        {4643, comma, 1, 4370},
        {65261, period, 1, 65534},
        {65262, period, 1, 65535},
        {4369, period, 1, 4642},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldFor(c.red, c.keys, c.passes), c.expected) << c.red << " x" << c.passes;
    }
    // Letters and arrows leave the red alone.
    EXPECT_EQ(StepHudRed(kHudStartRed, FlightHudKeys({platform::KeyName::kA, platform::KeyName::kLeft})),
              kHudStartRed);
}

TEST(FlightHud, SpeedTextIsBrighterButCapped)
{
    EXPECT_EQ(HudSpeedRed(kHudStartRed), kHudStartRed + 4369);
    EXPECT_EQ(HudSpeedRed(61165), 65534);
    EXPECT_EQ(HudSpeedRed(61166), 65535);
    EXPECT_EQ(HudSpeedRed(65535), 65535);
}

TEST(FlightHud, FasterThanLightOnlyAboveTheSpeedOfLight)
{
    EXPECT_TRUE(IsFasterThanLight(std::nextafter(7.214359735740139, 8.0)));
    EXPECT_TRUE(IsFasterThanLight(7.2144));
    EXPECT_FALSE(IsFasterThanLight(7.214359735740139));
    EXPECT_FALSE(IsFasterThanLight(7.2143));
    EXPECT_FALSE(IsFasterThanLight(0.0));
}

TEST(FlightHud, TextsCarryTheirUnitsAndDecimals)
{
    const ProgramResources resources;
    LPascalString255 text;
    FormatHudSpeed(1.0, text);
    EXPECT_EQ(FlightHudText(text), "41554.96");
    FormatHudSpeed(0.0, text);
    EXPECT_EQ(FlightHudText(text), "0.00");
    FormatHudAngle("Phi ", kPi / 2.0, text);
    EXPECT_EQ(FlightHudText(text), "Phi 90.000\xB0");
    FormatHudAngle("Theta ", -0.5 * kRadiansPerDegree, text);
    EXPECT_EQ(FlightHudText(text), "Theta -0.500\xB0");
    FormatHudDistance(1.0, text);
    EXPECT_EQ(FlightHudText(text), "1.000000 au");
}

TEST(FlightHud, PitchLadderRungsEveryTenDegreesNeverBeyondNinety)
{
    struct Case {
        double pitch;
        std::vector<HudMark> marks;
    };
    const Case cases[] = {
        {0.0, {{10, -40}, {0, 0}, {-10, 40}}},
        {2.5, {{10, -30}, {0, 10}, {-10, 50}}},
        {85.0, {{90, -20}, {80, 20}, {70, 60}}},
        {-85.0, {{-70, -60}, {-80, -20}, {-90, 20}}},
        {90.0, {{90, 0}, {80, 40}}},
        {-90.0, {{-80, -40}, {-90, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PitchLadderMarks(c.pitch), c.marks) << c.pitch;
    }
    for (double pitch = -90.0; pitch <= 90.0; pitch += 0.7) {
        for (const HudMark& mark : PitchLadderMarks(pitch)) {
            EXPECT_LE(std::abs(mark.value), 90) << pitch;
            EXPECT_GE(mark.offset, -68) << pitch;
            EXPECT_LE(mark.offset, 68) << pitch;
        }
    }
}

TEST(FlightHud, HeadingTapeLabelsEveryTwentyDegreesBroughtIntoOneTurn)
{
    struct Case {
        double heading;
        std::vector<HudMark> marks;
    };
    const Case cases[] = {
        {90.0, {{80, -67}, {100, -7}, {120, 53}}},
        // Below 22 2/3 degrees the tape starts at -20, which reads 340.
        {0.0, {{340, -97}, {0, -37}, {20, 23}, {40, 83}}},
        {10.0, {{0, -67}, {20, -7}, {40, 53}}},
        {350.0, {{340, -67}, {0, -7}, {20, 53}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadingTapeMarks(c.heading), c.marks) << c.heading;
    }
}

TEST(FlightHud, HeadingAndPitchAreTheNoseInEclipticDegrees)
{
    struct Case {
        Vector3 nose;
        double heading;
        double pitch;
    };
    const double half = std::sqrt(0.5);
    const Case cases[] = {
        {{0.0, 1.0, 0.0}, 90.0, 0.0},
        {{0.0, -1.0, 0.0}, 270.0, 0.0},
        {{1.0, 0.0, 0.0}, 0.0, 0.0},
        {{half, 0.0, half}, 0.0, 45.0},
        {{0.0, half, -half}, 90.0, -45.0},
    };
    for (const Case& c : cases) {
        const HudHeading heading = HudHeadingOfNose(c.nose);
        EXPECT_NEAR(heading.heading, c.heading, 1e-9);
        EXPECT_NEAR(heading.pitch, c.pitch, 1e-9);
    }
}

} // namespace
