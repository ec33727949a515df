/*
 * Turns the zone records the bright join left over into numbered faint stars and writes them by
 * declination band, with separate Hipparcos and Tycho-2 files. CollectFaintStars settles each
 * star's stored position first and derives its region from that. WriteFaintStarFiles then numbers
 * the stars within their regions before splitting them, so a number is not repeated within a
 * region even across the two sources.
 */
#include "tools/databuild/star_faint_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/datawriter/cell_placement.h"
#include "tools/datawriter/star_catalogue_writers.h"

namespace {

constexpr int kTychoLevel = 3;
// Added to a magnitude counted in steps of 1/32, so that negative magnitudes get codes too: code 0
// lies near magnitude -4 and code 1023 near 27.97.
constexpr std::int32_t kCodeOfZero = 128;
constexpr std::uint16_t kLargestCode = 1023;
constexpr std::uint16_t kLargestStarNumber = 16383;
constexpr int kFirstNorthBand = 12;
constexpr double kBandWidthDegrees = 7.5;
const datawriter::CatalogueLayout kFaintLayout{48, 96, 2, 4, 24};

// The stored 1.31 direction and the right ascension and declination that
// give it back, so that the region is the one a reader of the record finds.
void StoredPosition(const ZoneVector& direction, FaintStar& star)
{
    constexpr int kRoundTrips = 4;
    star.direction = datawriter::FixedUnitDirection(RightAscensionOf(direction), DeclinationOf(direction));
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        const ZoneVector stored = {star.direction[0] / datawriter::kFixedUnit, star.direction[1] / datawriter::kFixedUnit,
                                   star.direction[2] / datawriter::kFixedUnit};
        star.rightAscension = RightAscensionOf(stored);
        star.declination = DeclinationOf(stored);
        const auto again = datawriter::FixedUnitDirection(star.rightAscension, star.declination);
        if (again == star.direction) {
            return;
        }
        star.direction = again;
    }
}

} // namespace

// Finds the code whose decoded value is nearest the magnitude, starting from the rounded step.
// Magnitude 8.5 is 850 hundredths, 850 * 8 / 25 = 272 steps, code 400.
std::uint16_t FaintMagnitudeCode(double magnitude)
{
    const double hundredths = magnitude * 100.0;
    const auto r = static_cast<std::int32_t>(std::lround(hundredths * 8.0 / 25.0));
    std::int32_t best = r;
    // The neighbours are tried because the decoder's own value decides which code is nearest, not
    // the formula above. On a tie the earlier choice stays.
    for (const std::int32_t candidate : {r - 1, r + 1}) {
        const std::int32_t code = candidate + kCodeOfZero;
        const std::int32_t bestCode = best + kCodeOfZero;
        // The range is tested before the cast, which would wrap a negative code to a large one.
        if (code >= 0 && code <= kLargestCode &&
            std::abs(datawriter::GSCMagnitudeOfCode(static_cast<std::uint16_t>(code)) - hundredths) <
                std::abs(datawriter::GSCMagnitudeOfCode(static_cast<std::uint16_t>(bestCode)) - hundredths)) {
            best = candidate;
        }
    }
    const std::int32_t code = best + kCodeOfZero;
    if (code < 0 || code > kLargestCode) {
        throw std::runtime_error("magnitude " + std::to_string(magnitude) + " has no faint-star code");
    }
    return static_cast<std::uint16_t>(code);
}

// Names a band by its edge nearer the equator, in degrees and minutes. Bands below 12 count
// southwards from 11: band 11 is S0000 and band 0, 11 steps away, is S8230; band 13 is N0730.
std::string FaintBandName(int band)
{
    const bool north = band >= kFirstNorthBand;
    const int step = north ? band - kFirstNorthBand : kFirstNorthBand - 1 - band;
    const double degrees = step * kBandWidthDegrees;
    char name[8];
    std::snprintf(name, sizeof name, "%c%02d%02d", north ? 'N' : 'S', static_cast<int>(degrees),
                  static_cast<int>(std::lround((degrees - std::floor(degrees)) * 60.0)));
    return name;
}

std::vector<FaintStar> CollectFaintStars(const StarSources& sources, const std::vector<bool>& claimed)
{
    std::vector<FaintStar> stars;
    stars.reserve(sources.zoneStars.size());
    for (std::size_t i = 0; i < sources.zoneStars.size(); ++i) {
        // The flags run parallel to zoneStars, so the vector must hold at least as many entries.
        if (claimed[i]) {
            continue;
        }
        const ZoneStarOfLevel& record = sources.zoneStars[i];
        FaintStar star;
        // Has to precede the region, which is computed from the angles set here.
        StoredPosition(record.star.direction, star);
        star.magnitudeCode = FaintMagnitudeCode(record.star.magnitude);
        star.tycho = record.level == kTychoLevel;
        star.region = GSCRegionOfDirection(star.rightAscension, star.declination);
        stars.push_back(star);
    }
    return stars;
}

std::array<std::int64_t, kGSCLargeRegionCount> CountFaintStarsByLargeRegion(const std::vector<FaintStar>& stars)
{
    std::array<std::int64_t, kGSCLargeRegionCount> counts{};
    for (const FaintStar& star : stars) {
        // Large regions are numbered from 1, the array from 0.
        ++counts[static_cast<std::size_t>(GSCLargeRegionOf(star.rightAscension, star.declination) - 1)];
    }
    return counts;
}

void NumberFaintStars(std::vector<FaintStar>& stars)
{
    // Puts each region's stars together for the numbering below, the brightest (lowest code)
    // first, then by right ascension.
    std::sort(stars.begin(), stars.end(), [](const FaintStar& a, const FaintStar& b) {
        if (a.region != b.region) {
            return a.region < b.region;
        }
        if (a.magnitudeCode != b.magnitudeCode) {
            return a.magnitudeCode < b.magnitudeCode;
        }
        return a.rightAscension < b.rightAscension;
    });
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Restarts at 1 with each new region: regions 5, 5, 7 get the numbers 1, 2, 1.
        number = i > 0 && stars[i - 1].region == stars[i].region ? number + 1 : 1;
        // Tested on the 32-bit count, before it is narrowed to the 16-bit field.
        if (number > kLargestStarNumber) {
            throw std::runtime_error("small region " + std::to_string(stars[i].region) + " holds more than " +
                                     std::to_string(kLargestStarNumber) + " faint stars");
        }
        stars[i].number = static_cast<std::uint16_t>(number);
    }
}

// Takes the stars by value because the numbering reorders them; the caller's vector keeps its
// order unless it is moved in.
FaintFilesReport WriteFaintStarFiles(std::vector<FaintStar> stars, const std::filesystem::path& folder)
{
    NumberFaintStars(stars);
    std::array<std::array<std::vector<datawriter::GSCStarInput>, 2>, kGSCBandCount> files;
    FaintFilesReport report;
    for (const FaintStar& star : stars) {
        const int band = GSCBandOf(star.declination);
        files[static_cast<std::size_t>(band)][star.tycho ? 1 : 0].push_back(
            {star.rightAscension, star.declination, star.magnitudeCode, 0, star.number});
        ++(star.tycho ? report.tychoStars : report.hipparcosStars);
    }
    for (int band = 0; band < kGSCBandCount; ++band) {
        for (const bool tycho : {false, true}) {
            std::vector<datawriter::GSCStarInput>& input = files[static_cast<std::size_t>(band)][tycho ? 1 : 0];
            // Equal codes keep their order of right ascension in each run.
            std::stable_sort(input.begin(), input.end(),
                             [](const datawriter::GSCStarInput& a, const datawriter::GSCStarInput& b) {
                                 return a.magnitudeCode < b.magnitudeCode;
                             });
            const std::string bandName = FaintBandName(band);
            const std::string name = "Guide stars " + bandName + (tycho ? ", Tycho-2" : ", Hipparcos");
            // A band without stars still gets both its files, so the set of names does not depend
            // on the data. Band 13 gives "GSC N0730 H.ssd" and "GSC N0730 T.ssd".
            datawriter::MakeGSCCatalogueWriter(name, kFaintLayout, input)
                .WriteTo(folder / ("GSC " + bandName + (tycho ? " T.ssd" : " H.ssd")));
            ++report.files;
        }
    }
    return report;
}
