#include <gtest/gtest.h>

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
