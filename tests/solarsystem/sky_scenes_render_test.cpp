#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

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

} // namespace
