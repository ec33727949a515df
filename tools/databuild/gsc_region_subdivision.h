#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "skydata/stars/gsc_regions.h"

// The subdivision k of each large region of the faint-star catalogue, made
// from the number of faint stars in each (element L - 1 for region L).
// Every band receives its fixed numbers of k = 4, 3 and 2, which make its
// small regions end at its folder bound; a few rows at the ends of the
// numbering are fixed; within a band the other regions with the most faint
// stars get k = 4 and those with the fewest k = 2, equal counts ordered by
// region number (the lower number is taken as the fuller). The first small
// regions follow from S(1) = 1 and S(L + 1) = S(L) + k(L)^2.
std::vector<GSCRegionTableEntry> SubdivideGSCRegions(
    const std::array<std::int64_t, kGSCLargeRegionCount>& faintStarCounts);

// The table as data/gsc-regions.csv holds it: "L,S,k", then one line a region.
std::string GSCRegionTableText(const std::vector<GSCRegionTableEntry>& table);
