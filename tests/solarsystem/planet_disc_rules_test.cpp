/*
 * Pins down the rules that decide how the disc of a planet, the Sun or the Moon is drawn: phase
 * shading, dithering, surface map, outline, bounds, grid and shadow colours. The tests fill in a
 * small scene or plain numbers, call a rule function and compare what it returns, without drawing
 * anything themselves. Limits are probed close to where the answer turns, and flags are flipped
 * one at a time in a scene that otherwise passes. The tests share only the Moon's radius, so their
 * order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/solar_body_record.h"
#include "platform/draw_port.h"
#include "skydata/background/background_layer.h"
#include "solarsystem/body_shade_colour.h"
#include "solarsystem/planet_disc_rules.h"
#include "solarsystem/planet_options.h"

namespace {

// About 1738 km. Near limits are written as multiples of this radius, while a plain 0.01 au is a
// far view of some 860 radii.
constexpr double kDiscRulesMoonRadius = 1.1618e-05;   // au

TEST(PlanetDiscRulesTest, PhaseStyleTexturedAndDepthDecideShadingAndDither)
{
    // textured comes before eightBit here and in DiscShadingWanted, but after it in
    // DiscDitherScene. Both are bool, so swapped arguments would compile and only upset the
    // answers.
    struct Case {
        std::int16_t style;
        bool textured;
        bool eightBit;
        bool shaded;
        bool dithered;
    };
    // The two answers part only for kPhaseSharpGood, which is shaded but not dithered. For
    // kPhaseGradualBetter the map and the depth matter together: textured at 32 bits gives
    // neither, while textured at 8 bits or plain at 32 bits gives both.
    const Case cases[] = {
        {kPhaseNoneGood, false, false, false, false},
        {kPhaseNoneGood, true, true, false, false},
        {kPhaseSharpGood, true, false, true, false},
        {kPhaseSharpGood, false, true, true, false},
        {kPhaseGradualGood, true, false, true, true},
        {kPhaseGradualGood, false, false, true, true},
        {kPhaseGradualBetter, true, false, false, false},
        {kPhaseGradualBetter, true, true, true, true},
        {kPhaseGradualBetter, false, false, true, true},
        {kPhaseGradualBest, true, false, false, false},
        {kPhaseGradualBest, false, false, true, true},
        {kPhaseNoneBest, true, true, true, true},
        {kPhaseNoneBest, false, false, true, true},
        {0, false, false, false, false},
        {7, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << (c.textured ? " textured" : " plain")
                                        << (c.eightBit ? " 8-bit" : " 32-bit"));
        EXPECT_EQ(DiscShadingWanted(c.style, c.textured, c.eightBit), c.shaded);
        DiscDitherScene scene {true, false, false, 400, c.style, c.eightBit, c.textured};
        EXPECT_EQ(DiscDitherWanted(scene), c.dithered);
    }
}

TEST(PlanetDiscRulesTest, OnlyDiscsOfSeventyToSixteenFiftyPixelsOnScreenAreDithered)
{
    // Both ends belong to the range: 70 and 1650 dither, 69 and 1651 don't. The style, depth and
    // texture are a row that dithers in the table above, so the size alone decides.
    DiscDitherScene scene {true, false, false, 70, kPhaseGradualGood, false, true};
    EXPECT_TRUE(DiscDitherWanted(scene));
    scene.size = 69;
    EXPECT_FALSE(DiscDitherWanted(scene));
    scene.size = 1650;
    EXPECT_TRUE(DiscDitherWanted(scene));
    scene.size = 1651;
    EXPECT_FALSE(DiscDitherWanted(scene));
    // Back inside the range, or the flags below would be tried on a scene that its size had
    // already ruled out.
    scene.size = 400;
    for (bool DiscDitherScene::*flag : {&DiscDitherScene::chartOrPrint, &DiscDitherScene::lessDetail}) {
        DiscDitherScene off = scene;
        off.*flag = true;
        EXPECT_FALSE(DiscDitherWanted(off));
    }
    scene.imageOn = false;
    EXPECT_FALSE(DiscDitherWanted(scene));
}

TEST(PlanetDiscRulesTest, TheMapIsWarpedOnlyOnScreenFromOutsideTheBody)
{
    // A view from about 215 Moon radii that meets every condition. The checks below change one
    // field at a time, so a false answer can be put down to that field.
    const DiscTextureScene wanted {true, false, false, true, true, 400, 0.0025, kDiscRulesMoonRadius};
    EXPECT_TRUE(DiscTextureWanted(wanted));
    DiscTextureScene scene = wanted;
    scene.size = 4;
    EXPECT_FALSE(DiscTextureWanted(scene)) << "4 pixels";
    scene.size = 5;
    EXPECT_TRUE(DiscTextureWanted(scene));
    scene.size = 10001;
    EXPECT_FALSE(DiscTextureWanted(scene));
    scene = wanted;
    scene.distance = 1.02 * kDiscRulesMoonRadius;
    EXPECT_FALSE(DiscTextureWanted(scene)) << "at 1.02 radii";
    // These three have to be on and the two in the next loop off. Starting again from wanted
    // undoes the flag of the pass before.
    for (bool DiscTextureScene::*flag : {&DiscTextureScene::imageOn, &DiscTextureScene::hasTexture,
                                         &DiscTextureScene::renderedSurface}) {
        scene = wanted;
        scene.*flag = false;
        EXPECT_FALSE(DiscTextureWanted(scene));
    }
    for (bool DiscTextureScene::*flag : {&DiscTextureScene::lessDetail, &DiscTextureScene::chartOrPrint}) {
        scene = wanted;
        scene.*flag = true;
        EXPECT_FALSE(DiscTextureWanted(scene));
    }
}

TEST(PlanetDiscRulesTest, PhaseCosineAndNearTerminatorGiveThePhaseState)
{
    // The two ends are not symmetric. A cosine of -0.99999 is still partly lit and only values
    // below it are all dark, while 0.999999, ten times closer to its end, already counts as all
    // lit.
    EXPECT_EQ(PhaseForCosine(-0.999991), DiscPhase::kAllDark);
    EXPECT_EQ(PhaseForCosine(-0.99999), DiscPhase::kPartlyLit);
    EXPECT_EQ(PhaseForCosine(0.9999989), DiscPhase::kPartlyLit);
    EXPECT_EQ(PhaseForCosine(0.999999), DiscPhase::kAllLit);

    // Seen from 2 radii the limb circle has radius R sqrt(3) / 2: the
    // terminator shows for |cos i| < sqrt(3) / 2.
    const double radius = 1.0;
    // At 2 radii the limb lies 60 degrees from the point below the viewer, as cos 60 = 1/2, and
    // sin 60 = sqrt(3) / 2 gives its circle's radius.
    const double limbRadius = std::sqrt(3.0) / 2.0;
    EXPECT_EQ(NearPhaseForCosine(0.5, limbRadius, radius), DiscPhase::kPartlyLit);
    EXPECT_EQ(NearPhaseForCosine(-0.5, limbRadius, radius), DiscPhase::kPartlyLit);
    EXPECT_EQ(NearPhaseForCosine(0.9, limbRadius, radius), DiscPhase::kAllLit);
    EXPECT_EQ(NearPhaseForCosine(-0.9, limbRadius, radius), DiscPhase::kAllDark);
    EXPECT_EQ(NearPhaseForCosine(limbRadius, limbRadius, radius), DiscPhase::kAllLit) << "b = 0";
}

TEST(PlanetDiscRulesTest, OutlinesHaveThirtyTwoToSeventyTwoPoints)
{
    EXPECT_EQ(DiscOutlineSteps(13), 32);
    EXPECT_EQ(DiscOutlineSteps(400), 50);
    EXPECT_EQ(DiscOutlineSteps(100000), 72);
}

TEST(PlanetDiscRulesTest, TheBoundsGrowByATenthWithinTenRadii)
{
    // Half of 101, rounded down, is 50: the box starts at 200 - 50 = 150 and ends at 150 + 101 =
    // 251.
    const platform::ToolboxRect far = DiscBounds(200, 300, 101, 0.01, kDiscRulesMoonRadius);
    EXPECT_EQ(far, (platform::ToolboxRect {150, 250, 251, 351}));
    // The tenth is added on each side, not shared between them: 150 - 10 = 140 and 251 + 10 = 261,
    // so the box is 121 across.
    const platform::ToolboxRect near = DiscBounds(200, 300, 101, 9.9 * kDiscRulesMoonRadius, kDiscRulesMoonRadius);
    EXPECT_EQ(near, (platform::ToolboxRect {140, 240, 261, 361}));
    const platform::ToolboxRect huge = DiscBounds(0, 0, 200000, 1.0, kDiscRulesMoonRadius);
    EXPECT_EQ(huge, (platform::ToolboxRect {-32768, -32768, 32767, 32767})) << "clamped to 16 bits";
}

TEST(PlanetDiscRulesTest, LargeNearOrWideViewDiscsUseTheLimbPolygon)
{
    // An angle per pixel: 1000 pixels span 0.4 rad, about 22.9 degrees and so below the 25 degree
    // limit. Each false case then breaks one condition only; exactly 10 radii still gives an oval.
    const double narrow = 0.4 / 1000.0;
    const double tenRadii = 10.0 * kDiscRulesMoonRadius;
    EXPECT_TRUE(PlainDiscIsOval(249, narrow, 1000, tenRadii, kDiscRulesMoonRadius));
    EXPECT_FALSE(PlainDiscIsOval(250, narrow, 1000, tenRadii, kDiscRulesMoonRadius)) << "r = 250";
    EXPECT_FALSE(PlainDiscIsOval(100, 0.4363323129985824 / 1000.0, 1000, tenRadii, kDiscRulesMoonRadius))
        << "a 25 degree view";
    EXPECT_FALSE(PlainDiscIsOval(100, narrow, 1000, 9.99 * kDiscRulesMoonRadius, kDiscRulesMoonRadius))
        << "within 10 radii";
}

TEST(PlanetDiscRulesTest, GridNumbersOnlyAboveAHundredPixelsRadius)
{
    TPlanetOptions options;
    options.SetDefaults();
    options.gridNumbers = true;
    EXPECT_FALSE(SurfaceGridRequestFor(options, 9, 100).numbers);
    EXPECT_TRUE(SurfaceGridRequestFor(options, 9, 101).numbers);
    options.gridNumbers = false;
    EXPECT_FALSE(SurfaceGridRequestFor(options, 9, 500).numbers);
    EXPECT_FALSE(SurfaceGridRequestFor(options, 9, 500).labelDirection);
    // gridNumbers is still off here, so labelDirection doesn't depend on it: it is set for these
    // four bodies and clear for 9.
    for (std::int32_t id : {kSunId, 3, kEarthId, kMoonId}) {
        EXPECT_TRUE(SurfaceGridRequestFor(options, id, 500).labelDirection) << id;
    }
    // The pole sticks stay on from SetDefaults, so they don't call for the grid by themselves,
    // while the equator alone does.
    options.surfaceGrid = false;
    options.showMeridian = false;
    options.showEquator = false;
    EXPECT_FALSE(SurfaceGridWanted(options));
    options.showEquator = true;
    EXPECT_TRUE(SurfaceGridWanted(options));
}

TEST(PlanetDiscRulesTest, ThePlainDiscColourFollowsTheScreenDepth)
{
    constexpr TRGBColour kRecord {0x8000, 0x4000, 0x2000};
    EXPECT_EQ(PlainDiscColour(kEarthId, kRecord, 8), kRecord);
    EXPECT_EQ(PlainDiscColour(kMoonId, kRecord, 32), kRecord);
    EXPECT_EQ(PlainDiscColour(kEarthId, kRecord, 4), (TRGBColour {0x3333, 0x6666, 0x9999}));
    EXPECT_EQ(PlainDiscColour(kMoonId, kRecord, 4), kWhiteColour);
    EXPECT_EQ(PlainDiscColour(kEarthId, kRecord, 1), kWhiteColour);
}

TEST(BodyShadeTest, EachElementHasItsColourAndMode)
{
    constexpr TRGBColour kDaySky {0x3000, 0x5000, 0x9000};
    constexpr TRGBColour kGrey {0x0AAA, 0x0AAA, 0x0AAA};
    constexpr std::int16_t kPaint = platform::kModePatternCopy;
    struct Case {
        const char* what;
        BodyShadeScene scene;
        std::int32_t element;
        BodyShade expected;
    };
    const BodyShadeScene moon {kMoonId, false, kPhaseGradualBest, true, kNoSkyLimit, kBlackColour};
    BodyShadeScene plainMoon = moon;
    plainMoon.renderedSurface = false;
    BodyShadeScene sharpDark = moon;
    sharpDark.phaseStyle = kPhaseSharpGood;
    // Copied after sharpDark has its style, so sharpDay is sharp as well and differs from it only
    // in the sky.
    BodyShadeScene sharpDay = sharpDark;
    sharpDay.skyLimit = 1200;
    sharpDay.skyColour = kDaySky;
    BodyShadeScene chart = moon;
    chart.chartOrPrint = true;
    const BodyShadeScene earth {kEarthId, false, kPhaseGradualBest, false, kNoSkyLimit, kBlackColour};
    const BodyShadeScene jupiter {9, false, kPhaseGradualBest, true, 1200, kDaySky};
    // The Moon's umbra is subtracted when its surface is rendered and painted when it isn't, but
    // Jupiter's is painted even with a rendered surface. The red value 10000 is decimal, 0x2710;
    // being less than the 0x8000 of green and blue, it takes less red away and leaves a red tint.
    // The last field is true only for the chart.
    const Case cases[] = {
        {"the Moon's umbra blends red", moon, kShadeUmbra, {{10000, 0x8000, 0x8000}, platform::kModeSubtract, false}},
        {"the Moon's penumbra blends grey", moon, kShadePenumbra, {{0x4000, 0x4000, 0x4000}, platform::kModeSubtract, false}},
        {"a plain Moon's umbra is painted", plainMoon, kShadeUmbra, {kGrey, kPaint, false}},
        {"a plain Moon's penumbra is painted", plainMoon, kShadePenumbra, {{0x4000, 0x4000, 0x4000}, kPaint, false}},
        {"the Earth's umbra", earth, kShadeUmbra, {kGrey, kPaint, false}},
        {"the Earth's penumbra blends", earth, kShadePenumbra, {{0x2000, 0x2000, 0x2400}, platform::kModeSubtract, false}},
        {"the Earth's dark side is the base's", earth, kShadeDarkSide, {kBlackColour, kPaint, false}},
        {"a moon's shadow on Jupiter", jupiter, kShadeUmbra, {kGrey, kPaint, false}},
        {"the dark side melts into the sky", jupiter, kShadeDarkSide, {kDaySky, kPaint, false}},
        {"the ring shadow is the dark side", jupiter, kShadeRingShadow, {kDaySky, kPaint, false}},
        {"sharp on a dark sky: grey", sharpDark, kShadeDarkSide, {kGrey, kPaint, false}},
        {"sharp in daylight: the sky", sharpDay, kShadeDarkSide, {kDaySky, kPaint, false}},
        {"charts: black through light grey", chart, kShadeDarkSide, {kBlackColour, kPaint, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseBodyShade(c.scene, c.element), c.expected) << c.what;
    }
}

} // namespace
