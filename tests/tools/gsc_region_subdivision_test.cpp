#include "tools/databuild/gsc_region_subdivision.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using StarCounts = std::array<std::int64_t, kGSCLargeRegionCount>;

int SubdivisionOf(const std::vector<GSCRegionTableEntry>& table, int largeRegion)
{
    return table.at(static_cast<std::size_t>(largeRegion - 1)).subdivision;
}

// Band 11 (the first south band, large regions 367-414) has 25 regions of
// k = 4, 21 of k = 3 and 2 of k = 2, region 367 fixed at k = 3.
TEST(SubdivideGSCRegions, GivesTheFullestRegionsFourAndTheEmptiestTwo)
{
    StarCounts counts;
    counts.fill(1000);
    counts[414 - 1] = 5000;  // the fullest: k = 4 though the last of its band
    counts[380 - 1] = 10;    // the two emptiest: k = 2
    counts[390 - 1] = 20;
    counts[367 - 1] = 0;     // fixed at k = 3 whatever its count
    const std::vector<GSCRegionTableEntry> table = SubdivideGSCRegions(counts);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kGSCLargeRegionCount));
    EXPECT_EQ(SubdivisionOf(table, 414), 4);
    EXPECT_EQ(SubdivisionOf(table, 380), 2);
    EXPECT_EQ(SubdivisionOf(table, 390), 2);
    EXPECT_EQ(SubdivisionOf(table, 367), 3);
    // Equal counts fall in the order of the region numbers: the 24 other
    // regions of k = 4 are 368-391 less the two emptiest, then 392 and 393.
    EXPECT_EQ(SubdivisionOf(table, 393), 4);
    EXPECT_EQ(SubdivisionOf(table, 394), 3);
    EXPECT_EQ(table[367].firstSmallRegion, 4663 + 9);
}

TEST(SubdivideGSCRegions, KeepsTheFixedRowsAndTheBandBoundsWhateverTheCounts)
{
    StarCounts counts;
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::int64_t>((i * 7919) % 1013);  // uneven, no pattern by band
    counts[1 - 1] = 1'000'000;  // fixed at k = 3
    counts[48 - 1] = 1'000'000;
    counts[10 - 1] = 0;  // fixed at k = 4
    const std::vector<GSCRegionTableEntry> table = SubdivideGSCRegions(counts);
    for (int region : {1, 2, 9, 48, 367})
        EXPECT_EQ(SubdivisionOf(table, region), 3) << "large region " << region;
    for (int region : {10, 11, 12, 366, 730, 731, 732})
        EXPECT_EQ(SubdivisionOf(table, region), 4) << "large region " << region;
    EXPECT_EQ(table[48 - 1].firstSmallRegion, 585);
    EXPECT_EQ(table[367 - 1].firstSmallRegion, 4663);
    EXPECT_EQ(table[732 - 1].firstSmallRegion, 9522);
    for (int band = 0; band < kGSCBandCount; ++band) {
        const int last = GSCFirstLargeRegionOfBand(band) + GSCLargeRegionsInBand(band) - 1;
        const GSCRegionTableEntry& entry = table[static_cast<std::size_t>(last - 1)];
        EXPECT_EQ(entry.firstSmallRegion + entry.subdivision * entry.subdivision - 1, GSCLastSmallRegionOfBand(band))
            << "band " << band;
    }
}

TEST(SubdivideGSCRegions, WritesTheTableAsTheCommittedFileHoldsIt)
{
    const std::string text = GSCRegionTableText(SubdivideGSCRegions(StarCounts{}));
    EXPECT_EQ(text.substr(0, 30), "L,S,k\n1,1,3\n2,10,3\n3,19,3\n4,28");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kGSCLargeRegionCount + 1);
    EXPECT_NE(text.find("\n732,9522,4\n"), std::string::npos);
}

}  // namespace
