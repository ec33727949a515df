/*
 * Checks the glow's two ways of drawing: the falloff table with its shades, and the glow picture
 * added onto a deep image. The table and shade tests need only a TGlowRenderer and look at its
 * bands, colours and count of shade computations. The picture tests share a fixture that fills a
 * small image with one sky colour, so a changed pixel shows where the glow was drawn. The last
 * test loads the picture itself and compares it with its formula pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/offscreen_image.h"
#include "graphics/picture.h"
#include "platform/four_cc.h"
#include "solarsystem/glow_renderer.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"

namespace {

using image_test::SmallImage;

// The result is signed so that channels can be compared and subtracted without wrapping. In these
// 32-bit pixels shift 16 gives red, 8 green and 0 blue.
std::int32_t Channel(std::uint32_t pixel, int shift)
{
    return static_cast<std::int32_t>((pixel >> shift) & 0xFF);
}

TEST(GlowFalloffTest, EntriesNameAShadeOrNothingAndBandsStayWithinTheTable)
{
    const TGlowRenderer glow;
    std::int32_t written = 0;
    for (const auto& band : glow.Falloff()) {
        for (const std::uint8_t entry : band) {
            EXPECT_LE(entry, 8);
            written += entry != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(written, 0);
    // Near the centre nearly every position is written with a bright shade;
    // at the rim most are left alone.
    EXPECT_EQ(std::count(glow.Falloff()[0].begin(), glow.Falloff()[0].end(), 0), 0);
    EXPECT_GT(std::count(glow.Falloff()[23].begin(), glow.Falloff()[23].end(), 0), 20);

    for (const std::int32_t radius : {1, 2, 3, 7, 50, 91, 280, 1000}) {
        // The glow ends at 4 / 1.2 radii, rounded down by the integer division: 3 for radius 1, 23
        // for radius 7, 166 for radius 50. The position at the reach itself is already outside, so
        // the last one with a band is reach - 1.
        const std::int32_t reach = 4 * radius * 100 / 120;
        EXPECT_EQ(TGlowRenderer::BandAt(0, radius), reach > 0 ? 0 : -1) << radius;
        if (reach > 0) {
            const std::int32_t last = TGlowRenderer::BandAt(reach - 1, radius);
            EXPECT_GE(last, 0) << radius;
            EXPECT_LE(last, 23) << radius;
        }
        EXPECT_EQ(TGlowRenderer::BandAt(reach, radius), -1) << radius;
    }
}

TEST(GlowShadesTest, ShadeZeroIsWhiteAndNoShadeIsDarkerThanTheColour)
{
    TGlowRenderer glow;
    for (const TRGBColour colour : {TRGBColour {0, 0, 0}, TRGBColour {0x2000, 0x4000, 0xC000},
                                    TRGBColour {0xFFFF, 0x8000, 0x0100}, TRGBColour {0xFFFF, 0xFFFF, 0xFFFF}}) {
        glow.SetGlowColour(colour);
        EXPECT_EQ(glow.Shades()[0], kWhiteColour);
        // No shade may fall below the colour in any channel, so a channel of 0xFFFF has to stay at
        // 0xFFFF through all the shades.
        for (const TRGBColour& shade : glow.Shades()) {
            EXPECT_GE(shade.red, colour.red);
            EXPECT_GE(shade.green, colour.green);
            EXPECT_GE(shade.blue, colour.blue);
        }
    }
    // Black's shades fall as 65535 exp(-0.27 j); a bright colour's more
    // slowly.
    glow.SetGlowColour({0, 0, 0});
    // 65535 x exp(-0.27 x 5) = 65535 x 0.25924, which is 16989 after rounding.
    EXPECT_EQ(glow.Shades()[5].red, 16989);
    EXPECT_EQ(glow.Shades()[10].red, 4404);
    glow.SetGlowColour({0x8000, 0x8000, 0x8000});
    EXPECT_EQ(glow.Shades()[5].red, 41103);
}

TEST(GlowShadesTest, TheSameColourTwiceComputesNothing)
{
    TGlowRenderer glow;
    glow.SetGlowColour({0x1000, 0x2000, 0x3000});
    // Held by value: a reference could end up comparing the renderer's shades with themselves.
    const auto shades = glow.Shades();
    glow.SetGlowColour({0x1000, 0x2000, 0x3000});
    EXPECT_EQ(glow.ShadeComputations(), 1);
    EXPECT_EQ(glow.Shades(), shades);
    // One step in one channel is enough to count as another colour, so the shades are computed
    // again.
    glow.SetGlowColour({0x1000, 0x2000, 0x3001});
    EXPECT_EQ(glow.ShadeComputations(), 2);
}

class GlowPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the image
        // without checking it again.
        ASSERT_TRUE(sky_.ok);
        sky_.Begin();
        for (std::int32_t v = 0; v < 100; ++v) {
            for (std::int32_t h = 0; h < 120; ++h) {
                sky_.image.PutPixel(h, v, kSky);
            }
        }
    }

    static constexpr std::uint32_t kSky = 0x00303A80;
    // No test names this member; it is held for its lifetime. Being declared before sky_, it is
    // constructed first and destroyed last.
    ProgramResources resources_;
    SmallImage sky_ {120, 100};
};

TEST_F(GlowPictureTest, TheGlowIsAddedOntoTheSkyWithSaturationAndBlackLeavesItAlone)
{
    TGlowRenderer glow;
    // The centre is given as (v, h) but Pixel takes (h, v), so {50, 60} is read back at Pixel(60,
    // 50). With radius 40 the square spans h 20 to 100 and v 10 to 90.
    glow.DrawGlowPicture(sky_.image, {50, 60}, 40, TGlowRenderer::kGlowPictureId);
    // The centre saturates in red and green and brightens blue.
    const std::uint32_t centre = sky_.Pixel(60, 50);
    // At full weight the sums would be 48 + 255, 58 + 242 and 128 + 217. Each passes 255, so each
    // channel must stop there and not carry into its neighbour.
    EXPECT_EQ(Channel(centre, 16), 0xFF);
    EXPECT_EQ(Channel(centre, 8), 0xFF);
    EXPECT_EQ(Channel(centre, 0), 0xFF);
    // Halfway out the glow adds without reaching white, evenly round the centre.
    const std::uint32_t east = sky_.Pixel(80, 50);
    // 20 of 40 pixels out the weight is 0.5^2.2, about 0.218, which adds some 55 to the sky's red
    // of 48.
    EXPECT_GT(Channel(east, 16), Channel(kSky, 16));
    EXPECT_LT(Channel(east, 16), 0xFF);
    EXPECT_NEAR(Channel(sky_.Pixel(40, 50), 16), Channel(east, 16), 2);
    EXPECT_NEAR(Channel(sky_.Pixel(60, 30), 16), Channel(east, 16), 2);
    // The square's corners are black in the picture: the sky is untouched
    // there, and outside the square.
    EXPECT_EQ(sky_.Pixel(21, 11), kSky);
    EXPECT_EQ(sky_.Pixel(98, 88), kSky);
    EXPECT_EQ(sky_.Pixel(5, 50), kSky);
}

TEST_F(GlowPictureTest, AMissingPictureAndThePaletteHaloOnADeepImageDrawNothing)
{
    TGlowRenderer glow;
    glow.DrawGlowPicture(sky_.image, {50, 60}, 40, 6388);
    glow.DrawGlow(sky_.image, {50, 60}, 40, {0x8000, 0x8000, 0xFFFF}, sky_.image.GetFrame());
    for (std::int32_t v = 0; v < 100; v += 3) {
        for (std::int32_t h = 0; h < 120; h += 3) {
            ASSERT_EQ(sky_.Pixel(h, v), kSky) << h << "," << v;
        }
    }
    // The palette halo has to give up before it sets its colour, so not even the shades are
    // computed.
    EXPECT_EQ(glow.ShadeComputations(), 0);
}

// The built glow picture follows its formula: each channel round(255 x w x
// tint), w = (1 - rho)^2.2 inside the circle of radius 128, 0 beyond.
TEST_F(GlowPictureTest, TheBuiltGlowPictureMatchesItsFormula)
{
    TPicture picture;
    ASSERT_TRUE(picture.Load(platform::MakeFourCC("PICT"), TGlowRenderer::kGlowPictureId, TPicture::kFull, &sky_.image));
    ASSERT_EQ(picture.GetFrame(), (platform::ToolboxRect {0, 0, 256, 256}));
    // Pins red to bits 16 to 23, on which the shift 16 - 8 * c below depends.
    ASSERT_EQ(sky_.image.PixelValueFromRGB({0xFFFF, 0, 0}), 0xFF0000u);
    std::uint8_t* const* rows = picture.GetRowTable();
    ASSERT_NE(rows, nullptr);
    constexpr double kTint[3] = {1.00, 0.95, 0.85};
    for (std::int32_t y = 0; y < 256; ++y) {
        for (std::int32_t x = 0; x < 256; ++x) {
            // Distances are taken from pixel centres. The middle, 128, falls between pixels 127
            // and 128, so the picture is symmetric about it.
            const double rho = std::hypot(x + 0.5 - 128.0, y + 0.5 - 128.0) / 128.0;
            // Beyond the circle 1 - rho is negative, and pow of a negative base with exponent 2.2
            // is NaN, hence the test on rho. At rho = 0.5 the channels come to 55, 53 and 47.
            const double weight = rho <= 1.0 ? std::pow(1.0 - rho, 2.2) : 0.0;
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, rows[y] + 4 * x, sizeof pixel);
            for (int c = 0; c < 3; ++c) {
                const auto expected = static_cast<std::int32_t>(std::lround(255.0 * weight * kTint[c]));
                ASSERT_NEAR(Channel(pixel, 16 - 8 * c), expected, 1) << x << "," << y << " channel " << c;
            }
        }
    }
    picture.Release();
}

} // namespace
