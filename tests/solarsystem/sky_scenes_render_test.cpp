#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>

#include "astro/sky_clock.h"
#include "astro/space_location.h"

#include "tests/solarsystem/sky_scene.h"
#include "tests/support/test_output.h"

// The sky scenes a new user first meets, written under
// test-output/solarsystem/ to be looked at.

namespace {

struct SceneBody {
    std::int32_t id;
    const char* name;
};

// The dawn line of 2022-06-24 from east-north-east to south, in order of
// azimuth.
constexpr SceneBody kDawnLine[] = {
    {2, "Mercury"}, {3, "Venus"}, {5, "Moon"}, {6, "Mars"}, {9, "Jupiter"}, {17, "Saturn"},
};

TEST_F(SkySceneTest, TheDawnPlanetsLineUpFromMercuryToSaturn)
{
    const std::unique_ptr<SceneSkyView> view = SetUp(DawnPlanetsScene());
    EXPECT_DOUBLE_EQ(view->GetProjection()->GetScale(), 500.0) << "the full-sky zoom allows the scale";
    image_test::SmallImage canvas(1600, 900);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/scene-a-planets.png");

    std::optional<TBodyDrawItem> previous;
    for (const SceneBody& body : kDawnLine) {
        SCOPED_TRACE(body.name);
        const std::optional<TBodyDrawItem> item = ItemOf(body.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_TRUE(item->onScreen);
        EXPECT_GE(item->screenX, 0);
        EXPECT_LT(item->screenX, 1600);
        EXPECT_GE(item->screenY, 0);
        EXPECT_LT(item->screenY, 900);
        if (previous) {
            EXPECT_GT(item->screenX, previous->screenX) << "further south than the body before";
            EXPECT_LT(item->screenY, ItemOf(2)->screenY) << "higher than Mercury";
        }
        previous = item;
    }
}

TEST_F(SkySceneTest, TheAfternoonSunShinesInADaylitSky)
{
    const std::unique_ptr<SceneSkyView> view = SetUp(DaylightScene());
    image_test::SmallImage canvas(1600, 900);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/scene-c-daylight.png");

    EXPECT_NE(background_->skyColour, (TRGBColour {0, 0, 0})) << "a daylit sky";
    EXPECT_LT(background_->skyLimit, kNoSkyLimit);
    const std::optional<TBodyDrawItem> sun = ItemOf(kSunId);
    const std::optional<TBodyDrawItem> moon = ItemOf(kMoonId);
    ASSERT_TRUE(sun.has_value());
    ASSERT_TRUE(moon.has_value());
    EXPECT_TRUE(sun->onScreen);
    EXPECT_TRUE(moon->onScreen);
    EXPECT_LT(sun->screenX, 800) << "the Sun stands east of the meridian";
    EXPECT_GT(moon->screenX, 1000) << "the Moon stands in the south-west";
}

// Five views of 300 x 300 pixels at the dawn's moment, each centred on a
// body at the scale that makes its disc 200 pixels across, side by side.
TEST_F(SkySceneTest, CloseUpsShowEachBodyAsADiscOfTwoHundredPixels)
{
    constexpr std::int16_t kSide = 300;
    constexpr double kDiscPixels = 200.0;
    constexpr SceneBody kCloseUps[] = {{5, "Moon"}, {3, "Venus"}, {6, "Mars"}, {9, "Jupiter"}, {17, "Saturn"}};
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = kSide;
    scene.height = kSide;
    {
        const std::unique_ptr<SceneSkyView> dawn = SetUp(scene);
        image_test::SmallImage positions(kSide, kSide);
        DrawScene(*dawn, positions);
    }
    image_test::SmallImage strip(static_cast<std::int16_t>(std::size(kCloseUps) * kSide), kSide);
    ASSERT_TRUE(strip.ok);
    strip.Begin();
    std::int32_t left = 0;
    for (const SceneBody& closeUp : kCloseUps) {
        SCOPED_TRACE(closeUp.name);
        TSolarBody* body = state_.FindBody(closeUp.id);
        ASSERT_NE(body, nullptr);
        ASSERT_GT(body->GetAngularDiameter(), 0.0);
        scene.scale = kDiscPixels / body->GetAngularDiameter();
        const std::unique_ptr<SceneSkyView> view = SetUp(scene);
        view->LookAt(body->GetDirection());
        EXPECT_DOUBLE_EQ(view->GetProjection()->GetScale(), scene.scale);
        image_test::SmallImage canvas(kSide, kSide);
        DrawScene(*view, canvas);
        const std::optional<TBodyDrawItem> item = ItemOf(closeUp.id);
        ASSERT_TRUE(item.has_value());
        EXPECT_NEAR(item->screenX, kSide / 2, 2);
        EXPECT_NEAR(item->screenY, kSide / 2, 2);
        EXPECT_NEAR(body->GetApparentSize(*view->GetProjection()), kDiscPixels, 2.0);
        for (std::int32_t v = 0; v < kSide; ++v) {
            for (std::int32_t h = 0; h < kSide; ++h) {
                strip.image.PutPixel(left + h, v, canvas.Pixel(h, v));
            }
        }
        left += kSide;
    }
    WriteTestOutputPng(strip.image, "solarsystem/closeups.png");
}

// An observer 1,000 km below the Earth's surface sees the inside view.
TEST_F(SkySceneTest, InsideTheEarthTheViewIsThePatternAndItsCaption)
{
    constexpr double kKilometresPerAu = 149597870.7;
    constexpr double kDepthFromCentre = 5378.0;   // kilometres
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = 800;
    scene.height = 450;
    std::unique_ptr<SceneSkyView> view = SetUp(scene);
    TSolarBody* earth = state_.FindBody(kEarthId);
    ASSERT_NE(earth, nullptr);
    Vector3 centre;
    earth->GetHeliocentricPositionAt(centre, view->GetClock()->GetDynamicalCenturies(), state_.stamp, 1e-9);
    auto inside = std::make_unique<TSpaceLocation>(&state_);
    inside->SetPosition(Vector3 {centre.x + kDepthFromCentre / kKilometresPerAu, centre.y, centre.z});
    state_.SetLocation(std::move(inside));
    ++state_.stamp;
    state_.BroadcastMessage(kMsgLocationChanged, nullptr);
    view = std::make_unique<SceneSkyView>(state_, scene);

    image_test::SmallImage canvas(scene.width, scene.height);
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/inside-earth.png");
    EXPECT_NEAR(earth->GetDistance() * kKilometresPerAu, kDepthFromCentre, 10.0) << "the light time moves the Earth a little";
    EXPECT_TRUE(ItemOf(kEarthId).has_value());
}

} // namespace
