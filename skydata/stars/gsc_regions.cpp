#include "skydata/stars/gsc_regions.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kBandHeight = std::numbers::pi / 24;
constexpr int kFirstNorthBand = 12;

// n(B) for bands 0-23; the table is symmetric about the equator.
constexpr std::array<int, kGSCBandCount> kRegionsInBand{
    3, 9, 15, 21, 27, 32, 36, 40, 43, 45, 47, 48, 48, 47, 45, 43, 40, 36, 32, 27, 21, 15, 9, 3};

// The first large region of bands 0-23: the north bands are numbered first,
// from the equator up, then the south bands from the equator down.
constexpr std::array<int, kGSCBandCount> kFirstLargeRegion{
    730, 721, 706, 685, 658, 626, 590, 550, 507, 462, 415, 367,
    1, 49, 96, 141, 184, 224, 260, 292, 319, 340, 355, 364};

// The last small region of bands 0-23.
constexpr std::array<int, kGSCBandCount> kLastSmallRegion{
    9537, 9489, 9345, 9133, 8839, 8463, 8021, 7522, 6988, 6411, 5837, 5259,
    593, 1177, 1728, 2258, 2780, 3245, 3651, 4013, 4293, 4491, 4614, 4662};

constexpr GSCRegionTableEntries kRegionTable{{
#include "skydata/gsc_region_table.inc"
}};

int ClampedIndex(double value, int count)
{
    if (!(value > 0))  // also a NaN
        return 0;
    return value >= count ? count - 1 : static_cast<int>(value);
}

double NormalisedRightAscension(double rightAscension)
{
    constexpr double kFullCircle = 2 * std::numbers::pi;
    if (!std::isfinite(rightAscension))
        return 0;
    double wrapped = std::fmod(rightAscension, kFullCircle);
    return wrapped < 0 ? wrapped + kFullCircle : wrapped;
}

int IndexInBand(double rightAscension, int band)
{
    const int regions = kRegionsInBand[band];
    return ClampedIndex(rightAscension / (2 * std::numbers::pi) * regions, regions);
}

}  // namespace

int GSCBandOf(double declination)
{
    return ClampedIndex((declination + std::numbers::pi / 2) / kBandHeight, kGSCBandCount);
}

int GSCLargeRegionsInBand(int band)
{
    return kRegionsInBand.at(static_cast<std::size_t>(band));
}

int GSCFirstLargeRegionOfBand(int band)
{
    return kFirstLargeRegion.at(static_cast<std::size_t>(band));
}

int GSCLastSmallRegionOfBand(int band)
{
    return kLastSmallRegion.at(static_cast<std::size_t>(band));
}

int GSCBandOfLargeRegion(int largeRegion)
{
    for (int band = 0; band < kGSCBandCount; ++band) {
        const int first = kFirstLargeRegion[band];
        if (largeRegion >= first && largeRegion < first + kRegionsInBand[band])
            return band;
    }
    return -1;
}

int GSCLargeRegionOf(double rightAscension, double declination)
{
    const int band = GSCBandOf(declination);
    return kFirstLargeRegion[band] + IndexInBand(NormalisedRightAscension(rightAscension), band);
}

const GSCRegionTableEntries& GSCRegionTable()
{
    return kRegionTable;
}

int GSCRegionOfDirection(double rightAscension, double declination)
{
    const double ra = NormalisedRightAscension(rightAscension);
    const int band = GSCBandOf(declination);
    const int index = IndexInBand(ra, band);
    const double width = 2 * std::numbers::pi / kRegionsInBand[band];
    const double start = index * width;
    // The band's edge nearest the equator: rows count away from it.
    const double edge = band >= kFirstNorthBand ? band * kBandHeight - std::numbers::pi / 2
                                                : (band + 1) * kBandHeight - std::numbers::pi / 2;
    const GSCRegionTableEntry entry = kRegionTable[kFirstLargeRegion[band] + index - 1];
    const int k = entry.subdivision;
    const int column = ClampedIndex(std::abs(ra - start) / width * k, k);
    const int row = ClampedIndex(std::abs(declination - edge) / kBandHeight * k, k);
    return entry.firstSmallRegion + row * k + column;
}
