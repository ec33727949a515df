#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "astro/core/constants.h"
#include "objectui/orbit_editor_values.h"

namespace {

TEST(OrbitEditorValues, ReferencePlaneCodesAndItemsMapBothWays)
{
    // Codes 0 to 5 show as items 3, 2, 7, 6, 1 and 5.
    const std::int16_t items[] = {3, 2, 7, 6, 1, 5};
    for (std::uint8_t code = 0; code < 6; ++code) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_EQ(ReferencePlaneItem(code), items[code]);
        EXPECT_EQ(ReferencePlaneCode(items[code]), code);
    }
    // The separator and items out of range store 0.
    for (const std::int32_t item : {4, 0, 8, -1, 1000}) {
        EXPECT_EQ(ReferencePlaneCode(item), 0) << item;
    }
}

TEST(OrbitEditorValues, MagnitudesAreStoredWithinTheirLimits)
{
    struct MagnitudeCase {
        double shown;
        std::int16_t stored;
    };
    const MagnitudeCase cases[] = {{30.0, 2500}, {-12.0, -1000}, {3.456, 345}, {-3.456, -345}, {NAN, 0}};
    for (const MagnitudeCase& entry : cases) {
        EXPECT_EQ(StoredMagnitude(entry.shown), entry.stored) << entry.shown;
    }
    // The artificial satellite's 4.00 more stops at 25.00, however often
    // the kind is chosen.
    EXPECT_EQ(SatelliteMagnitude(2150), 2500);
    EXPECT_EQ(SatelliteMagnitude(2500), 2500);
    EXPECT_EQ(SatelliteMagnitude(-300), 100);
}

TEST(OrbitEditorValues, DiametersAndRadiiKeepTheirBounds)
{
    EXPECT_DOUBLE_EQ(RadiusOfDiameter(1.0e9), kLargestBodyRadius);
    EXPECT_DOUBLE_EQ(RadiusOfDiameter(0.0), kSmallestBodyRadius);
    EXPECT_DOUBLE_EQ(RadiusOfDiameter(NAN), kSmallestBodyRadius);
    EXPECT_NEAR(RadiusOfDiameter(200.0) * kMetresPerAu, 100000.0, 1e-3);
    // 12 m and 100,000 km across.
    EXPECT_NEAR(kSmallestBodyRadius * 2.0 * kMetresPerAu, 24.0, 1e-6);
    EXPECT_NEAR(kLargestBodyRadius * kMetresPerAu, 1.0e8, 1.0);

    // Around a parent: at most 15% of the gap between q and its surface.
    const double parent = 4.26e-5;
    const double q = 0.0026;
    const DiameterLimits near = DiameterLimitsFor(1.0e-3, q, parent);
    EXPECT_DOUBLE_EQ(near.largestRadius, (q - parent) * 0.15);
    EXPECT_DOUBLE_EQ(near.radius, near.largestRadius);
    EXPECT_DOUBLE_EQ(near.maximum, near.largestRadius);
    EXPECT_DOUBLE_EQ(near.minimum, 0.1 * near.radius);
    // A pericentre inside the parent still leaves the smallest body.
    const DiameterLimits inside = DiameterLimitsFor(1.0e-6, parent / 2.0, parent);
    EXPECT_DOUBLE_EQ(inside.radius, kSmallestBodyRadius);
    EXPECT_DOUBLE_EQ(inside.minimum, kSmallestBodyRadius);
    // Without a parent the largest body is the limit.
    const DiameterLimits alone = DiameterLimitsFor(1.0e-5, 0.0, std::nullopt);
    EXPECT_DOUBLE_EQ(alone.largestRadius, kLargestBodyRadius);
    EXPECT_DOUBLE_EQ(alone.radius, 1.0e-5);
    EXPECT_DOUBLE_EQ(alone.maximum, 6.0e-5);
}

TEST(OrbitEditorValues, PericentreBoundsFollowTheParent)
{
    const PericentreBounds earth = PericentreBoundsAround(4.26e-5);
    EXPECT_DOUBLE_EQ(earth.least, 1.01 * 4.26e-5);
    EXPECT_DOUBLE_EQ(earth.greatest, 50000.0 * 4.26e-5);
    // A parent smaller than 10 km keeps the pericentre 10 km away.
    EXPECT_DOUBLE_EQ(PericentreBoundsAround(1.0e-9).least, kLeastPericentreDistance);
}

TEST(OrbitEditorValues, ANewRotationRateKeepsTheMeridianWhereItIs)
{
    const double T = 0.237;
    const double offset = 1.2;
    const double oldRate = 5000.0;
    for (const double newRate : {0.0, 7000.0, -3000.0, 229493.3433447344}) {
        const double changed = OffsetKeepingOrientation(offset, oldRate, newRate, T);
        EXPECT_GE(changed, 0.0);
        EXPECT_LT(changed, kTwoPi);
        const double before = std::fmod(offset + oldRate * T, kTwoPi);
        const double after = std::fmod(changed + newRate * T, kTwoPi);
        EXPECT_NEAR(std::remainder(after - before, kTwoPi), 0.0, 1e-9) << newRate;
    }
    // A retrograde rate fits the slider's range.
    EXPECT_DOUBLE_EQ(RotationRateRange(-0.5).minimum, -3.0);
    EXPECT_DOUBLE_EQ(RotationRateRange(-0.5).maximum, 1.5);
    EXPECT_DOUBLE_EQ(RotationRateRange(1.0).minimum, 0.0);
    EXPECT_DOUBLE_EQ(RotationRateRange(1.0).maximum, 6.0);
}

} // namespace
