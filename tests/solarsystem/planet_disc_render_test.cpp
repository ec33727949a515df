#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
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

namespace {

// The greatest total lunar eclipse of 2022-11-08, 10:59 UT, from Honolulu.
constexpr double kEclipseJulianDay = 2459891.5 + (10.0 + 59.0 / 60.0) / 24.0;
constexpr std::int16_t kEclipseViewSide = 1100;
constexpr double kEclipseDiscPixels = 200.0;
constexpr std::uint32_t kTargetGreen = 0x004400;

class LunarEclipseRenderTest : public SkySceneTest {
protected:
    // The Moon at the eclipse, its disc 200 pixels across in the middle of
    // the view, the shadows cast and, when asked, the Earth/Moon targets.
    std::optional<TBodyDrawItem> DrawEclipse(bool targets, image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        scene.latitude = 21.31;
        scene.longitude = -157.86;
        scene.width = kEclipseViewSide;
        scene.height = kEclipseViewSide;
        scene.hoursUt = HoursToJulianDay(kEclipseJulianDay);
        scene.names = false;
        scene.symbols = false;
        scene.castShadows = true;
        TSolarBody* moon = state_.FindBody(kMoonId);
        EXPECT_NE(moon, nullptr);
        if (moon == nullptr) {
            return std::nullopt;
        }
        for (int pass = 0; pass < 3; ++pass) {
            image_test::SmallImage scratch(kEclipseViewSide, kEclipseViewSide);
            if (pass > 0) {
                scene.scale = kEclipseDiscPixels / moon->GetAngularDiameter();
            }
            std::unique_ptr<SceneSkyView> view = ShowScene(scene);
            state_.horizonShown = false;
            PlanetOptions().renderedSurface = true;
            PlanetOptions().earthMoonTargets = targets;
            state_.options.earthMoonTargets = targets;
            if (pass > 0) {
                view->LookAt(moon->GetDirection());
            }
            DrawScene(*view, pass == 2 ? canvas : scratch);
        }
        return ItemOf(kMoonId);
    }
};

TEST_F(LunarEclipseRenderTest, TheMoonInTheUmbraTurnsRed)
{
    image_test::SmallImage canvas(kEclipseViewSide, kEclipseViewSide);
    const std::optional<TBodyDrawItem> moon = DrawEclipse(false, canvas);
    ASSERT_TRUE(moon.has_value());
    WriteTestOutputPng(canvas.image, "solarsystem/lunar-eclipse.png", 550);
    std::int32_t disc = 0;
    std::int32_t red = 0;
    for (std::int32_t v = moon->screenY - 95; v <= moon->screenY + 95; ++v) {
        for (std::int32_t h = moon->screenX - 95; h <= moon->screenX + 95; ++h) {
            const double dh = h - moon->screenX;
            const double dv = v - moon->screenY;
            if (dh * dh + dv * dv > 95.0 * 95.0) {
                continue;
            }
            const std::uint32_t pixel = canvas.Pixel(h, v);
            const std::uint32_t r = (pixel >> 16) & 0xFF;
            const std::uint32_t g = (pixel >> 8) & 0xFF;
            const std::uint32_t b = pixel & 0xFF;
            ++disc;
            red += r > g && r > b ? 1 : 0;
        }
    }
    EXPECT_EQ(red, disc) << "every pixel of the disc is red-dominant";
}

TEST_F(LunarEclipseRenderTest, TheTargetCircleIsTheGeometricUmbra)
{
    image_test::SmallImage canvas(kEclipseViewSide, kEclipseViewSide);
    const std::optional<TBodyDrawItem> moonItem = DrawEclipse(true, canvas);
    ASSERT_TRUE(moonItem.has_value());
    WriteTestOutputPng(canvas.image, "solarsystem/lunar-eclipse-targets.png", 550);

    std::vector<std::pair<double, double>> green;
    double sumH = 0.0;
    double sumV = 0.0;
    for (std::int32_t v = 0; v < kEclipseViewSide; ++v) {
        for (std::int32_t h = 0; h < kEclipseViewSide; ++h) {
            if ((canvas.Pixel(h, v) & 0xFFFFFF) == kTargetGreen) {
                green.emplace_back(h, v);
                sumH += h;
                sumV += v;
            }
        }
    }
    ASSERT_GT(green.size(), 500U);
    const double centreH = sumH / green.size();
    const double centreV = sumV / green.size();
    std::vector<double> radii;
    for (const auto& [h, v] : green) {
        radii.push_back(std::hypot(h - centreH, v - centreV));
    }
    std::sort(radii.begin(), radii.end());
    // The inner circle is the umbra: the radii below the widest gap.
    std::size_t split = 1;
    for (std::size_t i = 1; i < radii.size(); ++i) {
        if (radii[i] - radii[i - 1] > radii[split] - radii[split - 1]) {
            split = i;
        }
    }
    double umbra = 0.0;
    for (std::size_t i = 0; i < split; ++i) {
        umbra += radii[i];
    }
    umbra /= static_cast<double>(split);

    TSolarBody& moon = *moonItem->body;
    TSolarBody* earth = state_.FindBody(kEarthId);
    TSolarBody* sun = state_.FindBody(kSunId);
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(sun, nullptr);
    Vector3 earthFromSun;
    earth->GetHeliocentricVector(earthFromSun);
    const double moonDistance = std::hypot(moon.GetRelativePosition().x, moon.GetRelativePosition().y,
                                           moon.GetRelativePosition().z);
    const double sunDistance = std::hypot(earthFromSun.x, earthFromSun.y, earthFromSun.z);
    const double earthRadius = earth->GetRecord()->GetRadius();
    const double geometric = std::asin(earthRadius / moonDistance) + std::asin(earthRadius / sunDistance) -
                             std::asin(sun->GetRecord()->GetRadius() / sunDistance);
    const double scale = kEclipseDiscPixels / moon.GetAngularDiameter();
    EXPECT_NEAR(umbra, scale * geometric, 0.03 * scale * geometric);
}

} // namespace
