#include "astro/core/constants.h"
#include "skydata/stars/gsc_regions.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <vector>

namespace {


// The last small region of each band, south pole first, and how many large
// regions of the band have k = 4, 3 and 2.
struct ExpectedBand {
    int lastSmallRegion;
    int fours;
    int threes;
    int twos;
};
constexpr ExpectedBand kExpectedBands[kGSCBandCount] = {
    {9537, 3, 0, 0},  {9489, 9, 0, 0},   {9345, 11, 4, 0},  {9133, 15, 6, 0},  {8839, 19, 8, 0},
    {8463, 22, 10, 0}, {8021, 25, 11, 0}, {7522, 27, 10, 3}, {6988, 30, 9, 4},  {6411, 27, 14, 4},
    {5837, 25, 18, 4}, {5259, 25, 21, 2}, {593, 23, 25, 0},  {1177, 23, 24, 0}, {1728, 23, 19, 3},
    {2258, 24, 14, 5}, {2780, 26, 10, 4}, {3245, 23, 9, 4},  {3651, 19, 10, 3}, {4013, 17, 10, 0},
    {4293, 13, 8, 0},  {4491, 9, 6, 0},   {4614, 6, 3, 0},   {4662, 3, 0, 0},
};

TEST(GSCRegionTable, EachBandHasItsSubdivisionsAndEndsAtItsFolderBound)
{
    const GSCRegionTableEntries& table = GSCRegionTable();
    ASSERT_EQ(table.front().firstSmallRegion, 1);
    for (int region = 1; region < kGSCLargeRegionCount; ++region) {
        const GSCRegionTableEntry& entry = table[region - 1];
        ASSERT_EQ(table[region].firstSmallRegion, entry.firstSmallRegion + entry.subdivision * entry.subdivision)
            << "large region " << region;
    }
    int totals[5] = {};
    for (int band = 0; band < kGSCBandCount; ++band) {
        int counts[5] = {};
        const int first = GSCFirstLargeRegionOfBand(band);
        const int last = first + GSCLargeRegionsInBand(band) - 1;
        for (int region = first; region <= last; ++region) {
            const int k = table[region - 1].subdivision;
            ASSERT_TRUE(k >= 2 && k <= 4) << "large region " << region;
            ++counts[k];
            ++totals[k];
        }
        const ExpectedBand& expected = kExpectedBands[band];
        EXPECT_EQ(counts[4], expected.fours) << "band " << band;
        EXPECT_EQ(counts[3], expected.threes) << "band " << band;
        EXPECT_EQ(counts[2], expected.twos) << "band " << band;
        const GSCRegionTableEntry& lastEntry = table[last - 1];
        EXPECT_EQ(lastEntry.firstSmallRegion + lastEntry.subdivision * lastEntry.subdivision - 1,
                  expected.lastSmallRegion)
            << "band " << band;
        EXPECT_EQ(GSCLastSmallRegionOfBand(band), expected.lastSmallRegion) << "band " << band;
    }
    EXPECT_EQ(totals[4], 447);
    EXPECT_EQ(totals[3], 249);
    EXPECT_EQ(totals[2], 36);
}

TEST(GSCRegionTable, HoldsTheFixedRows)
{
    const struct {
        int largeRegion;
        int firstSmallRegion;
        int subdivision;
    } rows[] = {
        {1, 1, 3},       {2, 10, 3},      {9, 73, 3},      {10, 82, 4},     {11, 98, 4},
        {12, 114, 4},    {48, 585, 3},    {49, 594, 0},    {366, 4647, 4},  {367, 4663, 3},
        {730, 9490, 4},  {731, 9506, 4},  {732, 9522, 4},
    };
    for (const auto& row : rows) {
        const GSCRegionTableEntry& entry = GSCRegionTable()[row.largeRegion - 1];
        EXPECT_EQ(entry.firstSmallRegion, row.firstSmallRegion) << "large region " << row.largeRegion;
        if (row.subdivision != 0) {
            EXPECT_EQ(entry.subdivision, row.subdivision) << "large region " << row.largeRegion;
        }
    }
}

TEST(GSCRegionOfDirection, CountsRowsAwayFromTheEquatorAndColumnsEastward)
{
    const struct {
        double rightAscension;  // degrees
        double declination;     // degrees
        int region;
    } cases[] = {
        {0, 0, 1},                 // the first small region of the first north region
        {0.5, 7.4, 7},             // its last row, first column
        {7.4, 7.4, 9},             // large region 1 is 7.5 degrees wide: last column
        {7.6, 0.1, 10},            // large region 2
        {0.5, -0.1, 4663},         // the first south region starts at the equator
        {0.5, -7.4, 4669},         // and counts its rows southward
        {359.9, 0.1, 587},         // large region 48: first row, last column
        {359.9, 89.9, 4662},       // the north pole's last region
        {359.9, -89.9, 9537},      // the south pole's last region
        {0, 90, 4627},             // the pole itself stays in its band's last row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GSCRegionOfDirection(c.rightAscension * kRadiansPerDegree, c.declination * kRadiansPerDegree), c.region)
            << "RA " << c.rightAscension << " Dec " << c.declination;
    }
}

// A fine grid over the sphere reaches every small region, each from inside
// its own band's folder and its own large region.
TEST(GSCRegionOfDirection, AGridOverTheSphereFindsEveryRegionInItsFolder)
{
    constexpr int kRows = 720;
    constexpr int kColumns = 1440;
    std::vector<bool> reached(kGSCSmallRegionCount + 1, false);
    for (int row = 0; row < kRows; ++row) {
        const double declination = ((row + 0.5) / kRows - 0.5) * std::numbers::pi;
        const int band = GSCBandOf(declination);
        const int folderEnd = GSCLastSmallRegionOfBand(band);
        const int folderStart = GSCRegionTable()[GSCFirstLargeRegionOfBand(band) - 1].firstSmallRegion;
        for (int column = 0; column < kColumns; ++column) {
            const double rightAscension = (column + 0.5) / kColumns * 2 * std::numbers::pi;
            const int region = GSCRegionOfDirection(rightAscension, declination);
            const GSCRegionTableEntry& large = GSCRegionTable()[GSCLargeRegionOf(rightAscension, declination) - 1];
            ASSERT_GE(region, folderStart) << "row " << row << " column " << column;
            ASSERT_LE(region, folderEnd) << "row " << row << " column " << column;
            ASSERT_GE(region, large.firstSmallRegion);
            ASSERT_LT(region, large.firstSmallRegion + large.subdivision * large.subdivision);
            reached[region] = true;
        }
    }
    for (int region = 1; region <= kGSCSmallRegionCount; ++region)
        EXPECT_TRUE(reached[region]) << "region " << region;
}

TEST(GSCRegionOfDirection, DirectionsOutsideTheRangesStayInsideTheNumbering)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inputs[][2] = {{nan, 0}, {0, nan}, {-0.5, 0.2}, {7.0, -0.2}, {100, 3}, {-100, -3}};
    for (const auto& input : inputs) {
        const int region = GSCRegionOfDirection(input[0], input[1]);
        EXPECT_GE(region, 1);
        EXPECT_LE(region, kGSCSmallRegionCount);
    }
    EXPECT_EQ(GSCRegionOfDirection(-2 * std::numbers::pi + 0.5 * kRadiansPerDegree, 0.1 * kRadiansPerDegree), 1);
}

}  // namespace
