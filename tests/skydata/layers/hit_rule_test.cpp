/*
 * Checks when a hit candidate replaces the best one so far, how magnitudes become 16-bit
 * hundredths, and how the hit radius follows from a projection. The comparison takes distances as
 * fixed-point angles and magnitudes as hundredths, where the smaller number is the brighter. The
 * values standing for no hit go through the same comparison as real ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "astro/standard_projection.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "tests/support/sky_fakes.h"

namespace {

// One pixel as a 1.31 angle, and the hit radius of two pixels.
constexpr std::int32_t kHitPixel = 1000;
constexpr std::int64_t kHitWindow = 2 * kHitPixel;

// Both edges of the window are exclusive: a brighter candidate 2000 farther loses, and a fainter
// one must be more than 2000 nearer, so going from 5000 to 3000 fails while 5000 to 2500 wins.
// Equal magnitudes count as not brighter.
TEST(HitRuleTest, TheBrighterWinsWithinTwoPixelsAndTheNearerBeyond)
{
    const struct {
        const char* what;
        std::int32_t bestDistance;
        std::int16_t bestMagnitude;
        std::int32_t candidateDistance;
        std::int16_t candidateMagnitude;
        bool replaces;
    } cases[] = {
        {"brighter 1.5 pixels farther", 0, 300, 3 * kHitPixel / 2, 100, true},
        {"fainter 1.5 pixels farther", 0, 100, 3 * kHitPixel / 2, 300, false},
        {"brighter at the edge of the window", 0, 300, 2 * kHitPixel, 100, false},
        {"fainter more than 2 pixels nearer", 5 * kHitPixel, 100, 5 * kHitPixel / 2, 300, true},
        {"fainter exactly 2 pixels nearer", 5 * kHitPixel, 100, 3 * kHitPixel, 300, false},
        {"equal magnitude 1 pixel nearer", 5 * kHitPixel, 200, 4 * kHitPixel, 200, false},
        {"equal magnitude 3 pixels nearer", 5 * kHitPixel, 200, 2 * kHitPixel, 200, true},
        {"first candidate after no best", kNoHitDistance, kNoHitMagnitude, 100, 500, true},
        {"first candidate without a magnitude", kNoHitDistance, kNoHitMagnitude, 100, kNoHitMagnitude, true},
        {"no magnitude against a faint best nearby", 0, 1500, kHitPixel, HitMagnitude(kNoSelectionValue), false},
        {"brightest against the faintest", 0, kNoHitMagnitude, kHitPixel, -32767, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithinHitRadius(c.bestDistance, c.bestMagnitude, c.candidateDistance, c.candidateMagnitude,
                                  kHitWindow),
                  c.replaces)
            << c.what;
    }
    // A radius of more than half the range still sums without overflow.
    constexpr std::int64_t kHugeRadius = 2LL * std::numeric_limits<std::int32_t>::max();
    // The window here is 4294967294, beyond 32 bits, so both outcomes follow from brightness.
    EXPECT_FALSE(WithinHitRadius(kNoHitDistance, 100, kNoHitDistance, 200, kHugeRadius));
    EXPECT_TRUE(WithinHitRadius(kNoHitDistance, 200, 0, 100, kHugeRadius));
}

// Halves round away from zero: 0.005 is 0.5 hundredths and gives 1, -0.005 gives -1. The clamp is
// symmetric at 32767, and NaN has to be caught before the cast to an integer, which is undefined
// for it.
TEST(HitRuleTest, MagnitudesBecomeRoundedClampedHundredths)
{
    const struct {
        double magnitude;
        std::int16_t hundredths;
    } cases[] = {
        {1.234, 123},
        {-1.46, -146},
        {0.005, 1},
        {-0.005, -1},
        {327.67, 32767},
        {400.0, 32767},
        {-327.67, -32767},
        {-400.0, -32767},
        {kNoSelectionValue, kNoHitMagnitude},
        {std::numeric_limits<double>::quiet_NaN(), kNoHitMagnitude},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitMagnitude(c.magnitude), c.hundredths) << c.magnitude;
    }
}

TEST(HitRuleTest, TheRadiusIsTwiceTheProjectionsPixelAngle)
{
    FakeSkyState state;
    TStandardProjection projection({400, 800}, 0.0, 0.0, 1000.0, state.GetReferenceFrames());
    EXPECT_EQ(HitRadius(projection), 2 * static_cast<std::int64_t>(projection.GetFixedRadiansPerPixel()));
    // 2^31 / 1000 is 2147483.648, cut to 2147483 before the doubling; doubling first would give
    // 4294967 instead of 4294966.
    EXPECT_EQ(HitRadius(projection), 2 * 2147483);
}

} // namespace
