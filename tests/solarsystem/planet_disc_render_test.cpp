#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "solarsystem/planet_options.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// Full discs drawn through the planets layer: the Moon's phases and the
// Earth's shadow on it, written under test-output/solarsystem/.

namespace {

constexpr std::int16_t kPhaseViewSide = 460;
constexpr double kPhaseDiscPixels = 400.0;

// The hours from the scene's midnight to a Julian day.
double HoursToJulianDay(double julianDay)
{
    return (julianDay - kSceneMidnightJulianDay) * 24.0;
}

struct MoonPhaseDate {
    const char* name;
    double julianDay;   // UT
};

// A young crescent, the first quarter and a waxing gibbous Moon of March 2024.
constexpr MoonPhaseDate kMoonPhaseDates[] = {
    {"2024-03-13 00:00", 2460382.5},
    {"2024-03-17 04:11", 2460386.5 + (4.0 + 11.0 / 60.0) / 24.0},
    {"2024-03-21 00:00", 2460390.5},
};

class PlanetDiscRenderTest : public SkySceneTest {
protected:
    // A view centred on the Moon at the date, its disc 400 pixels across,
    // drawn in the phase style; answers the Moon's draw item.
    std::optional<TBodyDrawItem> DrawMoonAt(const MoonPhaseDate& date, std::int16_t phaseStyle,
                                            image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        scene.width = kPhaseViewSide;
        scene.height = kPhaseViewSide;
        scene.hoursUt = HoursToJulianDay(date.julianDay);
        scene.names = false;
        scene.symbols = false;
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        state_.horizonShown = false;
        TSolarBody* moon = state_.FindBody(kMoonId);
        EXPECT_NE(moon, nullptr);
        if (moon == nullptr) {
            return std::nullopt;
        }
        // The Moon's direction and size are refined once it is in view.
        for (int pass = 0; pass < 3; ++pass) {
            image_test::SmallImage scratch(kPhaseViewSide, kPhaseViewSide);
            image_test::SmallImage& target = pass == 2 ? canvas : scratch;
            if (pass > 0) {
                scene.scale = kPhaseDiscPixels / moon->GetAngularDiameter();
            }
            view = ShowScene(scene);
            state_.horizonShown = false;
            PlanetOptions().phaseStyle = phaseStyle;
            if (pass > 0) {
                view->LookAt(moon->GetDirection());
            }
            DrawScene(*view, target);
        }
        return ItemOf(kMoonId);
    }
};

// The share of the disc not in the dark side's colour is the illuminated
// fraction.
TEST_F(PlanetDiscRenderTest, TheMoonsLitShareIsItsIlluminatedFraction)
{
    image_test::SmallImage strip(3 * kPhaseViewSide, 2 * kPhaseViewSide);
    ASSERT_TRUE(strip.ok);
    strip.Begin();
    std::int32_t left = 0;
    for (const MoonPhaseDate& date : kMoonPhaseDates) {
        SCOPED_TRACE(date.name);
        for (std::int16_t style : {kPhaseSharpGood, kPhaseGradualBest}) {
            image_test::SmallImage canvas(kPhaseViewSide, kPhaseViewSide);
            const std::optional<TBodyDrawItem> item = DrawMoonAt(date, style, canvas);
            ASSERT_TRUE(item.has_value());
            ASSERT_TRUE(item->onScreen);
            TSolarBody& moon = *item->body;
            std::int32_t disc = 0;
            std::int32_t lit = 0;
            for (std::int32_t v = 0; v < kPhaseViewSide; ++v) {
                for (std::int32_t h = 0; h < kPhaseViewSide; ++h) {
                    const double dh = h + 0.5 - item->screenX;
                    const double dv = v + 0.5 - item->screenY;
                    if (dh * dh + dv * dv < 199.0 * 199.0) {
                        ++disc;
                        lit += PixelBrightness(canvas.Pixel(h, v)) > 3 * 0x40 ? 1 : 0;
                    }
                }
            }
            if (style == kPhaseSharpGood) {
                EXPECT_NEAR(static_cast<double>(lit) / disc, moon.GetIlluminatedPercent() / 100.0, 0.02);
            }
            const std::int32_t top = style == kPhaseSharpGood ? 0 : kPhaseViewSide;
            for (std::int32_t v = 0; v < kPhaseViewSide; ++v) {
                for (std::int32_t h = 0; h < kPhaseViewSide; ++h) {
                    strip.image.PutPixel(left + h, top + v, canvas.Pixel(h, v));
                }
            }
        }
        left += kPhaseViewSide;
    }
    WriteTestOutputPng(strip.image, "solarsystem/moon-phases.png");
}

} // namespace
