/*
 * Draws a four-coloured map onto the Moon through the sky view and judges the result by counting
 * pixels of known colours. The test's own display replaces the usual one for the second of two
 * drawings and runs just the surface steps: stubs, map, grid, stubs again. It takes centre, size
 * and time from gBodyDrawState, and records whether the map was drawn so that the test can check
 * this before it trusts a count. A smaller test covers the shared grid that InitBodySurfaceDrawing
 * creates.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "graphics/clipped_pen.h"
#include "graphics/global_sky_grid.h"
#include "graphics/body_texture.h"
#include "platform/file_spec.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/body_surface.h"
#include "tests/solarsystem/hand_made_map.h"
#include "tests/solarsystem/sky_scene.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_output.h"

namespace {

constexpr std::int32_t kMoonBodyId = 5;
constexpr std::int16_t kMoonSurfaceMap = 15310;
// The quadrants of the hand-made map: west red over blue, east green over
// magenta, so that none is a colour of the grid or the stubs.
constexpr std::uint32_t kQuadrantColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};
constexpr std::uint32_t kNorthStub = 0x00FFFF;
constexpr std::uint32_t kGridLine = 0x444444;

// The hand-made map: its four quadrants in their colours.
QImage QuadrantMap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lower half adds 2 and the right half adds 1, giving the index into
            // kQuadrantColours: in a 240 by 120 map, pixel (130, 70) gets 2 + 1 = 3, the magenta.
            const int quadrant = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            image.setPixel(x, y, 0xFF000000u | kQuadrantColours[quadrant]);
        }
    }
    return image;
}

// A full disc of the surface alone: the axis stubs behind, the warped map,
// every grid line, the stubs in front.
class SurfaceOnlyDisplay : public TSolarSystemDisplay {
public:
    void DrawFullDisc(TSolarBody& body) override
    {
        ++calls;
        TSkyViewLayersInterface& view = BodyDrawingView(body);
        BodyProjectionInput input;
        input.projection = view.GetProjection();
        input.centre = {gBodyDrawState.centreV, gBodyDrawState.centreH};
        input.size = static_cast<std::int32_t>(gBodyDrawState.size);
        input.halfSize = static_cast<std::int32_t>(gBodyDrawState.halfSize);
        input.time = gBodyDrawState.time;
        input.phaseStyle = 1;
        // Lighting, frames and projection are prepared before the first drawing call, so that
        // stubs, map and grid all work from the same setup.
        PrepareBodyLighting(body, input);
        BuildBodyFrames(body);
        SetUpBodyProjection(body);
        const auto half = static_cast<std::int16_t>(gBodyDrawState.halfSize);
        const Rect16 bounds {static_cast<std::int16_t>(gBodyDrawState.centreV - half),
                             static_cast<std::int16_t>(gBodyDrawState.centreH - half),
                             static_cast<std::int16_t>(gBodyDrawState.centreV + half),
                             static_cast<std::int16_t>(gBodyDrawState.centreH + half)};
        // The map gets the whole square around the disc, while the grid gets just the part of it
        // inside the image, since a disc near the edge can reach past the frame.
        const Rect16 clip = IntersectRect16(bounds, gBodyDrawState.image->GetFrame());
        // Later steps paint over earlier ones. The stubs behind go first so that the map can cover
        // them, and those in front go last so that neither map nor grid hides them.
        DrawBodyAxisStubs(body, false);
        textured = DrawBodySurfaceTexture(body, false, bounds, {0, 0, 0});
        BodySurfaceGridRequest grid;
        grid.grid = true;
        grid.meridian = true;
        grid.equator = true;
        DrawBodySurfaceGrid(body, clip, grid);
        DrawBodyAxisStubs(body, true);
    }

    bool textured = false;
    int calls = 0;
};

class BodySurfaceScene : public SkySceneTest {
protected:
    BodySurfaceScene() { InitBodySurfaceDrawing(); }
    // Puts the base fixture's display back while surfaceDisplay_ still exists; members are
    // destroyed after this body, so the installed pointer is not left on a dead object.
    ~BodySurfaceScene() override { platform::Installed<TSolarSystemDisplayInterface>::Install(&display_->Get()); }

    HandMadeMapFile maps_ {kMoonSurfaceMap, QuadrantMap(240, 120), "maps.qtr"};
    SurfaceOnlyDisplay surfaceDisplay_;
};

TEST_F(BodySurfaceScene, TheSurfaceGridIsMadeOnceOverTheCoarseSphereTables)
{
    ASSERT_NE(gSurfaceGrid, nullptr);
    const TGlobalSkyGrid* first = gSurfaceGrid.get();
    InitBodySurfaceDrawing();
    // A second initialisation must keep the same object, or pointers taken to the grid earlier
    // would dangle.
    EXPECT_EQ(gSurfaceGrid.get(), first);
    EXPECT_EQ(gSurfaceGrid->GetColumns(), 72);
    EXPECT_EQ(gSurfaceGrid->GetRows(), 32);
    // Comparing addresses, not values, shows that the grid shares the coarse tables instead of
    // holding a copy.
    EXPECT_EQ(gSurfaceGrid->GetTables().rowCosine.data(), CoarseSphereGridTables().rowCosine.data());
}

TEST_F(BodySurfaceScene, AMapWarpedOntoTheMoonFillsItsDiscUnderItsGridAndPoleStub)
{
    constexpr std::int16_t kSide = 300;
    constexpr double kDiscPixels = 200.0;
    SkySceneSettings scene = DawnPlanetsScene();
    scene.width = kSide;
    scene.height = kSide;
    {
        const std::unique_ptr<SceneSkyView> dawn = ShowScene(scene);
        image_test::SmallImage positions(kSide, kSide);
        // This picture is thrown away. The drawing comes before the Moon's direction and angular
        // diameter are read, and those aim and scale the second view.
        DrawScene(*dawn, positions);
    }
    TSolarBody* moon = state_.FindBody(kMoonBodyId);
    ASSERT_NE(moon, nullptr);
    TSolarBodyRecord& record = *moon->GetRecord();
    // The map has to be given to the Moon before the lookup below, which must then return this id
    // from this very resource file.
    maps_.GiveTo(moon);
    const BodyWarpPicture picture = FindBodyWarpPicture(record, true);
    ASSERT_TRUE(picture.found) << "no alternate: the surface map";
    EXPECT_EQ(picture.id, kMoonSurfaceMap);
    EXPECT_EQ(picture.resourceFile, maps_.File());

    // Pixels divided by angle: at this scale the Moon is 200 pixels across, which leaves about 50
    // on each side of the 300-pixel canvas to catch spills.
    scene.scale = kDiscPixels / moon->GetAngularDiameter();
    const std::unique_ptr<SceneSkyView> view = ShowScene(scene);
    view->LookAt(moon->GetDirection());
    const platform::ScopedInstall<TSolarSystemDisplayInterface> surfaceOnly(&surfaceDisplay_);
    image_test::SmallImage canvas(kSide, kSide);
    gSkyPen.SetClipRect({0, 0, kSide, kSide});
    DrawScene(*view, canvas);
    WriteTestOutputPng(canvas.image, "solarsystem/surface-quadrants.png");
    const std::optional<TBodyDrawItem> item = ItemOf(kMoonBodyId);
    ASSERT_TRUE(item.has_value());
    // Without exactly one call and a drawn map, the counts below would say nothing about the warp.
    ASSERT_EQ(surfaceDisplay_.calls, 1);
    ASSERT_TRUE(surfaceDisplay_.textured);

    std::int32_t mapPixels = 0;
    std::int32_t gridPixels = 0;
    std::int32_t stubPixels = 0;
    std::int32_t discPixels = 0;
    std::int32_t spills = 0;
    std::int32_t coloursSeen[4] = {};
    for (std::int32_t v = 0; v < kSide; ++v) {
        for (std::int32_t h = 0; h < kSide; ++h) {
            const std::uint32_t colour = canvas.Pixel(h, v) & 0xFFFFFF;
            // Distance from the disc's centre to the middle of the pixel, hence the 0.5.
            const double r = std::hypot(h - item->screenX + 0.5, v - item->screenY + 0.5);
            std::int32_t quadrant = -1;
            for (std::int32_t q = 0; q < 4; ++q) {
                // Exact matches count, so a blended colour belongs to no quadrant and leaves -1.
                quadrant = colour == kQuadrantColours[q] ? q : quadrant;
            }
            // Pixels within 2 of the limb, from 98 to 102, are left out of both tests because
            // rounding decides which side they fall on.
            if (r < kDiscPixels / 2 - 2) {
                ++discPixels;
                mapPixels += quadrant >= 0 ? 1 : 0;
                gridPixels += colour == kGridLine ? 1 : 0;
                if (quadrant >= 0) {
                    ++coloursSeen[quadrant];
                }
            } else if (r > kDiscPixels / 2 + 2 && quadrant >= 0) {
                ++spills;
            }
            stubPixels += colour == kNorthStub ? 1 : 0;
        }
    }
    // The inner disc of radius 98 holds about 30,000 pixels, so some 24,000 must show the map; the
    // rest is room for grid lines and stub.
    EXPECT_GT(mapPixels, discPixels * 8 / 10) << "the map covers the disc between the grid lines";
    EXPECT_GT(gridPixels, 500) << "the grid lines";
    EXPECT_EQ(spills, 0) << "map pixels outside the disc";
    EXPECT_GT(stubPixels, 8) << "the north stub";
    EXPECT_GE(std::count_if(std::begin(coloursSeen), std::end(coloursSeen), [](std::int32_t n) { return n > 100; }), 2)
        << "more than one quadrant faces the viewer";
}

} // namespace
