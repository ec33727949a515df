/*
 * Checks the magnitude and colour given to a body shown as a star, each scene changing a few
 * fields of one Jupiter-like planet.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "solarsystem/body_star.h"

namespace {

// Jupiter-like: -250 seen at 5 au on an orbit of 5.45 au, faint limit 650.
BodyStarScene Planet()
{
    BodyStarScene scene;
    scene.magnitude = -250;
    scene.faintLimit = 650;
    scene.distance = 5.0;
    scene.aphelion = 5.45;
    return scene;
}

TEST(BodyStarTest, DimmingTowardTheFaintLimit)
{
    struct Case {
        const char* what;
        BodyStarScene scene;
        std::optional<std::int32_t> expected;
    };
    // Magnitudes are in hundredths, so -250 is -2.5. This scene changes distance alone, and the
    // result drops from -250 to 100.
    BodyStarScene farAway = Planet();
    farAway.distance = 300.0;
    BodyStarScene moon = Planet();
    moon.parentIsSun = false;
    BodyStarScene chart = Planet();
    chart.chart = true;
    BodyStarScene daylight = Planet();
    daylight.skyLimit = 200;
    BodyStarScene hidden = Planet();
    // At 300 the body is fainter than the sky limit of 200, so there is no magnitude at all rather
    // than a dimmed one.
    hidden.magnitude = 300;
    hidden.skyLimit = 200;
    BodyStarScene sun = Planet();
    // Combines the distance and the parent flag that dim the other bodies, to show that isSun
    // overrides both.
    sun.isSun = true;
    sun.parentIsSun = false;
    sun.distance = 300.0;
    sun.magnitude = -2674;
    const Case cases[] = {
        {"a planet as bright as it is", Planet(), -250},
        {"far beyond its orbit", farAway, 100},
        {"a moon", moon, 50},
        {"on a chart", chart, -50},
        {"in a bright sky", daylight, 50},
        {"fainter than the sky allows", hidden, std::nullopt},
        {"the Sun keeps its brightness", sun, -2674},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BodyStarMagnitude(c.scene), c.expected) << c.what;
    }
}

TEST(BodyStarTest, ColoursBrightenAndSaturate)
{
    // Each channel gains 46000 and stops at 0xFFFF: 0x5000 is 20480, and 66480 would overflow 16
    // bits.
    EXPECT_EQ(BodyStarColour({0, 0x1000, 0x5000}), (TRGBColour {46000, 0x1000 + 46000, 0xFFFF}));
    EXPECT_EQ(BodyStarColour(kWhiteColour), kWhiteColour);
}

} // namespace
