#pragma once

#include <array>
#include <cstdint>

// The region numbering of the faint-star catalogue. The sky is cut into 24
// declination bands of 7.5 degrees (bands 0-11 south of the equator, 12-23
// north); each band into large regions of equal width in right ascension,
// numbered 1-732 from the north equatorial band up to the north pole, then
// from the south equatorial band down to the south pole; each large region
// into k x k small regions (k 2, 3 or 4), numbered 1-9537 without gaps.
//
// This file uses the standard library alone: the data builder numbers the
// stars it writes with the very regions that the program's labels show.

inline constexpr int kGSCBandCount = 24;
inline constexpr int kGSCLargeRegionCount = 732;
inline constexpr int kGSCSmallRegionCount = 9537;

// The band of a declination (radians): 0 at the south pole, 23 at the north.
int GSCBandOf(double declination);
// n(B), the number of large regions of a band.
int GSCLargeRegionsInBand(int band);
// The first large region of a band.
int GSCFirstLargeRegionOfBand(int band);
// The last small region of a band: the upper bound of its region folder.
int GSCLastSmallRegionOfBand(int band);
// The band of a large region (1-732).
int GSCBandOfLargeRegion(int largeRegion);
// The large region (1-732) of a direction, right ascension 0 to 2 pi.
int GSCLargeRegionOf(double rightAscension, double declination);

// The first small region and the subdivision k of one large region.
struct GSCRegionTableEntry {
    std::int16_t firstSmallRegion;
    std::int8_t subdivision;
};
using GSCRegionTableEntries = std::array<GSCRegionTableEntry, kGSCLargeRegionCount>;

// The table of the 732 large regions, element L - 1 for region L.
const GSCRegionTableEntries& GSCRegionTable();

// The small region (1-9537) of a direction, right ascension 0 to 2 pi.
int GSCRegionOfDirection(double rightAscension, double declination);
