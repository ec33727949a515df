/*
 * Tests how VSOP87 series are shortened to their strongest terms. SortByAmplitude has to run
 * first, since a row count means that many rows from the start of a series. CountsForCut then
 * picks counts for a given cut, EvaluateTruncated sums only those rows, and MeasureTruncation
 * builds a whole table of counts by range and level. A small made-up planet gives results that can
 * be worked out by hand; two real files test the measured table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/planetdata/vsop87_truncation.h"

namespace {

// Rows are {A, B, C}, deliberately out of order. The -2.0 shows whether the sign is ignored in
// sorting, the two 0.5 rows form a tie told apart by C, and the radius constant 5.0 is not first.
VsopPlanet SmallVsopPlanet()
{
    VsopPlanet planet;
    planet.body = "SMALL";
    planet.series[0][0] = {{0.5, 0.0, 0.0}, {-2.0, 1.0, 3.0}, {0.5, 2.0, 5.0}, {1.0, 0.0, 7.0}};
    planet.series[0][2] = {{4.0, 0.0, 1.0}};
    planet.series[2][0] = {{0.01, 0.0, 2.0}, {5.0, 0.0, 0.0}, {0.2, 0.0, 1.0}};
    return planet;
}

// True if no series has fewer rows in higher than in lower; equal counts pass.
bool NeverFewer(const RowCounts& lower, const RowCounts& higher)
{
    for (int c = 0; c < kVsopCoordinates; ++c) {
        for (int k = 0; k < kVsopPowers; ++k) {
            if (higher[c][k] < lower[c][k]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(Vsop87Truncation, RowsSortByDecreasingAmplitudeKeepingTiesInOrder)
{
    VsopPlanet planet = SmallVsopPlanet();
    SortByAmplitude(planet);
    const auto& longitude = planet.series[0][0];
    ASSERT_EQ(longitude.size(), 4u);
    EXPECT_EQ(longitude[0].A, -2.0);
    EXPECT_EQ(longitude[1].A, 1.0);
    EXPECT_EQ(longitude[2].C, 0.0);  // the first of the two 0.5 rows
    EXPECT_EQ(longitude[3].C, 5.0);
    EXPECT_EQ(MeanDistance(planet), 5.0);
}

TEST(Vsop87Truncation, CutWeighsPowersOfTimeAndTheRadius)
{
    VsopPlanet planet = SmallVsopPlanet();
    SortByAmplitude(planet);
    // tauMax 0.5: the T^2 row weighs 4 x 0.25 = 1; radius rows weigh A / 5.
    const RowCounts counts = CountsForCut(planet, 0.5, 1.0);
    // The amplitudes 2 and 1 reach the cut of 1.0 and the two 0.5 rows do not. A row that weighs
    // exactly the cut is kept, as the T^2 row and the radius constant, 5 / 5 = 1, show.
    EXPECT_EQ(counts[0][0], 2);
    EXPECT_EQ(counts[0][2], 1);
    EXPECT_EQ(counts[2][0], 1);
    EXPECT_EQ(counts[1][0], 0);
    // A cut just above 1 drops both rows that stood exactly on it.
    const RowCounts fewer = CountsForCut(planet, 0.5, 1.01);
    EXPECT_EQ(fewer[0][2], 0);
    EXPECT_EQ(fewer[2][0], 0);
    EXPECT_EQ(CountsForCut(planet, 0.5, 1e-9), AllRows(planet));

    // The truncated evaluation keeps exactly the counted rows.
    RowCounts onlyFirst{};
    onlyFirst[0][0] = 1;
    onlyFirst[2][0] = 1;
    const VsopPosition position = EvaluateTruncated(planet, onlyFirst, 0.0);
    // At time 0 the one longitude row gives -2 cos(1), about -1.08, and a full turn brings it into
    // [0, 2 pi).
    EXPECT_DOUBLE_EQ(position.l, -2.0 * std::cos(1.0) + 6.283185307179586);
    EXPECT_DOUBLE_EQ(position.r, 5.0);
}

TEST(Vsop87Truncation, MeasuredCountsMeetHalfTheirThresholdAndNeverDecrease)
{
    for (const char* file : {"VSOP87D.ear", "VSOP87D.nep"}) {
        VsopPlanet planet = ReadVsopFile(std::string(ORVANTA_VSOP87D_DIR) + "/" + file);
        SortByAmplitude(planet);
        const TruncationTable table = MeasureTruncation(planet);
        for (int range = 0; range < kTruncationRanges; ++range) {
            const auto& counts = table.counts[range];
            // The last level is the untruncated series, so the loop below stops one short of it
            // and can always look at level + 1.
            EXPECT_EQ(counts[kTruncationLevels - 1], AllRows(planet));
            for (int level = 0; level + 1 < kTruncationLevels; ++level) {
                // Checked by direct evaluation, not the measuring shortcut.
                const double error = TruncationErrorArcseconds(planet, counts[level], kRangeMillennia[range]);
                // The measured error must stay within half the level's threshold, which leaves the
                // other half as margin.
                EXPECT_LE(error, kLevelArcseconds[level] / 2.0) << file << " range " << range << " level " << level;
                EXPECT_NEAR(error, table.errorArcseconds[range][level], 1e-3 * kLevelArcseconds[level]);
                EXPECT_TRUE(NeverFewer(counts[level], counts[level + 1]))
                    << file << " range " << range << " level " << level;
            }
            // A truncation worth the name: far fewer rows than the series.
            EXPECT_LT(counts[3][0][0], static_cast<int>(planet.series[0][0].size()) / 4) << file;
        }
    }
}
