#include "tools/databuild/constellation_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/databuild/constellation_sources.h"

namespace {

constexpr std::int32_t kHour = kRaUnitsPerHour;
constexpr std::int32_t kDegreeUnits = kDecUnitsPerDegree;

std::vector<double> RingRightAscensions(const std::vector<ConstellationRegions::Corner>& ring)
{
    std::vector<double> hours;
    for (const ConstellationRegions::Corner& corner : ring) {
        hours.push_back(corner.ra / kHour);
    }
    return hours;
}

// A north cap (84) above +60, two half-sky boxes (0 and 1) between the
// equator and +60, and a south cap (57) below the equator.
ConstellationRegions FourAreas()
{
    return ConstellationRegions({{0, 24 * kHour, 60 * kDegreeUnits, 84},
                                 {0, 12 * kHour, 0, 0},
                                 {12 * kHour, 24 * kHour, 0, 1},
                                 {0, 24 * kHour, -90 * kDegreeUnits, 57}});
}

TEST(ConstellationRegions, TracesRingsOfCornersWithShortParallels)
{
    const ConstellationRegions regions = FourAreas();
    EXPECT_EQ(regions.ConstellationAt(12 * kHour, 0), 1U);
    EXPECT_EQ(regions.ConstellationAt(12 * kHour - 1, -1), 57U);

    // Anticlockwise with right ascension to the right: east along the
    // equator, north, west along +60, south; the 12-hour parallels cut in
    // two.
    const std::vector<ConstellationRegions::Corner> box = regions.Ring(0);
    EXPECT_EQ(RingRightAscensions(box), (std::vector<double>{0, 6, 12, 12, 6, 0}));
    EXPECT_EQ(box[2].dec, 0);
    EXPECT_EQ(box[3].dec, 60 * kDegreeUnits);

    // Both caps run eastward round their poles, in three pieces of eight
    // hours, with no vertex at a pole.
    for (const std::size_t cap : {84U, 57U}) {
        const std::vector<ConstellationRegions::Corner> ring = regions.Ring(cap);
        ASSERT_EQ(ring.size(), 3U) << cap;
        EXPECT_EQ(ring[0].dec, cap == 84 ? 60 * kDegreeUnits : 0) << cap;
        EXPECT_EQ(std::fmod(ring[1].ra - ring[0].ra + 24 * kHour, 24 * kHour), 8 * kHour) << cap;
        EXPECT_EQ(std::fmod(ring[2].ra - ring[1].ra + 24 * kHour, 24 * kHour), 8 * kHour) << cap;
    }

    // The cell at 0h and +58..+62 holds the cap and the box, in the table's
    // order; a cell wholly inside the box holds it alone.
    EXPECT_EQ(regions.CellCandidates(0, 7), (std::vector<std::uint8_t>{84, 0}));
    EXPECT_EQ(regions.CellCandidates(0, 10), (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(regions.CellCandidates(30, 22), (std::vector<std::uint8_t>{1, 57}));
}

TEST(ConstellationRegions, RefusesAreasThatAreNotOneRing)
{
    // Area 5: two boxes touching at one corner (1h, +10), or two boxes
    // apart; the rest of the sky is area 1.
    const std::vector<std::vector<BoundaryBox>> tables = {
        {{0, 1 * kHour, 10 * kDegreeUnits, 1},
         {0, 1 * kHour, 0, 5},
         {1 * kHour, 2 * kHour, 10 * kDegreeUnits, 5},
         {0, 24 * kHour, -90 * kDegreeUnits, 1}},
        {{0, 1 * kHour, 0, 5}, {3 * kHour, 4 * kHour, 0, 5}, {0, 24 * kHour, -90 * kDegreeUnits, 1}},
    };
    for (const std::vector<BoundaryBox>& boxes : tables) {
        const ConstellationRegions regions(boxes);
        EXPECT_THROW(regions.Ring(5), std::runtime_error);
    }
}

TEST(ConstellationSources, RefuseDamagedLines)
{
    std::vector<ConstellationRow> rows(89);
    rows[75].abbreviation = rows[76].abbreviation = "Ser";
    rows[0].abbreviation = "And";
    const char* const damagedBoundaries[] = {
        " 0.0000 24.0000 -90.0000\n",                     // no abbreviation
        " 0.0000 24.00001 -90.0000 And\n",                // five decimals
        " 0.0000 nan -90.0000 And\n",                     // not a number
        " 0.0000 24.0000 -90.0000 Xyz\n",                 // unknown
        " 2.0000  1.0000  10.0000 And\n 0.0000 24.0000 -90.0000 And\n",   // no width
        " 0.0000 24.0000 -80.0000 And\n",                 // the south pole left out
    };
    for (const char* text : damagedBoundaries) {
        EXPECT_THROW(ReadBoundaryTable(text, "boundaries", rows), std::runtime_error) << text;
    }
    EXPECT_EQ(ReadBoundaryTable("# origin\n 16.0 18.0 0.0 Ser\n 0 24 -90 And\n", "boundaries", rows)[0].constellation,
              75U);
    EXPECT_THROW(ReadFigureFile("And 2 1 2 3\n", "figures"), std::runtime_error);
    EXPECT_EQ(ReadFigureFile("# c\n.Aux 1 5 6\nAnd\t1\t7\t8\r\n", "figures").size(), 1U);
}

} // namespace
