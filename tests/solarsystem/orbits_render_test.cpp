/*
 * Draws orbits of planets and of the Moon into an offscreen image and checks them by reading
 * pixels back. Each test shows a scene, picks the bodies whose orbits are on, turns the view to a
 * central body and draws the whole scene. It then draws chosen orbit passes by themselves and sets
 * those pixels against the screen positions from ItemOf or against pixels of the full scene. The
 * canvas is used again for each drawing, so pixels needed later are copied out before the next
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "tests/solarsystem/orbit_scene.h"
#include "tests/support/test_output.h"

// Fast orbits as a new user meets them, written under
// test-output/solarsystem/ to be looked at.

namespace {

// The canvas's pixels, row by row.
std::vector<std::uint32_t> OrbitRenderPixels(image_test::SmallImage& canvas)
{
    // The top byte is masked off, so two drawings compare by colour alone. Row order matters to
    // the caller: with a frame that starts at 0, 0, pixel (h, v) is at index v * width + h, which
    // the Moon test walks with a running index.
    const platform::ToolboxRect frame = canvas.image.GetFrame();
    std::vector<std::uint32_t> pixels;
    for (std::int32_t v = frame.top; v < frame.bottom; ++v) {
        for (std::int32_t h = frame.left; h < frame.right; ++h) {
            pixels.push_back(canvas.Pixel(h, v) & 0xFFFFFF);
        }
    }
    return pixels;
}

// Mercury, Venus, the Earth and Mars from 3 au above the Sun along the
// ecliptic's pole: each planet lies on its drawn orbit.
TEST_F(OrbitSceneTest, FastOrbitsOfTheInnerPlanetsPassThroughThePlanets)
{
    OrbitSceneSettings settings;
    settings.scale = 850.0;
    const std::unique_ptr<SceneSkyView> view = ShowSpaceScene(settings);
    ShowOrbits({2, 3, 4, 6});
    image_test::SmallImage canvas(settings.width, settings.height);
    LookAtBody(*view, canvas, kSunId);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-fast-inner-planets.png");

    // The draw items are copied here, before the canvas is drawn again with orbits alone.
    std::vector<TBodyDrawItem> planets;
    for (const std::int32_t id : kInnerPlanetIds) {
        const std::optional<TBodyDrawItem> item = ItemOf(id);
        ASSERT_TRUE(item.has_value()) << id;
        ASSERT_TRUE(item->onScreen) << id;
        planets.push_back(*item);
    }
    // Both passes together give the whole of each orbit. The planets' own discs are left out, as
    // they would put lit pixels at the very places searched below.
    DrawChildOrbitsAlone(*view, canvas, kSunId, {kOrbitsBeyondPass, kOrbitsInFrontPass});
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-fast-inner-planets-alone.png");
    const std::optional<TBodyDrawItem> sun = ItemOf(kSunId);
    ASSERT_TRUE(sun.has_value());
    double previousDistance = 0.0;
    for (const TBodyDrawItem& planet : planets) {
        SCOPED_TRACE(planet.body->GetRecord()->GetName());
        EXPECT_LE(NearestLitPixel(canvas, planet.screenX, planet.screenY, 6), 2.0);
        // Further out each time, well apart from the orbit inside.
        const double distance = std::hypot(planet.screenX - sun->screenX, planet.screenY - sun->screenY);
        // The first planet is measured against 0, so it must lie more than 40 pixels from the Sun.
        // The check holds only while kInnerPlanetIds runs outward from the Sun.
        EXPECT_GT(distance, previousDistance + 40.0);
        previousDistance = distance;
    }
}

// The Moon's orbit seen from 0.005 au beside the Earth, toward the Moon's
// perigee and 0.5 degrees above the orbit's plane, the Earth's disc 400
// pixels across: over the disc the orbit's near branch passes in front of
// the Earth, while its far branch, which crosses the disc too, is covered.
TEST_F(OrbitSceneTest, TheEarthCoversTheFarBranchOfTheMoonsOrbitButNotTheNearOne)
{
    constexpr double kDistance = 0.005;
    constexpr double kElevation = 0.5 * kRadiansPerDegree;
    constexpr double kDiscPixels = 400.0;
    OrbitSceneSettings settings;
    settings.width = 800;
    settings.height = 600;
    // This first scene sets up the time and the bodies; its view is dropped. The observer's
    // position and the scale are worked out from it and go into the second ShowSpaceScene.
    ShowSpaceScene(settings);
    TSolarBody& earth = *state_.FindBody(kEarthId);
    TSolarBody& moon = *state_.FindBody(kMoonId);
    moon.UpdateElements(state_.GetTimeFlow()->GetDynamicalCenturies(), 0.0);
    const Matrix3 orbit = FixedToMatrix(moon.GetOrbitMatrix());
    const Vector3 earthPosition = Heliocentric(kEarthId);
    settings.positionInEcliptic = false;
    // Column 0 of the orbit matrix points to the perigee and column 2 along the normal of the
    // plane. With sin 0.5 degrees = 0.0087 the observer stands about 0.000044 au above the plane.
    settings.position = Vector3{
        earthPosition.x + kDistance * (std::cos(kElevation) * orbit.m[0][0] + std::sin(kElevation) * orbit.m[0][2]),
        earthPosition.y + kDistance * (std::cos(kElevation) * orbit.m[1][0] + std::sin(kElevation) * orbit.m[1][2]),
        earthPosition.z + kDistance * (std::cos(kElevation) * orbit.m[2][0] + std::sin(kElevation) * orbit.m[2][2])};
    settings.scale = kDiscPixels / 2.0 / std::asin(earth.GetRecord()->GetRadius() / kDistance);
    const std::unique_ptr<SceneSkyView> view = ShowSpaceScene(settings);
    image_test::SmallImage canvas(settings.width, settings.height);
    LookAtBody(*view, canvas, kEarthId);

    ShowOrbits({kMoonId});
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-fast-moon-near-branch.png");
    const std::vector<std::uint32_t> withOrbit = OrbitRenderPixels(canvas);
    const std::optional<TBodyDrawItem> item = ItemOf(kEarthId);
    ASSERT_TRUE(item.has_value());
    const double discRadius = earth.GetApparentSize(*view->GetProjection()) / 2.0;
    EXPECT_NEAR(discRadius, kDiscPixels / 2.0, 2.0);
    // The same scene without the orbit: pixels that differ from withOrbit are those where the
    // orbit shows.
    ShowOrbits({kMoonId}, false);
    DrawScene(*view, canvas);
    const std::vector<std::uint32_t> withoutOrbit = OrbitRenderPixels(canvas);

    ShowOrbits({kMoonId});
    DrawChildOrbitsAlone(*view, canvas, kEarthId, {kOrbitsBeyondPass});
    WriteTestOutputPng(canvas.image, "solarsystem/orbits-fast-moon-far-branch-alone.png");
    const std::vector<std::uint32_t> farBranch = OrbitRenderPixels(canvas);
    DrawChildOrbitsAlone(*view, canvas, kEarthId, {kOrbitsInFrontPass});
    const std::vector<std::uint32_t> nearBranch = OrbitRenderPixels(canvas);

    std::int32_t nearSeen = 0;
    std::int32_t farUnder = 0;
    std::int32_t farSeen = 0;
    std::size_t index = 0;
    for (std::int32_t v = 0; v < settings.height; ++v) {
        for (std::int32_t h = 0; h < settings.width; ++h, ++index) {
            // One pixel inside the limb is left out, so the disc's edge does not count. The index
            // still advances, as it is stepped in the loop's head.
            if (std::hypot(h - item->screenX, v - item->screenY) >= discRadius - 1.0) {
                continue;
            }
            const bool changed = withOrbit[index] != withoutOrbit[index];
            // The near branch is asked first: where both branches share a pixel, a change there
            // belongs to the near one and must not count against the far one.
            if (nearBranch[index] != 0) {
                nearSeen += changed ? 1 : 0;
            } else if (farBranch[index] != 0) {
                ++farUnder;
                farSeen += changed ? 1 : 0;
            }
        }
    }
    EXPECT_GT(nearSeen, 20) << "the near branch crosses the disc";
    // Without this count the next check would also pass if no far branch had been drawn at all.
    EXPECT_GT(farUnder, 100) << "the far branch lies behind the disc";
    EXPECT_EQ(farSeen, 0) << "the Earth covers the far branch";
}

} // namespace
