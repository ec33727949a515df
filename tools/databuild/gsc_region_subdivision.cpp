/*
 * Chooses how finely each large region of the faint-star catalogue is divided and numbers the
 * small regions that result. SubdivideBand hands each band's fixed stock of k values to its
 * regions, the fullest getting the finest division. SubdivideGSCRegions then walks the regions in
 * number order, adding up k * k to find each first small region. The star counts only decide which
 * region of a band gets which k, never how many small regions the band has.
 */
#include "tools/databuild/gsc_region_subdivision.h"

#include <algorithm>
#include <stdexcept>

namespace {

// How many large regions of each band (0-23) have k = 4, 3 and 2: the only
// counts that make every band end at its folder bound with 447, 249 and 36
// regions of each kind in all.
struct BandSubdivisions {
    int fours;
    int threes;
    int twos;
};
// Indexed by band. The totals make 447 * 16 + 249 * 9 + 36 * 4 = 9537 small regions, so the
// numbers fit the table's 16-bit field.
constexpr std::array<BandSubdivisions, kGSCBandCount> kBandSubdivisions{{
    {3, 0, 0}, {9, 0, 0}, {11, 4, 0}, {15, 6, 0}, {19, 8, 0}, {22, 10, 0},
    {25, 11, 0}, {27, 10, 3}, {30, 9, 4}, {27, 14, 4}, {25, 18, 4}, {25, 21, 2},
    {23, 25, 0}, {23, 24, 0}, {23, 19, 3}, {24, 14, 5}, {26, 10, 4}, {23, 9, 4},
    {19, 10, 3}, {17, 10, 0}, {13, 8, 0}, {9, 6, 0}, {6, 3, 0}, {3, 0, 0},
}};

// The rows whose subdivision is fixed whatever the star counts.
struct FixedRow {
    int largeRegion;
    int subdivision;
};
constexpr std::array<FixedRow, 18> kFixedRows{{
    {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3},
    {10, 4}, {11, 4}, {12, 4}, {48, 3}, {366, 4}, {367, 3}, {730, 4}, {731, 4}, {732, 4},
}};

// The fixed subdivision of a large region; 0 when its star count decides.
int FixedSubdivisionOf(int largeRegion)
{
    for (const FixedRow& row : kFixedRows) {
        if (row.largeRegion == largeRegion)
            return row.subdivision;
    }
    return 0;
}

void SubdivideBand(int band, const std::array<std::int64_t, kGSCLargeRegionCount>& counts,
                   std::vector<int>& subdivisions)
{
    // A copy, because the fixed rows use up part of the stock before the free regions share the
    // rest.
    BandSubdivisions left = kBandSubdivisions[band];
    // Filled in ascending region number, which the stable sort relies on to order equal counts.
    std::vector<int> free;
    const int first = GSCFirstLargeRegionOfBand(band);
    for (int region = first; region < first + GSCLargeRegionsInBand(band); ++region) {
        const int fixed = FixedSubdivisionOf(region);
        if (fixed == 0) {
            free.push_back(region);
            continue;
        }
        // Region numbers start at 1 and the vectors at 0, hence the - 1 here and below.
        subdivisions[region - 1] = fixed;
        int& kind = fixed == 4 ? left.fours : fixed == 3 ? left.threes : left.twos;
        --kind;
    }
    // The fullest first; equal counts in the order of their numbers.
    std::stable_sort(free.begin(), free.end(),
                     [&counts](int a, int b) { return counts[a - 1] > counts[b - 1]; });
    for (std::size_t i = 0; i < free.size(); ++i) {
        const int rank = static_cast<int>(i);
        // With 3 fours and 2 threes left for 7 free regions, ranks 0 to 2 get 4, ranks 3 and 4 get
        // 3, and the last two get 2. The stock of twos is not consulted.
        const int k = rank < left.fours ? 4 : rank < left.fours + left.threes ? 3 : 2;
        subdivisions[free[i] - 1] = k;
    }
}

}  // namespace

std::vector<GSCRegionTableEntry> SubdivideGSCRegions(
    const std::array<std::int64_t, kGSCLargeRegionCount>& faintStarCounts)
{
    std::vector<int> subdivisions(kGSCLargeRegionCount, 0);
    for (int band = 0; band < kGSCBandCount; ++band)
        SubdivideBand(band, faintStarCounts, subdivisions);

    std::vector<GSCRegionTableEntry> table;
    table.reserve(kGSCLargeRegionCount);
    int next = 1;
    for (int region = 1; region <= kGSCLargeRegionCount; ++region) {
        const int k = subdivisions[region - 1];
        table.push_back({static_cast<std::int16_t>(next), static_cast<std::int8_t>(k)});
        // Regions 1 to 9 are fixed at 3, so region 10 starts at 1 + 9 * 9 = 82 and, having k = 4,
        // puts region 11 at 98.
        next += k * k;
        const int band = GSCBandOfLargeRegion(region);
        const bool lastOfBand = region == GSCFirstLargeRegionOfBand(band) + GSCLargeRegionsInBand(band) - 1;
        if (lastOfBand && next - 1 != GSCLastSmallRegionOfBand(band))
            throw std::logic_error("faint-star regions: a band does not end at its folder bound");
    }
    return table;
}

std::string GSCRegionTableText(const std::vector<GSCRegionTableEntry>& table)
{
    std::string text = "L,S,k\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        // std::to_string promotes the 8-bit subdivision to int, so it is written as a number and
        // not as a character.
        text += std::to_string(i + 1) + ',' + std::to_string(table[i].firstSmallRegion) + ',' +
                std::to_string(table[i].subdivision) + '\n';
    }
    return text;
}
