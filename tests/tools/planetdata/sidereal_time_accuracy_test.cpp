#include <gtest/gtest.h>

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "tests/astro/reference_table.h"
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

using SiderealTime = ShippedSolarSystem;

// The Earth's rotation angle is the Greenwich mean sidereal time of the
// clock's Universal Time, whatever Delta T the clock holds.
TEST_F(SiderealTime, EarthRotationAngleIsGreenwichMeanSiderealTime)
{
    const ReferenceTable table("sidereal.csv");
    ASSERT_GE(table.RowCount(), 20u);
    double worst = 0.0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        Clock().SetJulianDay(table.Number(row, "jd_ut"), false);
        const double angle = Body(kEarthId).GetRotationAngle(Clock().GetDynamicalCenturies(), 0.0);
        const double error = std::fabs(std::remainder(angle - table.Number(row, "gmst"), kTwoPi));
        EXPECT_LE(error, 1e-8) << table.Text(row, "jd_ut");
        worst = std::max(worst, error);
    }
    std::printf("sidereal time: largest error %.3g rad\n", worst);
}

} // namespace
