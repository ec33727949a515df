/*
 * Compares the time and rotation formulas with reference tables read from CSV files, each within a
 * tolerance that widens with the distance from J2000 where the models drift apart. RotationBetween
 * reduces two matrices to one angle, so precession can be judged in arcseconds like the obliquity.
 * The tests also step across the joins between expressions to bound the jump there, and the last
 * one ties the clock's fixed-point matrices to its double ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/core/delta_t.h"
#include "astro/core/precession.h"
#include "astro/sky_clock.h"
#include "tests/astro/reference_geometry.h"

namespace {

// The angle of the rotation a b^T, in arcseconds.
double RotationBetween(const Matrix3& a, const Matrix3& b)
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[j][0] + a.m[i][1] * b.m[j][1] + a.m[i][2] * b.m[j][2];
        }
    }
    // The three differences form a vector of length 2 sin(angle), and the trace is 1 + 2
    // cos(angle). Using both in atan2 keeps tiny angles: at 1e-6 arcseconds the cosine rounds to
    // 1, and an arc cosine would give 0.
    const double sx = r.m[2][1] - r.m[1][2];
    const double sy = r.m[0][2] - r.m[2][0];
    const double sz = r.m[1][0] - r.m[0][1];
    const double trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
    return std::atan2(0.5 * std::sqrt(sx * sx + sy * sy + sz * sz), 0.5 * (trace - 1.0)) / kArcsecond;
}

} // namespace

TEST(DeltaTAccuracy, FollowsTheLeapSecondsSince1973)
{
    const ReferenceTable table("delta_t.csv");
    ASSERT_EQ(table.RowCount(), 52u);
    double worst = 0.0;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const double centuries = (table.Number(row, "julian_day") - 2451545.0) / 36525.0;
        // Leap seconds hold UTC within 0.9 seconds of UT1, so TT minus UTC may differ from Delta T
        // by nearly that much; hence the limit of one second.
        const double difference = std::fabs(DeltaTSeconds(centuries) - table.Number(row, "tt_minus_utc"));
        EXPECT_LE(difference, 1.0) << table.Integer(row, "year");
        worst = std::max(worst, difference);
    }
    RecordProperty("worst_seconds", std::to_string(worst));
    EXPECT_NEAR(DeltaTSeconds(0.24), 69.2, 1e-9);
    EXPECT_NEAR(DeltaTSeconds(0.25), 69.23, 0.005);
    EXPECT_NEAR(DeltaTSeconds(1.0 - 1e-12), 218.4, 1e-6);
    EXPECT_NEAR(DeltaTSeconds(1.0), 218.4, 1e-9);
}

TEST(ObliquityAccuracy, AgainstIau1980AndVondrak)
{
    const ReferenceTable table("obliquity.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const double t = table.Number(row, "centuries");
        const double obliquity = MeanObliquity(t);
        // The strict comparison puts a row at exactly two centuries under the long-term model, on
        // the same side as MeanObliquity itself.
        if (std::fabs(t) < 2.0) {
            EXPECT_NEAR(obliquity, table.Number(row, "obl80"), 1e-6 * kArcsecond) << t;
        } else if (std::fabs(t) <= 20.0) {
            EXPECT_NEAR(obliquity, table.Number(row, "vondrak"), 1.0 * kArcsecond) << t;
        } else {
            EXPECT_NEAR(obliquity, table.Number(row, "vondrak"), 20.0 * kArcsecond) << t;
        }
    }
    for (double side : {-1.0, 1.0}) {
        // The two arguments lie about 3 milliseconds apart, so practically the whole difference is
        // the step between the two expressions.
        EXPECT_LE(std::fabs(MeanObliquity(side * 2.0) - MeanObliquity(side * (2.0 - 1e-12))), 0.05 * kArcsecond);
    }
}

TEST(PrecessionAccuracy, AgainstIau1976AndVondrak)
{
    const ReferenceTable table("precession.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const double t = table.Number(row, "centuries");
        const Matrix3 reference = MatrixFromRow(table, row);
        const Matrix3 p = PrecessionMatrix(t, MeanObliquity(t));
        const double angle = RotationBetween(p, reference);
        // The model column is tested first, so a pmat76 row gets the tight limit whatever its
        // date. A row of another model within two centuries matches no branch and is not compared.
        if (table.Text(row, "model") == "pmat76") {
            EXPECT_LE(angle, 1e-6) << t;
        } else if (std::fabs(t) >= 2.0 && std::fabs(t) <= 20.0) {
            EXPECT_LE(angle, 10.0) << t;
        } else if (std::fabs(t) > 20.0) {
            EXPECT_LE(angle, 50.0) << t;
        }
    }
    for (double side : {-1.0, 1.0}) {
        const double below = side * (2.0 - 1e-12);
        const double at = side * 2.0;
        EXPECT_LE(RotationBetween(PrecessionMatrix(at, MeanObliquity(at)), PrecessionMatrix(below, MeanObliquity(below))),
                  0.05);
    }
}

TEST(PrecessionAccuracy, FixedElementsAreTruncatedDoubles)
{
    for (double t : {-67.1, -20.0, -1.5, 0.3, 1.9999, 2.0, 15.0, 80.0}) {
        // A new clock for each date keeps a matrix cached for the previous one out of the
        // comparison.
        TSkyClock clock;
        clock.SetJulianDay(2451545.0 + 36525.0 * t, false);
        for (bool backward : {false, true}) {
            Matrix3 p;
            FixedMatrix3 fixed;
            clock.GetPrecessionMatrix(p, backward);
            clock.GetPrecessionFixed(fixed, backward);
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // The scale is 2^31 - 1 and the fraction is dropped towards zero: 0.5 becomes
                    // 1073741823 and -0.5 becomes -1073741823. Rounding to nearest would fail this
                    // exact check.
                    EXPECT_EQ(fixed.m[i][j], static_cast<Fract31>(std::trunc(p.m[i][j] * 2147483647.0)))
                        << t << " " << i << j;
                }
            }
        }
    }
}
