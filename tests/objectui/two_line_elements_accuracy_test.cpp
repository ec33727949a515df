/*
 * Checks orbit elements read from real two-line sets, and the positions computed from them,
 * against a reference table. Each set is turned into elements whose getters are compared with the
 * table's columns; a body carrying those elements is then moved to the epoch and its position
 * compared in direction and in distance. Sets and table rows are paired by index, so both must
 * keep the same order. A second test repeats the position step with a fixed 64 seconds in place of
 * Delta T.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/elements_ksss.h"
#include "astro/sky_clock.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "objectui/two_line_elements.h"
#include "tests/astro/reference_table.h"
#include "tests/objectui/two_line_sets_fixture.h"

namespace {

constexpr double kTwoLineFinestPrecision = 0.0;
constexpr double kKilometresPerAu = kMetresPerAu / 1000.0;

// The geometric position of an Earth satellite relative to the Earth (au,
// equator of date) with the clock at a Julian day of Universal Time: its
// body's orbit position at the finest precision.
Vector3 TwoLineSatellitePosition(const TOrbitElements& elements, double universalJulianDay)
{
    TSkyClock clock;
    // The clock is given Universal Time but the orbit is evaluated in dynamical time, so the
    // clock's own Delta T decides how far the satellite has moved from its epoch.
    clock.SetJulianDay(universalJulianDay, false);
    TSolarBodyRecord record(100001, kEarthId);
    // The record gets a clone, so the caller keeps its own elements and can change them and call
    // again, as the second test does with the epoch.
    record.SetElements(elements.Clone());
    TSolarBody body(&record, record.GetId(), kEarthId, &clock, nullptr);
    body.UpdatePosition(kTwoLineFinestPrecision, clock.GetDynamicalCenturies());
    return body.GetRelativePosition();
}

// The tolerance is a fraction of the expected value: 51.6 degrees at 1e-9 allows about 5e-8
// degrees. An expected value of 0 leaves no tolerance and needs an exact match.
void ExpectRelativelyNear(double actual, double expected, double relative, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << what;
}

class TwoLineRealSets : public ::testing::Test {
protected:
    const std::vector<TwoLineSet> sets_ = ReadTwoLineSets();
    const ReferenceTable reference_{ORVANTA_OBJECTUI_REFERENCE_DIR, "two_line_sets.csv"};
};

// The eight real sets against the independent reading of their columns.
TEST_F(TwoLineRealSets, ElementsEpochAndPositionMatchTheIndependentReading)
{
    ASSERT_EQ(reference_.RowCount(), sets_.size());
    for (std::size_t row = 0; row < sets_.size(); ++row) {
        const TwoLineSet& set = sets_[row];
        // A set out of step with its row would make the comparisons below meaningless, so a wrong
        // name ends the test at once.
        ASSERT_TRUE(set.title.starts_with(reference_.Text(row, "name"))) << set.title;
        SCOPED_TRACE(set.title);
        const auto elements = TwoLineElementsOfSet(set);
        const double T = elements->GetEpoch();

        ExpectRelativelyNear(elements->GetInclination(T) * kDegreesPerRadian, reference_.Number(row, "inclination"),
                             1e-9, "inclination");
        ExpectRelativelyNear(elements->GetNode(T) * kDegreesPerRadian, reference_.Number(row, "node"), 1e-9, "node");
        ExpectRelativelyNear(elements->GetEccentricity(T), reference_.Number(row, "eccentricity"), 1e-9,
                             "eccentricity");
        ExpectRelativelyNear(elements->GetArgumentOfPerihelion(T) * kDegreesPerRadian,
                             reference_.Number(row, "perigee"), 1e-9, "argument of perigee");
        ExpectRelativelyNear(elements->GetMeanAnomalyAtEpoch(T) * kDegreesPerRadian, reference_.Number(row, "anomaly"),
                             1e-9, "mean anomaly");
        ExpectRelativelyNear(elements->GetMeanMotion(T) / kRadiansPerCenturyPerRevolutionPerDay,
                             reference_.Number(row, "mean_motion"), 1e-9, "mean motion");
        EXPECT_EQ(elements->GetCatalogueNumber(), reference_.Integer(row, "catalogue"));
        EXPECT_EQ(elements->GetElementSetNumber(), reference_.Integer(row, "element_set"));
        EXPECT_EQ(elements->GetRevolutionNumber(), reference_.Integer(row, "revolution"));
        // The expected rate is a size without a sign, held at the greatest rate the elements
        // accept.
        const double decayRate =
            std::min(std::fabs(reference_.Number(row, "decay")) * kDecayRateUnit, TElementsKSSS::kGreatestMeanMotionRate);
        ExpectRelativelyNear(elements->GetMeanMotionRate(), decayRate, 1e-9, "decay rate");

        const double universal = reference_.Number(row, "utc_julian_date");
        TSkyClock clock;
        clock.SetJulianDay(universal, false);
        // The elements hold their epoch in dynamical time; taking off Delta T must give back the
        // Universal Time of the table. The 1e-8 day allowed is about 0.9 milliseconds.
        EXPECT_NEAR(elements->GetEpochJulianDay() - clock.GetDeltaT(), universal, 1e-8);

        const Vector3 position = TwoLineSatellitePosition(*elements, universal);
        const Vector3 direction{reference_.Number(row, "x"), reference_.Number(row, "y"), reference_.Number(row, "z")};
        // Only the angle counts here, so the length of the reference vector does not matter; the
        // distance has its own column.
        EXPECT_LT(AngleBetween(position, direction) * kArcsecondsPerRadian, 1.0);
        ExpectRelativelyNear(VectorLength(position) * kKilometresPerAu, reference_.Number(row, "r_km"), 1e-4,
                             "distance");
    }
}

// A fixed 64 seconds in place of Delta T puts a fast satellite visibly off
// its elements: the errors of each set, both ways, are printed for the
// record.
TEST_F(TwoLineRealSets, AFixedSixtyFourSecondsWouldMissTheFastSatellites)
{
    for (std::size_t row = 0; row < sets_.size(); ++row) {
        const TwoLineSet& set = sets_[row];
        const auto elements = TwoLineElementsOfSet(set);
        const double universal = reference_.Number(row, "utc_julian_date");
        const Vector3 direction{reference_.Number(row, "x"), reference_.Number(row, "y"), reference_.Number(row, "z")};
        const double error = AngleBetween(TwoLineSatellitePosition(*elements, universal), direction);
        // Only the epoch moves, while the clock goes on using its own Delta T. The satellite is
        // therefore off by its motion during the difference between that and 64 seconds. At 15.664
        // revolutions a day it covers about 235 arcseconds a second, so some 0.22 seconds are
        // enough to pass the 50 asked for below.
        elements->SetEpochJulianDay(universal + 64.0 / kSecondsPerDay);
        const double fixedError = AngleBetween(TwoLineSatellitePosition(*elements, universal), direction);
        std::printf("%-14s error with Delta T %.4f\", with a fixed 64 s %.1f\"\n", reference_.Text(row, "name").c_str(),
                    error * kArcsecondsPerRadian, fixedError * kArcsecondsPerRadian);
        if (set.title.starts_with("ISS") || set.title.starts_with("FENGYUN")) {
            EXPECT_GT(fixedError * kArcsecondsPerRadian, 50.0) << set.title;
        }
    }
}

} // namespace
