/*
 * Draws the Moon, the Earth and Jupiter as large discs in offscreen images and judges phase,
 * shadows, surface maps, grid and outlines by counting, averaging or correlating pixels. Most
 * scenes are drawn in two or three passes: the early ones go to a scratch image and bring the
 * body's direction, size and place up to date, and the last goes to the canvas that is measured.
 * Each pass makes a new view, then sets the options, then aims and draws. The draw item from
 * ItemOf gives the disc's centre on the screen, from which the pixel loops measure. PlanetOptions,
 * state_ and the drawing globals are shared, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/space_location.h"
#include "graphics/body_texture.h"
#include "graphics/global_sky_grid.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "framework/drawing/draw_context.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/disc_outline.h"
#include "solarsystem/feature_outlines.h"
#include "solarsystem/planet_disc.h"
#include "solarsystem/planet_options.h"
#include "tests/astro/reference_table.h"
#include "tests/solarsystem/disc_map_drawing.h"
#include "tests/solarsystem/hand_made_map.h"
#include "tests/solarsystem/sky_scene.h"
#include "tools/datawriter/catalogue_file_writer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_output.h"

// Full discs drawn through the planets layer: the Moon's phases and the
// Earth's shadow on it, written under test-output/solarsystem/.

namespace {

// A disc of 400 pixels in a view of 460 leaves a margin of 30 pixels on each side.
constexpr std::int16_t kPhaseViewSide = 460;
constexpr double kPhaseDiscPixels = 400.0;

// The hours from the scene's midnight to a Julian day.
double HoursToJulianDay(double julianDay)
{
    // The answer may be far beyond 24 or below 0, as the scene takes hours and not a date: ten
    // days after the scene's midnight gives 240.
    return (julianDay - kSceneMidnightJulianDay) * 24.0;
}

// One date of the Moon tests; the name appears in the trace of a failed check.
struct MoonPhaseDate {
    const char* name;
    // Julian days begin at noon, so a midnight ends in .5. For 04:11 the fraction is 4.1833 / 24 =
    // 0.1743, which makes 2460386.6743.
    double julianDay;   // UT
};

// A young crescent, the first quarter and a waxing gibbous Moon of March 2024.
constexpr MoonPhaseDate kMoonPhaseDates[] = {
    {"2024-03-13 00:00", 2460382.5},
    {"2024-03-17 04:11", 2460386.5 + (4.0 + 11.0 / 60.0) / 24.0},
    {"2024-03-21 00:00", 2460390.5},
};

// Shared by the plain, the textured and the full Moon tests. DrawMoonAt fills the caller's canvas
// and sunPoint_ together, so sunPoint_ has to be read before the next call replaces it.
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
        // Labels and symbols are left out, as they would add bright pixels to the counts.
        scene.names = false;
        scene.symbols = false;
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        state_.horizonShown = false;
        TSolarBody* moon = state_.FindBody(kMoonId);
        EXPECT_NE(moon, nullptr);
        // The ASSERT macros cannot be used in a function that returns a value, so the check is an
        // EXPECT followed by an explicit return.
        if (moon == nullptr) {
            return std::nullopt;
        }
        // The Moon's direction and size are refined once it is in view.
        for (int pass = 0; pass < 3; ++pass) {
            // Pass 0 uses the scene's own scale and direction, pass 1 aims and scales by what pass
            // 0 found, and pass 2 repeats this with the refined values and is the one kept in
            // canvas.
            image_test::SmallImage scratch(kPhaseViewSide, kPhaseViewSide);
            image_test::SmallImage& target = pass == 2 ? canvas : scratch;
            if (pass > 0) {
                // The scale is in pixels per radian. A Moon 0.009 radian across needs 400 / 0.009,
                // about 44,400.
                scene.scale = kPhaseDiscPixels / moon->GetAngularDiameter();
            }
            view = ShowScene(scene);
            // Set again after each ShowScene, so the horizon stays out of the drawing whatever the
            // new scene brings with it.
            state_.horizonShown = false;
            PlanetOptions().phaseStyle = phaseStyle;
            if (pass > 0) {
                view->LookAt(moon->GetDirection());
            }
            DrawScene(*view, target);
        }
        TSolarBody* sun = state_.FindBody(kSunId);
        EXPECT_NE(sun, nullptr);
        if (sun != nullptr) {
            // A point a hundredth of a radian from the Moon toward the Sun.
            const Vector3 m = FixedToVector(moon->GetDirection());
            const Vector3 s = FixedToVector(sun->GetDirection());
            // Both vectors have unit length, so this is the cosine of the angle between Moon and
            // Sun. Taking along * m away leaves the part of s at a right angle to m: for m = (1,
            // 0, 0) and s = (0.6, 0.8, 0) it is 0.6, and toSun becomes (0, 0.8, 0), then (0, 1,
            // 0).
            const double along = m.x * s.x + m.y * s.y + m.z * s.z;
            Vector3 toSun {s.x - along * m.x, s.y - along * m.y, s.z - along * m.z};
            NormalizeVector(toSun);
            // At about 44,000 pixels per radian the step is some 440 pixels long, so the point can
            // fall outside the image. That does no harm, because the caller uses its bearing from
            // the disc's centre and not the pixel.
            Vector3 step {m.x + 0.01 * toSun.x, m.y + 0.01 * toSun.y, m.z + 0.01 * toSun.z};
            NormalizeVector(step);
            EXPECT_TRUE(view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(step), sunPoint_));
        }
        return ItemOf(kMoonId);
    }

    // A point toward the Sun from the Moon on the screen of the last view
    // drawn.
    LongPoint sunPoint_;
};

// The share of the disc not in the dark side's colour is the illuminated
// fraction.
TEST_F(PlanetDiscRenderTest, TheMoonsLitShareIsItsIlluminatedFraction)
{
    // One column for each date and one row for each style, 1380 by 920 pixels.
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
            double litH = 0.0;
            double litV = 0.0;
            for (std::int32_t v = 0; v < kPhaseViewSide; ++v) {
                for (std::int32_t h = 0; h < kPhaseViewSide; ++h) {
                    // Half a pixel is added to measure from the middle of the pixel and not from
                    // its corner.
                    const double dh = h + 0.5 - item->screenX;
                    const double dv = v + 0.5 - item->screenY;
                    // The radius is one pixel less than the disc's 200, which keeps the rim out of
                    // both counts. Some 124,400 pixels remain.
                    if (dh * dh + dv * dv < 199.0 * 199.0) {
                        ++disc;
                        // The limit is 192: the dark side's colour has to stay at or below it for
                        // the share to mean anything.
                        if (PixelBrightness(canvas.Pixel(h, v)) > 3 * 0x40) {
                            ++lit;
                            litH += dh;
                            litV += dv;
                        }
                    }
                }
            }
            // The share is checked for the sharp style alone. The gradual style has no hard edge
            // between light and dark, so its drawing goes to the strip without a check.
            if (style == kPhaseSharpGood) {
                // At the first quarter the illuminated percentage is near 50, so the lit share may
                // lie between about 0.48 and 0.52.
                EXPECT_NEAR(static_cast<double>(lit) / disc, moon.GetIlluminatedPercent() / 100.0, 0.02);
                // The lit part lies toward the Sun.
                const double litBearing = std::atan2(litV, litH);
                const double sunBearing = std::atan2(static_cast<double>(sunPoint_.v) - item->screenY,
                                                     static_cast<double>(sunPoint_.h) - item->screenX);
                // The remainder brings the difference into the range from -pi to pi. Bearings of
                // 3.1 and -3.1 differ by 6.2, which becomes -0.083 and passes; without it the
                // check would fail near the left side of the disc.
                EXPECT_LT(std::abs(std::remainder(litBearing - sunBearing, 2.0 * std::numbers::pi)), 0.2)
                    << "lit toward " << litBearing << ", the Sun toward " << sunBearing;
            }
            const std::int32_t top = style == kPhaseSharpGood ? 0 : kPhaseViewSide;
            for (std::int32_t v = 0; v < kPhaseViewSide; ++v) {
                for (std::int32_t h = 0; h < kPhaseViewSide; ++h) {
                    strip.image.PutPixel(left + h, top + v, canvas.Pixel(h, v));
                }
            }
        }
        // The column moves on after both styles of a date, so they stand one above the other.
        left += kPhaseViewSide;
    }
    WriteTestOutputPng(strip.image, "solarsystem/moon-phases.png");
}

} // namespace

namespace {

// The greatest total lunar eclipse of 2022-11-08, 10:59 UT, from Honolulu.
constexpr double kEclipseJulianDay = 2459891.5 + (10.0 + 59.0 / 60.0) / 24.0;
// Much wider than the Moon's 200 pixels, because the target circles must fit too: at this scale
// the umbra has a radius of about 260 pixels.
constexpr std::int16_t kEclipseViewSide = 1100;
constexpr double kEclipseDiscPixels = 200.0;
constexpr std::uint32_t kTargetGreen = 0x004400;

// Both eclipse tests draw the same moment and differ in whether the targets are shown. The passes
// work as in PlanetDiscRenderTest, with the rendered surface switched on.
class LunarEclipseRenderTest : public SkySceneTest {
protected:
    // The Moon at the eclipse, its disc 200 pixels across in the middle of
    // the view, the shadows cast and, when asked, the Earth/Moon targets.
    std::optional<TBodyDrawItem> DrawEclipse(bool targets, image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        // North and east count as positive, so Honolulu has a negative longitude.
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
                // From the second pass on the angular diameter comes from a drawing at the
                // eclipse's own time, which the first pass provides.
                scene.scale = kEclipseDiscPixels / moon->GetAngularDiameter();
            }
            std::unique_ptr<SceneSkyView> view = ShowScene(scene);
            state_.horizonShown = false;
            PlanetOptions().renderedSurface = true;
            // The choice is written to the planet options and to the state's options alike, so
            // that the two agree in each pass. A change to one needs the same change to the other.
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

// Walks the square about the Moon's centre and keeps the pixels within 95 of the disc's 100 pixel
// radius, so neither the limb nor the sky counts. Among these, each pixel that is not black must
// have more red than green and more red than blue.
TEST_F(LunarEclipseRenderTest, TheMoonInTheUmbraTurnsRed)
{
    image_test::SmallImage canvas(kEclipseViewSide, kEclipseViewSide);
    const std::optional<TBodyDrawItem> moon = DrawEclipse(false, canvas);
    ASSERT_TRUE(moon.has_value());
    WriteTestOutputPng(canvas.image, "solarsystem/lunar-eclipse.png", 550);
    std::int32_t disc = 0;
    std::int32_t shown = 0;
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
            // Black pixels are left out of the colour check, as r > g cannot hold for them. The
            // shadow may darken parts of the disc that far.
            if (r + g + b > 0) {
                ++shown;
                red += r > g && r > b ? 1 : 0;
            }
        }
    }
    // The circle holds about 28,350 pixels, so more than about 7,090 must show. This keeps the
    // next check from passing on a disc that is black throughout.
    EXPECT_GT(shown, disc / 4) << "the eclipsed Moon shows";
    EXPECT_EQ(red, shown) << "every pixel of the disc not darkened to black is red-dominant";
}

// Measures the drawn target without knowing its centre: the mean of the pixels in the target's
// colour gives the centre, the sorted distances from it fall into groups, and the mean of the
// inner group is compared with the umbra's radius computed from the bodies' sizes and distances.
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
            // The match is exact, so a pixel whose colour is blended with another does not count.
            if ((canvas.Pixel(h, v) & 0xFFFFFF) == kTargetGreen) {
                green.emplace_back(h, v);
                sumH += h;
                sumV += v;
            }
        }
    }
    // Stops the test before the divisions by the number of pixels, which need at least one.
    ASSERT_GT(green.size(), 500U);
    // The circles share a centre, so the mean position of their pixels falls near it. The Moon's
    // own centre would not do, as the shadow need not be centred on the Moon.
    const double centreH = sumH / green.size();
    const double centreV = sumV / green.size();
    std::vector<double> radii;
    for (const auto& [h, v] : green) {
        radii.push_back(std::hypot(h - centreH, v - centreV));
    }
    std::sort(radii.begin(), radii.end());
    // The inner circle is the umbra: the radii below the widest gap.
    std::size_t split = 1;
    // For the radii 260, 261, 262, 470, 471 the widest gap is 208, found at i = 3, so split
    // becomes 3 and the mean is taken over the first three, giving 261. On equal gaps the first
    // one stays.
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
    // The distances and the radii must be in the same unit, since the asin terms below use their
    // ratios.
    const double moonDistance = std::hypot(moon.GetRelativePosition().x, moon.GetRelativePosition().y,
                                           moon.GetRelativePosition().z);
    const double sunDistance = std::hypot(earthFromSun.x, earthFromSun.y, earthFromSun.z);
    const double earthRadius = earth->GetRecord()->GetRadius();
    // The umbra's angular radius at the Moon's distance is the Moon's parallax plus the Sun's
    // parallax less the Sun's apparent radius, roughly 0.0163 + 0.00004 - 0.0047 = 0.0117 radian.
    // No allowance is made for the Earth's atmosphere.
    const double geometric = std::asin(earthRadius / moonDistance) + std::asin(earthRadius / sunDistance) -
                             std::asin(sun->GetRecord()->GetRadius() / sunDistance);
    // The same formula as in DrawEclipse, which turns the angle into pixels. The tolerance of 3
    // percent comes to about 8 pixels.
    const double scale = kEclipseDiscPixels / moon.GetAngularDiameter();
    EXPECT_NEAR(umbra, scale * geometric, 0.03 * scale * geometric);
}

} // namespace

namespace {

constexpr std::int16_t kNearViewSide = 600;

// One position of the observer and the lit share expected from there.
struct NearMoonCase {
    const char* name;
    // Must be greater than 1, as the scale is taken from asin(1 / radii). At 3 radii the Moon's
    // apparent radius is 0.340 radian and the scale 200 / 0.340, about 588 pixels per radian; at
    // 1.5 radii it is 0.730 radian and about 274.
    double radii;          // the observer's distance from the Moon's centre
    double phaseDegrees;   // the angle Sun - Moon - observer
    // From 0 to 1, or negative when no exact share is given; the test then asks for a crescent
    // between 0.05 and 0.45.
    double litShare;
};

// Places the observer near the Moon by building a space location from the Moon's heliocentric
// position, the direction of the Sun and the phase angle, then draws the scene from there.
class NearMoonRenderTest : public SkySceneTest {
protected:
    // The Moon seen from a space location at the distance and phase angle,
    // centred in the view, phase style 2.
    std::optional<TBodyDrawItem> DrawNearMoon(const NearMoonCase& near, image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        scene.width = kNearViewSide;
        scene.height = kNearViewSide;
        scene.names = false;
        scene.symbols = false;
        // The disc about 400 pixels across.
        scene.scale = 200.0 / std::asin(1.0 / near.radii);
        // This view is needed for its clock, which gives the time of the Moon's position below.
        // The loop replaces it by views from the new location.
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        TSolarBody* moon = state_.FindBody(kMoonId);
        EXPECT_NE(moon, nullptr);
        if (moon == nullptr) {
            return std::nullopt;
        }
        Vector3 centre;
        moon->GetHeliocentricPositionAt(centre, view->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
        const double sunDistance = std::hypot(centre.x, centre.y, centre.z);
        const Vector3 fromSun {centre.x / sunDistance, centre.y / sunDistance, centre.z / sunDistance};
        const double across = std::hypot(fromSun.x, fromSun.y);
        // A unit vector in the x-y plane at a right angle to fromSun, as the products of the
        // components cancel. It needs fromSun to have a part in that plane, or across would be 0.
        const Vector3 side {fromSun.y / across, -fromSun.x / across, 0.0};
        const double angle = near.phaseDegrees * kRadiansPerDegree;
        const double distance = near.radii * moon->GetRecord()->GetRadius();
        // An angle of 0 puts the observer on the Sun's side of the Moon, facing the lit half; 90
        // degrees puts the observer along side; toward 180 degrees the observer moves behind the
        // Moon. The z component has no side term, as side.z is 0.
        const Vector3 toObserver {distance * (-std::cos(angle) * fromSun.x + std::sin(angle) * side.x),
                                  distance * (-std::cos(angle) * fromSun.y + std::sin(angle) * side.y),
                                  distance * (-std::cos(angle) * fromSun.z)};
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPosition(Vector3 {centre.x + toObserver.x, centre.y + toObserver.y, centre.z + toObserver.z});
        // The state takes over the location here, so the local pointer is empty afterwards.
        state_.SetLocation(std::move(location));
        for (int pass = 0; pass < 2; ++pass) {
            // The stamp goes up before the message is sent, so whatever reacts to the new location
            // already finds the new stamp.
            ++state_.stamp;
            state_.BroadcastMessage(kMsgLocationChanged, nullptr);
            // The view is made straight from the state, which holds the space location set above,
            // and not through ShowScene.
            view = std::make_unique<SceneSkyView>(state_, scene);
            state_.horizonShown = false;
            PlanetOptions().phaseStyle = kPhaseSharpGood;
            // The view looks back from the observer to the Moon. Each component is at most 1 in
            // size, so the product with 2147483647 stays within 32 bits; 0.5 becomes 1073741823.
            view->LookAt(FixedVector3 {static_cast<Fract31>(-toObserver.x / distance * 2147483647.0),
                                       static_cast<Fract31>(-toObserver.y / distance * 2147483647.0),
                                       static_cast<Fract31>(-toObserver.z / distance * 2147483647.0)});
            image_test::SmallImage scratch(kNearViewSide, kNearViewSide);
            DrawScene(*view, pass == 1 ? canvas : scratch);
        }
        return ItemOf(kMoonId);
    }
};

// Close to the Moon the terminator is projected in perspective: at a right
// angle to the Sun it crosses the middle of the disc, and where it lies
// beyond the limb the disc is all lit or all dark.
TEST_F(NearMoonRenderTest, ThePhaseOfANearMoonIsDrawnInPerspective)
{
    // From 1.5 radii the visible cap reaches acos(1 / 1.5) = 48 degrees from the point facing the
    // observer. At phase angles of 10 and 170 degrees the terminator is 80 degrees from that
    // point, beyond the limb, so the share is 1 or 0. From 3 radii the cap reaches 70.5 degrees;
    // at 130 degrees the terminator comes within 40 degrees, which leaves a lit crescent.
    const NearMoonCase cases[] = {
        {"3 radii, 90 degrees", 3.0, 90.0, 0.5},
        {"3 radii, 130 degrees", 3.0, 130.0, -1.0},
        {"1.5 radii, 10 degrees", 1.5, 10.0, 1.0},
        {"1.5 radii, 170 degrees", 1.5, 170.0, 0.0},
    };
    // Four cases of 600 pixels make a width of 2400, well inside 16 bits. More cases widen the
    // strip by themselves.
    image_test::SmallImage strip(static_cast<std::int16_t>(std::size(cases) * kNearViewSide), kNearViewSide);
    ASSERT_TRUE(strip.ok);
    strip.Begin();
    std::int32_t left = 0;
    for (const NearMoonCase& near : cases) {
        SCOPED_TRACE(near.name);
        image_test::SmallImage canvas(kNearViewSide, kNearViewSide);
        ASSERT_TRUE(DrawNearMoon(near, canvas).has_value());
        std::int32_t disc = 0;
        std::int32_t lit = 0;
        // Within 250 pixels of the middle, clear of what the view paints
        // outside its field circle.
        for (std::int32_t v = 0; v < kNearViewSide; ++v) {
            for (std::int32_t h = 0; h < kNearViewSide; ++h) {
                if (std::hypot(h - kNearViewSide / 2, v - kNearViewSide / 2) > 250.0) {
                    continue;
                }
                const std::int32_t brightness = PixelBrightness(canvas.Pixel(h, v));
                // A pixel brighter than 0 belongs to the disc, so the dark side's colour has to be
                // above black though below the lit limit. With a black dark side the case of 170
                // degrees would find no disc.
                disc += brightness > 0 ? 1 : 0;
                lit += brightness > 3 * 0x40 ? 1 : 0;
            }
        }
        // Guards the division below and shows that a Moon with no lit part was in fact drawn.
        ASSERT_GT(disc, 10000) << "the disc is drawn";
        const double share = static_cast<double>(lit) / disc;
        if (near.litShare >= 0.0) {
            EXPECT_NEAR(share, near.litShare, 0.03);
        } else {
            EXPECT_GT(share, 0.05);
            EXPECT_LT(share, 0.45);
        }
        for (std::int32_t v = 0; v < kNearViewSide; ++v) {
            for (std::int32_t h = 0; h < kNearViewSide; ++h) {
                strip.image.PutPixel(left + h, v, canvas.Pixel(h, v));
            }
        }
        left += kNearViewSide;
    }
    WriteTestOutputPng(strip.image, "solarsystem/near-moon-phases.png");
}

} // namespace

namespace {

// The Earth's disc of 300 pixels leaves 50 on each side.
constexpr std::int16_t kFeatureViewSide = 400;

// Appends a big-endian 32-bit value.
void AppendFeatureWord(std::vector<std::uint8_t>& block, std::uint32_t value)
{
    // The shift runs from 24 down to 0 and the cast keeps the low byte, so the value 4 is appended
    // as the bytes 0, 0, 0, 4.
    for (int shift = 24; shift >= 0; shift -= 8) {
        block.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// An outline of four points on the surface (length 0.1) about the unit
// body-frame direction, 0.2 radian across each way.
void AppendSquareOutline(std::vector<std::uint8_t>& block, const Vector3& centre)
{
    // The first form shrinks to nothing near the poles, so from |z| = 0.9 on a vector at a right
    // angle to the x axis is used instead. For the centre (1, 0, 0), across is (0, 1, 0) and up
    // comes out as (0, 0, 1).
    Vector3 across = std::abs(centre.z) < 0.9 ? Vector3 {-centre.y, centre.x, 0.0} : Vector3 {0.0, -centre.z, centre.y};
    NormalizeVector(across);
    const Vector3 up {centre.y * across.z - centre.z * across.y, centre.z * across.x - centre.x * across.z,
                      centre.x * across.y - centre.y * across.x};
    // An outline is a zero word, the number of points and four words for each point: 2 + 4 * 4 =
    // 18 words, or 72 bytes. The cut block in the outline test depends on this layout.
    AppendFeatureWord(block, 0);
    AppendFeatureWord(block, 4);
    // The corners are listed in order around the square; another order would make the outline
    // cross itself.
    for (const auto& [a, b] : {std::pair {0.1, 0.1}, std::pair {-0.1, 0.1}, std::pair {-0.1, -0.1}, std::pair {0.1, -0.1}}) {
        Vector3 point {centre.x + a * across.x + b * up.x, centre.y + a * across.y + b * up.y,
                       centre.z + a * across.z + b * up.z};
        // Moves the corner from the tangent plane back to the sphere: (1, 0.1, 0.1) becomes about
        // (0.990, 0.099, 0.099).
        NormalizeVector(point);
        for (double component : {point.x, point.y, point.z}) {
            // 214748364 is a tenth of 2^31, which gives the surface its length of 0.1 in fixed
            // point. The value goes through a signed integer first, because turning a negative
            // double straight into an unsigned one is undefined; -1.0 becomes 0xF3333334.
            AppendFeatureWord(block, static_cast<std::uint32_t>(static_cast<std::int32_t>(component * 214748364.0)));
        }
        AppendFeatureWord(block, 0);
    }
}

// The Earth's disc seen from ten radii sunward, 300 pixels across.
class EarthFeaturesScene : public SkySceneTest {
protected:
    // Fills earth_, time_, centre_ and sunward_ for the other members, so it has to run before
    // FacingPoint. If the Earth is not found the canvas stays undrawn, and the tests check earth_
    // before going on.
    std::unique_ptr<SceneSkyView> ShowEarthFromSunward(image_test::SmallImage& canvas)
    {
        SkySceneSettings scene;
        scene.width = kFeatureViewSide;
        scene.height = kFeatureViewSide;
        scene.names = false;
        scene.symbols = false;
        std::unique_ptr<SceneSkyView> view = ShowScene(scene);
        earth_ = state_.FindBody(kEarthId);
        EXPECT_NE(earth_, nullptr);
        if (earth_ == nullptr) {
            return view;
        }
        time_ = view->GetClock()->GetDynamicalCenturies();
        earth_->GetHeliocentricPositionAt(centre_, time_, state_.stamp, 1e-9);
        const double sunDistance = std::hypot(centre_.x, centre_.y, centre_.z);
        // Heliocentric positions start at the Sun, so the way to the Sun is the centre's vector
        // reversed. Seen from that side the whole visible disc is lit, and no dark part hides the
        // colours that are counted.
        sunward_ = {-centre_.x / sunDistance, -centre_.y / sunDistance, -centre_.z / sunDistance};
        const double away = 10.0 * earth_->GetRecord()->GetRadius();
        auto location = std::make_unique<TSpaceLocation>(&state_);
        location->SetPosition(Vector3 {centre_.x + away * sunward_.x, centre_.y + away * sunward_.y,
                                       centre_.z + away * sunward_.z});
        state_.SetLocation(std::move(location));
        // From ten radii the Earth's apparent radius is asin(0.1) = 0.1002 radian, so the scale is
        // about 1,497 pixels per radian.
        scene.scale = 300.0 / (2.0 * std::asin(0.1));
        // Two passes are enough here, as the scale and the direction are known beforehand and do
        // not come from a drawing.
        for (int pass = 0; pass < 2; ++pass) {
            ++state_.stamp;
            state_.BroadcastMessage(kMsgLocationChanged, nullptr);
            view = std::make_unique<SceneSkyView>(state_, scene);
            state_.horizonShown = false;
            view->LookAt(VectorToFixed(Vector3 {-sunward_.x, -sunward_.y, -sunward_.z}));
            image_test::SmallImage scratch(kFeatureViewSide, kFeatureViewSide);
            DrawScene(*view, pass == 1 ? canvas : scratch);
        }
        return view;
    }

    // The body-frame direction of the point facing the observer.
    Vector3 FacingPoint()
    {
        // The pole matrix is brought to the scene's time before the orientation is read from it.
        // The transposed orientation then turns the sunward direction into the body's own frame,
        // where the outlines are given.
        earth_->UpdatePoleMatrix(time_);
        return FixedToVector(FixedTransposedMatrixTimesVector(earth_->GetTransposedOrientation(), VectorToFixed(sunward_)));
    }

    // The pixels of the colour, and those of them within 40 pixels of the
    // point.
    static std::pair<std::int32_t, std::int32_t> CountColour(image_test::SmallImage& canvas, std::uint32_t colour,
                                                            std::int32_t h0, std::int32_t v0)
    {
        // The colour is compared exactly with the top byte masked off, so callers must mask the
        // colour they pass too. The first number returned includes the second.
        std::int32_t all = 0;
        std::int32_t near = 0;
        for (std::int32_t v = 0; v < kFeatureViewSide; ++v) {
            for (std::int32_t h = 0; h < kFeatureViewSide; ++h) {
                if ((canvas.Pixel(h, v) & 0xFFFFFF) == colour) {
                    ++all;
                    near += std::hypot(h - h0, v - v0) < 40.0 ? 1 : 0;
                }
            }
        }
        return {all, near};
    }

    // Null until ShowEarthFromSunward has found the body; the fixture does not own it.
    TSolarBody* earth_ = nullptr;
    // The dynamical time in centuries for which centre_ and sunward_ hold.
    double time_ = 0.0;
    // The Earth's heliocentric position.
    Vector3 centre_;
    // The unit vector from the Earth to the Sun, which is also the direction of the observer.
    Vector3 sunward_;
};

// A hand-made block of feature outlines filled over the disc in red.
TEST_F(EarthFeaturesScene, FeatureOutlinesFillTheirRegionsOnTheFacingSide)
{
    constexpr TRGBColour kFeatureRed {0xFFFF, 0, 0};
    image_test::SmallImage canvas(kFeatureViewSide, kFeatureViewSide);
    const std::unique_ptr<SceneSkyView> view = ShowEarthFromSunward(canvas);
    ASSERT_NE(earth_, nullptr);
    TSolarBody* earth = earth_;
    const double T = time_;
    const std::optional<TBodyDrawItem> item = ItemOf(kEarthId);
    ASSERT_TRUE(item.has_value());

    // The scratch image handed the drawing layer back to the screen.
    gDrawContext.SetGWorld(canvas.image.GetPort(), canvas.image.GetDevice());
    // Drawing by hand repeats the steps of a scene: the port is set, drawing on the body begins,
    // the image is handed over, the body is prepared and the projection is set up. The outlines
    // can be mapped to the screen after that and before EndDrawing.
    earth->BeginDrawing(*view);
    view->image = &canvas.image;
    gBodyDrawState.image = &canvas.image;
    // The vertical coordinate comes first here, unlike in the calls that take h and v.
    PrepareBodyDrawing(*earth, item->screenY, item->screenX, T, false);
    const DiscPenClip penClip(&canvas.image);
    SetUpBodyDiscProjection(*earth, *view);
    const Vector3 toObserver = FacingPoint();
    // The count of outlines, 1, and one outline of 72 bytes: 76 bytes in all.
    std::vector<std::uint8_t> facing;
    AppendFeatureWord(facing, 1);
    AppendSquareOutline(facing, toObserver);
    std::vector<std::uint8_t> behind;
    AppendFeatureWord(behind, 1);
    AppendSquareOutline(behind, Vector3 {-toObserver.x, -toObserver.y, -toObserver.z});
    // Byte 3 is the low byte of the big-endian count, so the block now claims two outlines. The 36
    // bytes added hold the second one's two leading words, one whole point and three of the four
    // words of the next, so it ends within its second point.
    std::vector<std::uint8_t> cut = facing;
    cut[3] = 2;
    cut.insert(cut.end(), facing.begin() + 4, facing.begin() + 40);
    gDrawContext.SetForeColor(kFeatureRed);
    EXPECT_EQ(DrawFeatureOutlines(*earth, behind.data(), behind.size()), 0) << "wholly behind";
    // This call also paints the square counted below; the calls before and after it are expected
    // to draw no outline.
    EXPECT_EQ(DrawFeatureOutlines(*earth, cut.data(), cut.size()), 1) << "a block that ends early";
    EXPECT_EQ(DrawFeatureOutlines(*earth, facing.data(), 3), 0) << "no whole count";
    earth->EndDrawing();
    // The drawing by hand is over, so the view lets go of the canvas before the pixels are read.
    view->image = nullptr;
    canvas.image.BeginPixelAccess();
    WriteTestOutputPng(canvas.image, "solarsystem/earth-feature-outlines.png");

    const auto [filled, nearCentre] =
        CountColour(canvas, canvas.image.PixelValueFromRGB(kFeatureRed) & 0xFFFFFF, item->screenX, item->screenY);
    // The square is 0.2 of the Earth's radius across, and with a disc radius of 150 pixels that
    // makes 30 by 30, about 900 pixels. Its corners are some 21 pixels from the middle, well
    // within the 40 that CountColour allows.
    EXPECT_GT(nearCentre, 700) << "the square of 30 pixels about the point facing the observer";
    EXPECT_EQ(nearCentre, filled) << "nothing of the outline behind";
}

} // namespace

namespace {

constexpr std::int16_t kGreyMoonMap = 15310;
// Each channel is far above the 0x40 of the lit limit, so the map counts as lit where it is not
// darkened.
constexpr std::uint32_t kGreyMoonColour = 0xB4B4B4;

// A map of one grey.
QImage GreyMap(int width, int height)
{
    // The format keeps the top byte at 0xFF, so it is set along with the grey.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF000000u | kGreyMoonColour);
    return image;
}

// The Moon with a grey surface map of its own.
class TexturedMoonRenderTest : public PlanetDiscRenderTest {
protected:
    // As a member, maps_ is built before this body runs, so the map file exists when it is given
    // to the Moon.
    TexturedMoonRenderTest()
    {
        InitBodySurfaceDrawing();
        maps_.GiveTo(state_.FindBody(kMoonId));
    }

    // Lives as long as the fixture, so the map outlasts the drawings of the test. The map is twice
    // as wide as it is high, for 360 degrees of longitude and 180 of latitude.
    HandMadeMapFile maps_ {kGreyMoonMap, GreyMap(240, 120), "grey-moon.qtr"};
};

// The sharp phase painted over the warped map covers exactly its dark part:
// the lit share is the illuminated fraction as on the plain disc. The
// gradual style leaves the shading to the warp, for a person to compare.
TEST_F(TexturedMoonRenderTest, ThePhaseShapeCoversTheWarpedMapOnTheDarkSide)
{
    // Without a texture the test would measure the plain disc once more.
    ASSERT_NE(state_.FindBody(kMoonId)->GetRecord()->GetTexture(), nullptr);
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
            std::int32_t disc = 0;
            std::int32_t lit = 0;
            std::int32_t map = 0;
            for (std::int32_t v = 0; v < kPhaseViewSide; ++v) {
                for (std::int32_t h = 0; h < kPhaseViewSide; ++h) {
                    const double dh = h + 0.5 - item->screenX;
                    const double dv = v + 0.5 - item->screenY;
                    // Three pixels inside the disc's edge, one limit tighter than in the plain
                    // disc's test.
                    if (dh * dh + dv * dv < 197.0 * 197.0) {
                        const std::uint32_t pixel = canvas.Pixel(h, v) & 0xFFFFFF;
                        ++disc;
                        // The two counts ask different things: lit takes any bright pixel, while
                        // map asks for the map's own grey within 2 in each channel. A plain lit
                        // disc could satisfy the first but not the second.
                        lit += PixelBrightness(pixel) > 3 * 0x40 ? 1 : 0;
                        map += ChannelDifference(pixel, kGreyMoonColour) <= 2 ? 1 : 0;
                    }
                }
            }
            const double fraction = item->body->GetIlluminatedPercent() / 100.0;
            if (style == kPhaseSharpGood) {
                EXPECT_NEAR(static_cast<double>(lit) / disc, fraction, 0.02);
                EXPECT_NEAR(static_cast<double>(map) / disc, fraction, 0.02) << "the map shows on the lit part";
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
    WriteTestOutputPng(strip.image, "solarsystem/moon-phases-textured.png");
}

} // namespace

namespace {

// The Earth-extras catalogue of one block and its grid, in place of the
// data folder's for the life of the object.
class EarthExtrasInPlace {
public:
    // Writes the block to a catalogue file in the folder, opens that file, builds the grid from
    // the catalogue's columns, rows and edge tables, and then points the two globals at the
    // objects owned here. The folder must exist beforehand.
    EarthExtrasInPlace(const std::filesystem::path& folder, const std::vector<std::uint8_t>& block)
    {
        datawriter::CatalogueFileWriter writer(3, "Earth extras", datawriter::CatalogueLayout {8, 8, 1, 2, 4});
        writer.AddObjectAt(0.3, 0.2, 0, block);
        const auto path = folder / "A.ssd";
        writer.WriteTo(path);
        catalogue_ = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);
        grid_ = std::make_unique<TGlobalSkyGrid>(catalogue_->Columns(), catalogue_->Rows(), catalogue_->GetEdgeTables());
        gEarthExtrasCatalogue = catalogue_.get();
        gGlobalSkyGrid = grid_.get();
    }
    // The globals are cleared before the members are destroyed, so they do not point at freed
    // objects. They are set to null; values they had earlier are not put back.
    ~EarthExtrasInPlace()
    {
        gEarthExtrasCatalogue = nullptr;
        gGlobalSkyGrid = nullptr;
    }
    // A copy would clear the globals at its own end while the first object was still in use.
    EarthExtrasInPlace(const EarthExtrasInPlace&) = delete;
    EarthExtrasInPlace& operator=(const EarthExtrasInPlace&) = delete;

private:
    // Declared before the grid and so destroyed after it, as the grid is built from the
    // catalogue's tables.
    std::unique_ptr<TChunkedCatalogue> catalogue_;
    std::unique_ptr<TGlobalSkyGrid> grid_;
};

// The Earth's plain disc, without its map, shows the features of the
// Earth-extras catalogue in brown.
TEST_F(EarthFeaturesScene, ThePlainEarthShowsTheFeaturesOfItsExtras)
{
    // The first drawing is there to set up the Earth and the time, which FacingPoint needs for
    // placing the outline.
    image_test::SmallImage first(kFeatureViewSide, kFeatureViewSide);
    ShowEarthFromSunward(first);
    ASSERT_NE(earth_, nullptr);
    std::vector<std::uint8_t> block;
    AppendFeatureWord(block, 1);
    AppendSquareOutline(block, FacingPoint());
    // Declared before extras, so the folder outlives the catalogue that was opened from it.
    const ScratchFolder folder;
    const EarthExtrasInPlace extras(folder.Path(), block);
    PlanetOptions().renderedSurface = false;
    image_test::SmallImage canvas(kFeatureViewSide, kFeatureViewSide);
    ShowEarthFromSunward(canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/earth-extras.png");
    const std::optional<TBodyDrawItem> item = ItemOf(kEarthId);
    ASSERT_TRUE(item.has_value());
    // The 16-bit channels 0x6666, 0x3333 and 0 correspond to 0x66, 0x33 and 0 in eight bits. The
    // canvas converts them, so the test does not depend on how it stores its pixels.
    const auto [filled, nearCentre] = CountColour(
        canvas, canvas.image.PixelValueFromRGB({0x6666, 0x3333, 0}) & 0xFFFFFF, item->screenX, item->screenY);
    // The outline is the same square of about 900 pixels as in the test with red, now found
    // through the catalogue.
    EXPECT_GT(nearCentre, 700);
    EXPECT_EQ(nearCentre, filled);
}

} // namespace

namespace {

constexpr std::int32_t kJupiterId = 9;
constexpr std::int16_t kBandedJupiterMap = 15500;
// Leaves 40 pixels on each side of a disc of 400.
constexpr std::int16_t kJupiterViewSide = 480;

// A map of Jupiter-like bands with a red spot south of the
// equator.
QImage BandedMap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Ten bands from top to bottom, the odd ones dark. At a height of 180 each takes 18 rows:
        // rows 0 to 17 are light, 18 to 35 dark.
        const bool dark = (y * 10 / height) % 2 == 1;
        for (int x = 0; x < width; ++x) {
            // On a map of 360 by 180 the spot is centred at column 216 and row 111.6, with half
            // axes of 18 and 7.2 pixels. Row 90 is the equator, so with north at the top the spot
            // lies south of it.
            const double spotX = (x - width * 0.6) / (width * 0.05);
            const double spotY = (y - height * 0.62) / (height * 0.04);
            const bool spot = spotX * spotX + spotY * spotY < 1.0;
            image.setPixel(x, y, spot ? 0xFFC04030u : dark ? 0xFFA07850u : 0xFFE8D8B0u);
        }
    }
    return image;
}

// Jupiter with a banded map of its own.
class TexturedJupiterRenderTest : public SkySceneTest {
protected:
    // Gives the banded map to Jupiter before a scene is shown, so each drawing of the test finds
    // it.
    TexturedJupiterRenderTest()
    {
        InitBodySurfaceDrawing();
        maps_.GiveTo(state_.FindBody(kJupiterId));
    }

    HandMadeMapFile maps_ {kBandedJupiterMap, BandedMap(360, 180), "banded-jupiter.qtr"};
};

// From 0.02 au at a right angle to the Sun, with the gradual phase style 3
// and the surface grid with numbers, meridian and equator: the dark half
// is cut off and the terminator dithered, and the grid is drawn over the
// map.
TEST_F(TexturedJupiterRenderTest, AQuarterLitJupiterShowsItsDitheredTerminatorAndGrid)
{
    SkySceneSettings scene;
    scene.width = kJupiterViewSide;
    scene.height = kJupiterViewSide;
    scene.names = false;
    scene.symbols = false;
    std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    TSolarBody* jupiter = state_.FindBody(kJupiterId);
    ASSERT_NE(jupiter, nullptr);
    ASSERT_NE(jupiter->GetRecord()->GetTexture(), nullptr);
    Vector3 centre;
    jupiter->GetHeliocentricPositionAt(centre, view->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
    const double sunDistance = std::hypot(centre.x, centre.y, centre.z);
    const Vector3 fromSun {centre.x / sunDistance, centre.y / sunDistance, centre.z / sunDistance};
    const double across = std::hypot(fromSun.x, fromSun.y);
    // At a right angle to the Sun's direction, as in the near Moon's drawing. An observer moved
    // along it sees the planet at a phase angle of 90 degrees.
    const Vector3 side {fromSun.y / across, -fromSun.x / across, 0.0};
    constexpr double kDistance = 0.02;
    auto location = std::make_unique<TSpaceLocation>(&state_);
    location->SetPosition(Vector3 {centre.x + kDistance * side.x, centre.y + kDistance * side.y, centre.z});
    state_.SetLocation(std::move(location));
    // Jupiter's radius of about 0.00048 au gives an apparent radius of 0.024 radian from here, so
    // the scale is near 8,400 pixels per radian.
    scene.scale = 400.0 / (2.0 * std::asin(jupiter->GetRecord()->GetRadius() / kDistance));
    image_test::SmallImage canvas(kJupiterViewSide, kJupiterViewSide);
    for (int pass = 0; pass < 2; ++pass) {
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        view = std::make_unique<SceneSkyView>(state_, scene);
        state_.horizonShown = false;
        // A reference and not a copy, so the settings below reach the options that the drawing
        // reads. They are set after the view is made and before DrawScene.
        TPlanetOptions& options = PlanetOptions();
        options.phaseStyle = kPhaseGradualGood;
        options.showGuides = true;
        options.gridNumbers = true;
        options.surfaceGrid = true;
        options.showMeridian = true;
        options.showEquator = true;
        options.showPoleSticks = true;
        view->LookAt(VectorToFixed(Vector3 {-side.x, -side.y, 0.0}));
        image_test::SmallImage scratch(kJupiterViewSide, kJupiterViewSide);
        DrawScene(*view, pass == 1 ? canvas : scratch);
    }
    WriteTestOutputPng(canvas.image, "solarsystem/jupiter-grid-dither.png");
    const std::optional<TBodyDrawItem> item = ItemOf(kJupiterId);
    ASSERT_TRUE(item.has_value());

    std::int32_t gridLine = 0;
    std::int32_t emphasis = 0;
    std::int32_t lit = 0;
    std::int32_t disc = 0;
    std::int32_t dots = 0;
    const auto black = [&canvas](std::int32_t h, std::int32_t v) { return (canvas.Pixel(h, v) & 0xFFFFFF) == 0; };
    // The outermost rows and columns are left out, because the search for single dots reads the
    // four neighbours of each pixel.
    for (std::int32_t v = 1; v + 1 < kJupiterViewSide; ++v) {
        for (std::int32_t h = 1; h + 1 < kJupiterViewSide; ++h) {
            if (std::hypot(h - item->screenX, v - item->screenY) > 190.0) {
                continue;
            }
            const std::uint32_t pixel = canvas.Pixel(h, v) & 0xFFFFFF;
            ++disc;
            // The allowance of 1 in a channel covers rounding and still keeps the line colours
            // apart from those of the map.
            gridLine += ChannelDifference(pixel, 0x444444) <= 1 ? 1 : 0;
            emphasis += ChannelDifference(pixel, 0xEE0000) <= 1 ? 1 : 0;
            // The limit uses 0x50 here, above the 0x44 of the grid lines, so they do not count as
            // lit.
            lit += PixelBrightness(pixel) > 3 * 0x50 ? 1 : 0;
            // A dot of the sky's colour alone among lit pixels.
            dots += black(h, v) && !black(h - 1, v) && !black(h + 1, v) && !black(h, v - 1) && !black(h, v + 1) ? 1 : 0;
        }
    }
    EXPECT_GT(gridLine, 100) << "the latitude and longitude lines";
    EXPECT_GT(emphasis, 20) << "the prime meridian and the equator";
    // The allowance is wide because grid lines, numbers and dither dots take pixels away from the
    // lit half.
    EXPECT_NEAR(static_cast<double>(lit) / disc, 0.5, 0.1) << "half lit";
    EXPECT_GT(dots, 200) << "the dithered terminator";
}

} // namespace

namespace {

// The margin of 80 pixels on each side leaves room for the sticks, which stand out beyond the
// disc.
constexpr std::int16_t kStubViewSide = 560;
constexpr double kStubDiscPixels = 400.0;
constexpr std::uint32_t kNorthStubCyan = 0x00FFFF;

// The reference position angle of the north pole of a case, degrees from
// the north through the east on the equator of date.
double ReferencePolePositionAngle(const std::string& referenceCase)
{
    // Takes the first row with the case and the quantity. When none fits, the failure is recorded
    // and 0 is returned, so the caller goes on but the test fails all the same.
    const ReferenceTable table(ORVANTA_SOLAR_REFERENCE_DIR, "bodies_ref.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        if (table.Text(row, "case") == referenceCase && table.Text(row, "quantity") == "pole_pa") {
            return table.Number(row, "v1");
        }
    }
    ADD_FAILURE() << "no pole position angle for " << referenceCase;
    return 0.0;
}

// Jupiter from the Earth on 2023-11-03 00:00 UT, its disc 400 pixels across
// with pole sticks: the cyan north stub points at the pole's position angle.
TEST_F(SkySceneTest, JupitersNorthStubPointsAtThePolesPositionAngle)
{
    SkySceneSettings scene;
    scene.width = kStubViewSide;
    scene.height = kStubViewSide;
    scene.names = false;
    scene.symbols = false;
    scene.hoursUt = HoursToJulianDay(2460251.5);
    TSolarBody* jupiter = state_.FindBody(kJupiterId);
    ASSERT_NE(jupiter, nullptr);
    image_test::SmallImage canvas(kStubViewSide, kStubViewSide);
    std::unique_ptr<SceneSkyView> view;
    // Jupiter's angular diameter and direction follow from the previous pass, as with the Moon.
    // The view of the last pass is kept after the loop, because its projection is needed to
    // measure directions.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass > 0) {
            scene.scale = kStubDiscPixels / jupiter->GetAngularDiameter();
        }
        view = ShowScene(scene);
        state_.horizonShown = false;
        PlanetOptions().showGuides = true;
        PlanetOptions().showPoleSticks = true;
        if (pass > 0) {
            view->LookAt(jupiter->GetDirection());
        }
        image_test::SmallImage scratch(kStubViewSide, kStubViewSide);
        DrawScene(*view, pass == 2 ? canvas : scratch);
    }
    WriteTestOutputPng(canvas.image, "solarsystem/jupiter-north-stub.png", 280);
    const std::optional<TBodyDrawItem> item = ItemOf(kJupiterId);
    ASSERT_TRUE(item.has_value());

    // The screen directions of the north and the east at Jupiter.
    const Vector3 j = FixedToVector(jupiter->GetDirection());
    // Moves a small step from Jupiter along a direction on the sky and answers the unit vector of
    // that move on the screen. Measuring it this way takes in any turn or mirroring of the view.
    // The step of 0.001 radian is some 1,700 pixels at this scale, so rounding to whole pixels
    // hardly changes the direction.
    const auto screenToward = [&](const Vector3& along) {
        Vector3 step {j.x + 0.001 * along.x, j.y + 0.001 * along.y, j.z + 0.001 * along.z};
        NormalizeVector(step);
        LongPoint point;
        EXPECT_TRUE(view->GetProjection()->SkyToScreenLong(kFrameEquatorOfDate, VectorToFixed(step), point));
        const double dh = point.h - item->screenX;
        const double dv = point.v - item->screenY;
        const double length = std::hypot(dh, dv);
        return std::pair {dh / length, dv / length};
    };
    // Needs Jupiter away from the celestial poles, where this would be 0. For j = (1, 0, 0) the
    // east comes out as (0, 1, 0) and the north as (0, 0, 1).
    const double across = std::hypot(j.x, j.y);
    const auto east = screenToward(Vector3 {-j.y / across, j.x / across, 0.0});
    const auto north = screenToward(Vector3 {-j.z * j.x / across, -j.z * j.y / across, across});

    double sumH = 0.0;
    double sumV = 0.0;
    std::int32_t cyan = 0;
    for (std::int32_t v = 0; v < kStubViewSide; ++v) {
        for (std::int32_t h = 0; h < kStubViewSide; ++h) {
            if (ChannelDifference(canvas.Pixel(h, v), kNorthStubCyan) <= 2) {
                ++cyan;
                // Measured from the disc's centre, so the sum of the offsets points from the
                // centre toward the stub.
                sumH += h - item->screenX;
                sumV += v - item->screenY;
            }
        }
    }
    ASSERT_GT(cyan, 10) << "the north stub is drawn";
    const double alongNorth = sumH * north.first + sumV * north.second;
    const double alongEast = sumH * east.first + sumV * east.second;
    // The angle grows from the north through the east: a stub toward the east gives 90 degrees.
    // The length of the sum drops out, so the number of cyan pixels does not matter.
    const double positionAngle = std::atan2(alongEast, alongNorth) * kDegreesPerRadian;
    // Wraps the difference at a full turn: 359 against 1 degree gives 358, which becomes -2.
    EXPECT_NEAR(std::remainder(positionAngle - ReferencePolePositionAngle("jupiter-2023"), 360.0), 0.0, 2.0)
        << "measured " << positionAngle;
}

} // namespace

namespace {

constexpr std::int16_t kSolarEclipseViewSide = 500;
// The greatest eclipse of 2024-04-08, 18:17 UT.
constexpr double kSolarEclipseJulianDay = 2460408.5 + (18.0 + 17.0 / 60.0) / 24.0;
// North and east are positive, as for the observer's place.
constexpr double kGreatestEclipseLatitude = 25.29;
constexpr double kGreatestEclipseLongitude = -104.14;

// The Earth seen from near the Moon at the total solar eclipse of
// 2024-04-08: the Moon's umbra falls where the published greatest eclipse
// lies on the disc.
TEST_F(EarthFeaturesScene, TheMoonsUmbraFallsOnTheGreatestEclipse)
{
    // Finds the shadow's middle from the pixels in the umbra's grey and compares it with the point
    // that the Earth's own mapping gives for the latitude and longitude of greatest eclipse.
    SkySceneSettings scene;
    scene.width = kSolarEclipseViewSide;
    scene.height = kSolarEclipseViewSide;
    scene.hoursUt = HoursToJulianDay(kSolarEclipseJulianDay);
    scene.castShadows = true;
    std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    TSolarBody* earth = state_.FindBody(kEarthId);
    TSolarBody* moon = state_.FindBody(kMoonId);
    ASSERT_NE(earth, nullptr);
    ASSERT_NE(moon, nullptr);
    const double T = view->GetClock()->GetDynamicalCenturies();
    Vector3 earthCentre;
    Vector3 moonCentre;
    earth->GetHeliocentricPositionAt(earthCentre, T, state_.stamp, 1e-9);
    moon->GetHeliocentricPositionAt(moonCentre, T, state_.stamp, 1e-9);
    // Ten Moon radii from the Moon's centre toward the Earth.
    Vector3 toEarth = SubtractVectors(earthCentre, moonCentre);
    // Taken before toEarth is normalized, which loses its length.
    const double earthDistance = VectorLength(toEarth);
    NormalizeVector(toEarth);
    // The observer stands between Moon and Earth and looks at the Earth, so the Moon is behind and
    // does not cover the disc.
    const double out = 10.0 * moon->GetRecord()->GetRadius();
    auto location = std::make_unique<TSpaceLocation>(&state_);
    location->SetPosition(Vector3 {moonCentre.x + out * toEarth.x, moonCentre.y + out * toEarth.y,
                                   moonCentre.z + out * toEarth.z});
    state_.SetLocation(std::move(location));
    // The observer's distance from the Earth is the whole distance less the part already covered.
    scene.scale = 400.0 / (2.0 * std::asin(earth->GetRecord()->GetRadius() / (earthDistance - out)));
    image_test::SmallImage canvas(kSolarEclipseViewSide, kSolarEclipseViewSide);
    for (int pass = 0; pass < 2; ++pass) {
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        view = std::make_unique<SceneSkyView>(state_, scene);
        state_.horizonShown = false;
        // The plain disc is used because a surface map would mix its own colours with the grey
        // that is searched for. The shadows are switched on in both sets of options.
        PlanetOptions().renderedSurface = false;
        PlanetOptions().showCastShadows = true;
        state_.options.showCastShadows = true;
        view->LookAt(VectorToFixed(toEarth));
        image_test::SmallImage scratch(kSolarEclipseViewSide, kSolarEclipseViewSide);
        DrawScene(*view, pass == 1 ? canvas : scratch);
    }
    WriteTestOutputPng(canvas.image, "solarsystem/solar-eclipse-earth.png");
    const std::optional<TBodyDrawItem> item = ItemOf(kEarthId);
    ASSERT_TRUE(item.has_value());

    // The umbra: the dark grey spot on the disc.
    const std::uint32_t umbraGrey = canvas.image.PixelValueFromRGB({0x0AAA, 0x0AAA, 0x0AAA}) & 0xFFFFFF;
    double sumH = 0.0;
    double sumV = 0.0;
    std::int32_t spot = 0;
    for (std::int32_t v = 0; v < kSolarEclipseViewSide; ++v) {
        for (std::int32_t h = 0; h < kSolarEclipseViewSide; ++h) {
            // The limit of 195 pixels keeps the limb out, at a disc radius of 200.
            if (std::hypot(h - item->screenX, v - item->screenY) < 195.0 &&
                ChannelDifference(canvas.Pixel(h, v), umbraGrey) <= 1) {
                ++spot;
                sumH += h;
                sumV += v;
            }
        }
    }
    // Stops the test before the division by spot.
    ASSERT_GT(spot, 0) << "the umbra is painted";

    // Where the greatest eclipse lies, through the Earth's own mapping.
    gDrawContext.SetGWorld(canvas.image.GetPort(), canvas.image.GetDevice());
    // The scene's drawing is over, so the body is prepared again for the mapping: begin, hand over
    // the image, prepare, set up the projection. Nothing is painted before EndDrawing.
    earth->BeginDrawing(*view);
    gBodyDrawState.image = &canvas.image;
    PrepareBodyDrawing(*earth, item->screenY, item->screenX, T, false);
    SetUpBodyDiscProjection(*earth, *view);
    const double latitude = kGreatestEclipseLatitude * kRadiansPerDegree;
    const double longitude = kGreatestEclipseLongitude * kRadiansPerDegree;
    // A point on a surface of length 0.1, the size used for the feature outlines as well: about
    // (-0.0221, -0.0877, 0.0427). A unit vector would not lie on the surface.
    const Vector3 place {0.1 * std::cos(latitude) * std::cos(longitude), 0.1 * std::cos(latitude) * std::sin(longitude),
                         0.1 * std::sin(latitude)};
    LongPoint expected;
    EXPECT_FALSE(MapBodyVector(*earth, VectorToFixed(place), expected)) << "the place faces the Moon";
    earth->EndDrawing();
    // At 200 pixels to the Earth's radius, 5 pixels are about 160 km near the middle of the disc.
    EXPECT_NEAR(sumH / spot, expected.h, 5.0);
    EXPECT_NEAR(sumV / spot, expected.v, 5.0);
}

} // namespace

namespace {

constexpr std::int16_t kMoonSurfaceMapId = 15310;
// 2024-03-25 07:00 UT, the full Moon.
constexpr MoonPhaseDate kFullMoonDate {"2024-03-25 07:00", 2460394.5 + 7.0 / 24.0};

// The full Moon correlates with the test's own orthographic drawing of the
// map about the reference libration and pole, and much less with the map
// mirrored east to west.
TEST_F(PlanetDiscRenderTest, TheFullMoonShowsItsMapTheRightWayRound)
{
    // The map is read for the test's own drawing, and the test ends here if it cannot be loaded.
    const QImage map = ShippedSurfaceMap(kMoonSurfaceMapId);
    ASSERT_FALSE(map.isNull());
    image_test::SmallImage canvas(kPhaseViewSide, kPhaseViewSide);
    const std::optional<TBodyDrawItem> item = DrawMoonAt(kFullMoonDate, kPhaseNoneGood, canvas);
    ASSERT_TRUE(item.has_value());
    WriteTestOutputPng(canvas.image, "solarsystem/full-moon.png");
    TSolarBody& moon = *item->body;

    // DrawMoonAt keeps its view to itself, so one with the same size, time, scale and direction is
    // made again. It is not drawn; it serves to find the screen's axes at the Moon.
    SkySceneSettings scene;
    scene.width = kPhaseViewSide;
    scene.height = kPhaseViewSide;
    scene.hoursUt = HoursToJulianDay(kFullMoonDate.julianDay);
    scene.scale = kPhaseDiscPixels / moon.GetAngularDiameter();
    std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    view->LookAt(moon.GetDirection());
    DiscOnScreen disc;
    disc.centreX = item->screenX;
    disc.centreY = item->screenY;
    disc.radius = kPhaseDiscPixels / 2.0;
    disc.axes = ScreenAxesAt(*view, moon.GetDirection(), item->screenX, item->screenY);
    // Pole angle and libration come from the reference table in degrees and not from the Moon
    // object, so an error in the program's own orientation shows as a low correlation.
    disc.polePositionAngle = ReferenceBodyValue("moon-2024", "pole_pa", "v1") * kRadiansPerDegree;
    disc.centreLongitude = ReferenceBodyValue("moon-2024", "libration", "v1") * kRadiansPerDegree;
    disc.centreLatitude = ReferenceBodyValue("moon-2024", "libration", "v2") * kRadiansPerDegree;
    const auto [straight, flipped] = CorrelateWithOrthographicMap(canvas, map, disc);
    EXPECT_GE(straight, 0.8);
    // With a straight value of 0.85 the mirrored one must stay below 0.55. The gap matters because
    // a bright disc can correlate to some degree with either way round.
    EXPECT_LT(flipped, straight - 0.3) << "mirrored " << flipped;
}

} // namespace
