#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/skydata/stars/built_star_sky.h"
#include "tests/support/test_output.h"

// The shipped stars drawn as a person first sees them, written under
// test-output/skydata/ to be looked at: shapes, Greek letters, crowded
// labels moved aside, no seams at cell, chunk, band or region edges.

namespace {

constexpr std::int16_t kDeepLimit = 1050;

class StarSkyRenderTest : public BuiltStarSkyTest {
protected:
    void UseNames(bool standard, std::int16_t count)
    {
        TStarOptions& options = Options();
        options.SetDefaults();
        options.labelsShown = true;
        options.labelCount = count;
        options.standardNames = standard;
        options.bayerLetter = true;
        options.includeConstellation = true;
        options.properName = false;
        StarType().antialiased = true;
    }
};

// The mean colour of the pixels within a few pixels of the middle of the
// view, as a hue in degrees (0 red, 120 green, 240 blue) and a saturation.
struct MeanColour {
    double hue;
    double saturation;
};

MeanColour MeanColourAroundTheMiddle(image_test::SmallImage& canvas, std::int32_t reach)
{
    const std::int32_t middleH = canvas.image.Width() / 2;
    const std::int32_t middleV = canvas.image.Height() / 2;
    double channels[3] = {0.0, 0.0, 0.0};
    canvas.Begin();
    for (std::int32_t v = middleV - reach; v <= middleV + reach; ++v) {
        for (std::int32_t h = middleH - reach; h <= middleH + reach; ++h) {
            const std::uint32_t pixel = canvas.Pixel(h, v);
            channels[0] += (pixel >> 16) & 0xFF;
            channels[1] += (pixel >> 8) & 0xFF;
            channels[2] += pixel & 0xFF;
        }
    }
    const auto [r, g, b] = channels;
    const double hue = std::atan2(std::sqrt(3.0) * (g - b), 2.0 * r - g - b) * 180.0 / std::numbers::pi;
    const double largest = std::max({r, g, b});
    return {hue < 0.0 ? hue + 360.0 : hue, largest > 0.0 ? (largest - std::min({r, g, b})) / largest : 0.0};
}

// Sprites take their star's colour from its spectral class: the red
// supergiant Betelgeuse (M1) reddish, Rigel (B8) and the pair Acrux (B0.5
// and B1, under one Hipparcos number) bluish. At 20 degrees all three are
// discs; the brightest stars of narrower fields are the star icons, whose
// colours are their own.
TEST_F(StarSkyRenderTest, BetelgeuseIsDrawnReddishAndRigelAndAcruxBluish)
{
    UseNames(true, 10);
    Options().labelsShown = false;
    const struct {
        const char* name;
        double hours;
        double degrees;
        bool reddish;
    } stars[] = {
        {"Betelgeuse", 5.0 + 55.0 / 60.0 + 10.3 / 3600.0, 7.0 + 24.0 / 60.0 + 25.0 / 3600.0, true},
        {"Rigel", 5.0 + 14.0 / 60.0 + 32.3 / 3600.0, -(8.0 + 12.0 / 60.0 + 6.0 / 3600.0), false},
        {"Acrux", 12.0 + 26.0 / 60.0 + 35.9 / 3600.0, -(63.0 + 5.0 / 60.0 + 56.7 / 3600.0), false},
    };
    for (const auto& star : stars) {
        SCOPED_TRACE(star.name);
        LookAtStars(star.hours, star.degrees, 20.0, {200, 200}, kDeepLimit);
        const MeanColour colour = MeanColourAroundTheMiddle(*DrawStars(), 8);
        EXPECT_GT(colour.saturation, 0.01) << "not grey";
        if (star.reddish) {
            EXPECT_TRUE(colour.hue < 30.0 || colour.hue > 330.0) << colour.hue;
        } else {
            EXPECT_TRUE(colour.hue > 190.0 && colour.hue < 260.0) << colour.hue;
        }
    }
}

TEST_F(StarSkyRenderTest, CassiopeiaAndPerseusAlongTheMilkyWay)
{
    UseNames(true, 30);
    LookAtStars(2.0, 60.0, 100.0, {1080, 1920}, kDeepLimit);
    auto canvas = DrawStars();
    EXPECT_GE(layer_->faintestMagnitude, kDeepLimit - 1);
    WriteTestOutputPng(canvas->image, "skydata/stars-cassiopeia.png");
}

TEST_F(StarSkyRenderTest, OrionWithBayerLettersInSpritesAndChartColours)
{
    UseNames(false, 30);
    LookAtStars(5.0 + 35.0 / 60.0, 0.0, 40.0, {750, 1000}, kDeepLimit);
    WriteTestOutputPng(DrawStars()->image, "skydata/stars-orion.png");

    view_->chartView = true;
    WriteTestOutputPng(DrawStars()->image, "skydata/stars-orion-chart.png");
}

TEST_F(StarSkyRenderTest, ThePleiadesAsDotsAndAsSprites)
{
    UseNames(true, 10);
    Options().labelsShown = false;
    StarType().antialiased = false;
    LookAtStars(3.0 + 47.0 / 60.0, 24.0 + 7.0 / 60.0, 4.0, {600, 600}, kDeepLimit);
    WriteTestOutputPng(DrawStars()->image, "skydata/pleiades-dots.png");

    StarType().antialiased = true;
    WriteTestOutputPng(DrawStars()->image, "skydata/pleiades-sprites.png");
}

} // namespace
