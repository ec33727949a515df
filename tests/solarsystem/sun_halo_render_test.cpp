/*
 * Draws the Sun's halo over an evenly coloured night sky and checks, case by case, that the answer
 * of DrawSunHalo agrees with what happened to the pixels. A halo needs a preference that suits the
 * sky, a disc radius of at most 90, no chart and no quick redraw.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/offscreen_image.h"
#include "solarsystem/glow_renderer.h"
#include "solarsystem/sun_halo.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"

namespace {

using image_test::SmallImage;

// Not quite black and the same everywhere, so a pixel that differs from it was touched by the
// halo.
constexpr std::uint32_t kNightSky = 0x00000010;

TEST(SunHaloDrawingTest, PreferenceSkyAndViewDecideWhetherTheHaloIsAdded)
{
    ProgramResources resources;
    TGlowRenderer glow;
    struct Case {
        const char* what;
        std::uint8_t preference;
        std::int32_t discRadius;
        bool daylight;
        bool chart;
        bool lessDetail;
        bool drawn;
    };
    // The rows with 90 and 91 hold the disc limit from both sides, with the other conditions
    // equal.
    const Case cases[] = {
        {"never", kSunHaloNever, 10, true, false, false, false},
        {"always, disc of 90", kSunHaloAlways, 90, false, false, false, true},
        {"always, disc of 91", kSunHaloAlways, 91, false, false, false, false},
        {"in daylight, dark sky", kSunHaloInDaylight, 10, false, false, false, false},
        {"in daylight, daylit sky", kSunHaloInDaylight, 10, true, false, false, true},
        {"on a chart", kSunHaloAlways, 10, true, true, false, false},
        {"quick redraw", kSunHaloAlways, 10, true, false, true, false},
    };
    for (const Case& c : cases) {
        // A new canvas per case keeps one halo from showing up in the next case's pixels.
        SmallImage sky {200, 200};
        ASSERT_TRUE(sky.ok);
        sky.Begin();
        for (std::int32_t v = 0; v < 200; ++v) {
            for (std::int32_t h = 0; h < 200; ++h) {
                sky.image.PutPixel(h, v, kNightSky);
            }
        }
        SunHaloScene scene;
        scene.centreV = 100;
        scene.centreH = 100;
        scene.discRadius = c.discRadius;
        scene.scale = 500.0;
        // 500.0 x 0.0093 is 4.65 pixels, and 25 times that is 116. The discRadius is set
        // separately and does not change this reach.
        scene.angularDiameter = 0.0093;   // a halo of radius 116
        scene.preference = c.preference;
        scene.daylight = c.daylight;
        scene.chart = c.chart;
        scene.lessDetail = c.lessDetail;
        EXPECT_EQ(DrawSunHalo(glow, sky.image, scene), c.drawn) << c.what;
        // The halo reaches 116 pixels: 60 pixels out it brightens the sky.
        EXPECT_EQ(sky.Pixel(160, 100) != kNightSky, c.drawn) << c.what;
        // The centre is checked too; with a disc of 90 both sampled pixels lie inside the disc and
        // must still brighten.
        EXPECT_EQ(sky.Pixel(100, 100) != kNightSky, c.drawn) << c.what;
    }
}

} // namespace
