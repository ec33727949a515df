#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/drawing/draw_context.h"
#include "graphics/body_texture.h"
#include "graphics/clipped_pen.h"
#include "graphics/global_sky_grid.h"
#include "graphics/warp_tables.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/warp_test_body.h"
#include "tests/support/test_output.h"

namespace {

using image_test::SmallImage;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kSky = 0x000020;

// The quadrant map warped onto a sphere of radius 100 pixels in the middle
// of a 260-pixel image filled with the sky colour.
class WarpRender : public WarpSphereTest {
protected:
    void SetUp() override
    {
        WarpSphereTest::SetUp();
        image_.Begin();
        FillSky();
    }

    void FillSky()
    {
        image_.image.BeginPixelAccess();
        for (std::int32_t v = 0; v < kWarpImageSide; ++v) {
            for (std::int32_t h = 0; h < kWarpImageSide; ++h) {
                image_.image.PutPixel(h, v, kSky);
            }
        }
    }

    bool Warp()
    {
        return texture_.DrawWarpedPicture(body_, &image_.image, false, {0, 0, kWarpImageSide, kWarpImageSide}, {0, 0, 0x2020});
    }
    std::uint32_t At(std::int32_t h, std::int32_t v) { return image_.Pixel(h, v) & 0xFFFFFF; }
    static double FromCentre(std::int32_t h, std::int32_t v) { return std::hypot(h - kWarpSphereCentre + 0.5, v - kWarpSphereCentre + 0.5); }

    TBodyTexture texture_ {kQuadrantMap, -1};
};

TEST_F(WarpRender, TheMapLandsOnTheSphereWestLeftNorthUpAndCoversTheDiscExactly)
{
    ASSERT_TRUE(Warp());
    image_.image.BeginPixelAccess();
    WriteTestOutputPng(image_.image, "warp-quadrants.png");
    // Seen from above longitude 0: the western quarter of the view shows
    // longitudes -90 to 0, north up.
    struct Spot {
        std::int32_t h, v;
        std::uint32_t colour;
    };
    for (const Spot& spot : {Spot {80, 80, kRed}, Spot {180, 80, kGreen}, Spot {80, 180, kBlue},
                             Spot {180, 180, kYellow}, Spot {40, 125, kRed}, Spot {220, 135, kYellow}}) {
        EXPECT_EQ(At(spot.h, spot.v), spot.colour) << spot.h << ", " << spot.v;
    }
    std::int32_t holes = 0;
    std::int32_t spills = 0;
    for (std::int32_t v = 0; v < kWarpImageSide; ++v) {
        for (std::int32_t h = 0; h < kWarpImageSide; ++h) {
            const double r = FromCentre(h, v);
            const std::uint32_t colour = At(h, v);
            if (r < kWarpSphereRadius - 1.5 && colour == kSky) {
                ++holes;
            }
            if (r > kWarpSphereRadius + 1.5 && colour != kSky) {
                ++spills;
            }
        }
    }
    EXPECT_EQ(holes, 0) << "pixels of the disc left unpainted";
    EXPECT_EQ(spills, 0) << "pixels painted outside the disc";
}

TEST_F(WarpRender, NeighbouringTrianglesLeaveNoPixelUncoveredAtAnyTurnOfTheSphere)
{
    constexpr std::int16_t kBigSide = 460;
    constexpr std::int32_t kBigCentre = kBigSide / 2;
    for (int turn = 0; turn < 12; ++turn) {
        SCOPED_TRACE(turn);
        SmallImage big(kBigSide, kBigSide);
        ASSERT_TRUE(big.ok);
        big.Begin();
        for (std::int32_t v = 0; v < kBigSide; ++v) {
            for (std::int32_t h = 0; h < kBigSide; ++h) {
                big.image.PutPixel(h, v, kSky);
            }
        }
        TestSphereBody body({kBigCentre, kBigCentre}, 199.5 + turn * 0.37);
        body.record.SetResourceFile(pictures_);
        // The view turned about the screen's vertical and tilted toward a pole.
        const double around = 0.3 + turn * 0.41;
        const double tilt = 0.2 + turn * 0.13;
        body.toward = {std::cos(tilt) * std::cos(around), std::cos(tilt) * std::sin(around), std::sin(tilt)};
        body.right = {-std::sin(around), std::cos(around), 0.0};
        body.down = {std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), -std::cos(tilt)};
        TBodyTexture texture(kQuadrantMap, -1);
        ASSERT_TRUE(texture.DrawWarpedPicture(body, &big.image, false, {0, 0, kBigSide, kBigSide}, {0, 0, 0}));
        big.image.BeginPixelAccess();
        if (turn == 0) {
            WriteTestOutputPng(big.image, "warp-turned.png");
        }
        std::int32_t holes = 0;
        for (std::int32_t v = 0; v < kBigSide; ++v) {
            for (std::int32_t h = 0; h < kBigSide; ++h) {
                const double r = std::hypot(h - kBigCentre + 0.5, v - kBigCentre + 0.5);
                if (r < body.DiscSize() / 2.0 - 2.0 && (big.Pixel(h, v) & 0xFFFFFF) == kSky) {
                    ++holes;
                }
            }
        }
        EXPECT_EQ(holes, 0) << "pixels between neighbouring triangles left unpainted";
    }
}

TEST_F(WarpRender, SixteenBitImagesTakeTheMapInTheirOwnPixels)
{
    SmallImage shallow(kWarpImageSide, kWarpImageSide, kPixelFormatL555);
    ASSERT_TRUE(shallow.ok);
    shallow.Begin();
    const std::uint32_t untouched = shallow.Pixel(5, 5);
    ASSERT_TRUE(texture_.DrawWarpedPicture(body_, &shallow.image, false, {0, 0, kWarpImageSide, kWarpImageSide}, {0, 0, 0}));
    shallow.image.BeginPixelAccess();
    WriteTestOutputPng(shallow.image, "warp-quadrants-16.png");
    struct Spot {
        std::int32_t h, v;
        TRGBColour colour;
    };
    for (const Spot& spot : {Spot {80, 80, {0xFFFF, 0, 0}}, Spot {180, 80, {0, 0xFFFF, 0}},
                             Spot {80, 180, {0, 0, 0xFFFF}}, Spot {180, 180, {0xFFFF, 0xFFFF, 0}}}) {
        EXPECT_EQ(shallow.Pixel(spot.h, spot.v), shallow.image.PixelValueFromRGB(spot.colour)) << spot.h << ", " << spot.v;
    }
    EXPECT_EQ(shallow.Pixel(5, 5), untouched) << "outside the disc";
}

TEST_F(WarpRender, TheUnlitSideFadesUnderGradualShading)
{
    body_.style = 5;
    body_.sun = {0.0, 1.0, 0.0};   // the Sun over 90 degrees east: the right half is lit
    ASSERT_TRUE(Warp());
    image_.image.BeginPixelAccess();
    WriteTestOutputPng(image_.image, "warp-shaded.png");
    const auto brightness = [this](std::int32_t h, std::int32_t v) {
        const std::uint32_t c = At(h, v);
        return static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF);
    };
    EXPECT_LT(brightness(45, 80), 40) << "the night side";
    EXPECT_GT(brightness(215, 80), 200) << "the noon side";
    EXPECT_GT(brightness(150, 80), brightness(110, 80)) << "light grows toward the Sun";
}

TEST_F(WarpRender, AShapePaintedRightAfterTheWarpCoversExactlyItsOwnPixels)
{
    ASSERT_TRUE(Warp());
    gDrawContext.SetForeColor({0, 0, 0});
    gDrawContext.PaintRect({0, 0, kWarpImageSide, kWarpSphereCentre});
    image_.image.BeginPixelAccess();
    WriteTestOutputPng(image_.image, "warp-then-shape.png");
    for (std::int32_t v = 0; v < kWarpImageSide; v += 3) {
        for (std::int32_t h = 0; h < kWarpSphereCentre; h += 3) {
            ASSERT_EQ(At(h, v), 0u) << h << ", " << v;
        }
    }
    EXPECT_EQ(At(180, 80), kGreen) << "the warp beside the shape stays";
    EXPECT_EQ(At(180, 180), kYellow);
    EXPECT_EQ(At(250, 10), kSky);
}

TEST_F(WarpRender, AxisStubsLeaveThePolesInTheirColoursUnlessHiddenOffViewOrInCharts)
{
    constexpr std::uint32_t kStubCyan = 0x00FFFF;
    constexpr std::uint32_t kStubBlack = 0;
    constexpr std::uint32_t kStubAbsent = kSky;
    BuildSharedSphereGridTables();
    TGlobalSkyGrid grid(kCoarseSphereColumns, kCoarseSphereRows, CoarseSphereGridTables());
    struct Case {
        const char* what;
        bool frontPass;
        bool northTiltedAway;
        bool centreBehindViewer;
        bool chart;
        std::uint32_t north;
        std::uint32_t south;
    };
    const Case cases[] = {
        {"behind pass", false, false, false, false, kStubCyan, kYellow},
        {"front pass, both poles on the rim", true, false, false, false, kStubCyan, kYellow},
        {"front pass, north tilted away", true, true, false, false, kStubAbsent, kYellow},
        {"behind pass, north tilted away", false, true, false, false, kStubCyan, kYellow},
        {"centre off the view", false, false, true, false, kStubAbsent, kStubAbsent},
        {"chart", false, false, false, true, kStubBlack, kStubBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillSky();
        TestSphereBody body({kWarpSphereCentre, kWarpSphereCentre}, kWarpSphereRadius);
        if (c.northTiltedAway) {
            body.toward = {0.8, 0.0, -0.6};
            body.down = {-0.6, 0.0, -0.8};
        }
        if (c.centreBehindViewer) {
            body.centreDirection = {-body.centreDirection.x, -body.centreDirection.y, -body.centreDirection.z};
        }
        body.GetView().chartView = c.chart;
        gSkyPen.SetClipRect({0, 0, kWarpImageSide, kWarpImageSide});
        grid.SetBody(&body);
        grid.DrawAxisStubs(c.frontPass);
        image_.image.BeginPixelAccess();
        // Along the axis, a quarter of the stub's length out from each pole.
        const double out = c.northTiltedAway ? 0.8 : 1.0;
        const auto north = static_cast<std::int32_t>(kWarpSphereCentre - kWarpSphereRadius * 1.1 * out);
        const auto south = static_cast<std::int32_t>(kWarpSphereCentre + kWarpSphereRadius * 1.1 * out);
        EXPECT_EQ(At(kWarpSphereCentre, north), c.north);
        EXPECT_EQ(At(kWarpSphereCentre, south), c.south);
    }
}

} // namespace

