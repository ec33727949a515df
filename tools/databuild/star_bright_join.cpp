/*
 * Matches each star of sources.bright to a zone record and builds the merged list, brightest
 * first. The record is sought through the star's HIP number first, and by position and magnitude
 * when that gives none or one too far away. A HIP match supplies position, colour, distance and
 * spectral type; a match by position supplies at most the type. The claimed flags, one per zone
 * record, are shared by both searches so that a record serves one bright star only, which makes
 * the order of sources.bright matter.
 */
#include "tools/databuild/star_bright_join.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "astro/core/constants.h"
#include "tools/databuild/star_spectral_code.h"

namespace {

constexpr double kRadiansPerArcsecond = std::numbers::pi / (180.0 * 3600.0);
constexpr double kPositionMatchLimit = 30.0;     // arcseconds
constexpr double kPositionMatchMagnitude = 0.5;
constexpr int kLastHipparcosLevel = 2;
constexpr double kParallaxSignificance = 3.0;
// A parallax of 100 mas is 10 parsecs, or 100 tenths: 10000 / 100.
constexpr double kTenthsOfParsecPerMas = 10000.0;
constexpr double kLargestDistance = 65535.0;
constexpr double kLargestMotion = 32767.0;
constexpr std::int16_t kNoMotion = -999;
constexpr std::int16_t kNearestRealMotion = -998;

ZoneVector DirectionOf(double rightAscension, double declination)
{
    return {std::cos(declination) * std::cos(rightAscension), std::cos(declination) * std::sin(rightAscension),
            std::sin(declination)};
}

double ArcsecondsBetween(const ZoneVector& a, const ZoneVector& b)
{
    return ZoneAngle(a, b) / kRadiansPerArcsecond;
}

// Right ascension comes in hours and declination in degrees: 6 hours becomes pi / 2.
ZoneVector BSCDirection(const BSCStar& star)
{
    return DirectionOf(star.rightAscension * std::numbers::pi / 12.0, star.declination * kRadiansPerDegree);
}

std::int16_t ProperMotion(double value)
{
    // Clamped before the cast, since a value outside 16 bits would not convert reliably. A real
    // motion that rounds to -999 would read as no motion, so it is stored as -998.
    const auto rounded = static_cast<std::int16_t>(std::clamp(std::round(value), -kLargestMotion, kLargestMotion));
    return rounded == kNoMotion ? kNearestRealMotion : rounded;
}

// Returns tenths of a parsec, or 0 when the parallax has no known error, is not positive or is
// below three times its error. A stored 2500 is 25 mas and gives 400, which is 40 parsecs; with an
// error of 10 mas it falls short of 30 and gives 0. At 0.1 mas the result, 100000, is capped at
// 65535.
std::uint16_t Distance(const ZoneStar& star, const StarSources& sources)
{
    const auto error = sources.parallaxErrors.find(star.hip);
    const double parallax = star.parallax / 100.0;   // mas
    if (error == sources.parallaxErrors.end() || parallax <= 0.0 || parallax < kParallaxSignificance * error->second) {
        return 0;
    }
    return static_cast<std::uint16_t>(std::min(std::round(kTenthsOfParsecPerMas / parallax), kLargestDistance));
}

// The spectral code of a record's type, or the unknown code when the
// record names none.
std::uint8_t SpectralCodeOfRecord(const ZoneStar& record, const StarSources& sources)
{
    const bool typed = record.spectralLine != 0 && record.spectralLine < sources.spectralTypes.size();
    return typed ? SpectralCodeOfType(sources.spectralTypes[record.spectralLine]) : kUnknownSpectralCode;
}

// The type of the first record of a HIP that names one: for a pair under
// one HIP, whose records do not all carry the type, the pair's type.
std::uint8_t SpectralCodeOfHIP(const std::vector<std::size_t>& records, const StarSources& sources)
{
    for (const std::size_t index : records) {
        const std::uint8_t code = SpectralCodeOfRecord(sources.zoneStars[index].star, sources);
        if (code != kUnknownSpectralCode) {
            return code;
        }
    }
    return kUnknownSpectralCode;
}

// The unclaimed Hipparcos record of the HIP closest to the magnitude; -1
// when none is left.
std::int64_t ClosestRecordOfHIP(const std::vector<std::size_t>& records, const StarSources& sources,
                                const std::vector<bool>& claimed, double magnitude)
{
    std::int64_t best = -1;
    double bestDifference = 0.0;
    for (const std::size_t index : records) {
        const double difference = std::abs(sources.zoneStars[index].star.magnitude - magnitude);
        // The strict comparison keeps the earlier record when two are equally close in magnitude.
        if (!claimed[index] && (best < 0 || difference < bestDifference)) {
            best = static_cast<std::int64_t>(index);
            bestDifference = difference;
        }
    }
    return best;
}

// The nearest unclaimed record of any level within the position limits.
std::int64_t NearestRecordByPosition(const ZoneVector& direction, double magnitude, const StarSources& sources,
                                     const std::vector<bool>& claimed)
{
    // Compares cosines, which grow as the angle shrinks, so no angle has to be worked out for each
    // record. This relies on unit vectors on both sides.
    const double limitCosine = std::cos(kPositionMatchLimit * kRadiansPerArcsecond);
    std::int64_t best = -1;
    double bestCosine = limitCosine;
    for (std::size_t i = 0; i < sources.zoneStars.size(); ++i) {
        const ZoneStar& star = sources.zoneStars[i].star;
        const double cosine = ZoneDot(star.direction, direction);
        // bestCosine starts at the limit, so this one test enforces both the 30 arcseconds and the
        // nearest so far.
        if (cosine >= bestCosine && !claimed[i] && std::abs(star.magnitude - magnitude) <= kPositionMatchMagnitude) {
            best = static_cast<std::int64_t>(i);
            bestCosine = cosine;
        }
    }
    return best;
}

// How far the star's proper motion moves it between the catalogues'
// epochs, in arcseconds.
double MotionBetweenEpochs(std::int32_t hip, const StarSources& sources)
{
    // A star without a known motion adds nothing to the refusal limit. Components of 300 and 400
    // mas a year combine to 500, or 0.5 arcseconds for each year of the span.
    const auto motion = sources.properMotions.find(hip);
    if (motion == sources.properMotions.end()) {
        return 0.0;
    }
    constexpr double kMilliarcsecondsPerArcsecond = 1000.0;
    return std::hypot(motion->second.rightAscension, motion->second.declination) / kMilliarcsecondsPerArcsecond *
           kEpochSpanYears;
}

} // namespace

double RightAscensionOf(const ZoneVector& direction)
{
    // atan2 returns -pi to pi; a full turn is added to negative angles, so -pi / 2 becomes 3 pi /
    // 2.
    const double angle = std::atan2(direction[1], direction[0]);
    return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

double DeclinationOf(const ZoneVector& direction)
{
    return std::atan2(direction[2], std::hypot(direction[0], direction[1]));
}

BrightStarJoin JoinBrightStars(const StarSources& sources)
{
    // Several records can share one HIP, as the parts of a pair do, so each number keeps a list of
    // indices.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> recordsOfHIP;
    for (std::size_t i = 0; i < sources.zoneStars.size(); ++i) {
        const ZoneStarOfLevel& record = sources.zoneStars[i];
        if (record.level <= kLastHipparcosLevel && record.star.hip != 0) {
            recordsOfHIP[record.star.hip].push_back(i);
        }
    }

    BrightStarJoin join;
    join.claimed.assign(sources.zoneStars.size(), false);
    for (const BSCStar& bright : sources.bright) {
        const std::string where = "HR " + std::to_string(bright.hr);
        const auto hipEntry = sources.crossIds.hipOfHR.find(bright.hr);
        // 0 stands for no HIP from here on, and the lookups by HIP below are discarded when it is
        // 0.
        std::int32_t hip = hipEntry == sources.crossIds.hipOfHR.end() ? 0 : hipEntry->second;
        const double magnitude = bright.magnitude / 100.0;
        const auto records = recordsOfHIP.find(hip);
        std::int64_t match = hip == 0 || records == recordsOfHIP.end()
                                 ? -1
                                 : ClosestRecordOfHIP(records->second, sources, join.claimed, magnitude);

        datawriter::SAOStarInput star;
        star.magnitude = bright.magnitude;
        ZoneVector direction = BSCDirection(bright);
        double distance = 0.0;
        if (match >= 0) {
            distance = ArcsecondsBetween(sources.zoneStars[static_cast<std::size_t>(match)].star.direction, direction);
            // The allowance grows with the star's own motion, so a fast star is not refused merely
            // for having moved between the epochs.
            if (distance > kJoinRefusalLimit + MotionBetweenEpochs(hip, sources)) {
                join.refused.push_back({bright.hr, hip, distance});
                match = -1;
                // Clearing the HIP as well keeps the refused star's SAO number, motion, name and
                // type from being used below. The record stays unclaimed, and this star goes on to
                // the search by position.
                hip = 0;
            }
        }
        if (match >= 0) {
            join.claimed[static_cast<std::size_t>(match)] = true;
            ++join.matchedByHIP;
            const ZoneStar& record = sources.zoneStars[static_cast<std::size_t>(match)].star;
            // Such a match is kept and only reported.
            if (distance > kMatchDistanceLimit) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "HR %d (HIP %d): %.1f\" from its catalogue position, %.1f\" of proper motion between "
                              "the epochs",
                              bright.hr, hip, distance, MotionBetweenEpochs(hip, sources));
                join.fartherThanLimit.emplace_back(line);
            }
            // Replaces the bright catalogue's position, which had served for the distance test.
            direction = record.direction;
            star.colourIndex = static_cast<std::int16_t>(record.colourIndex);
            star.spectralCode = SpectralCodeOfRecord(record, sources);
            if (star.spectralCode == kUnknownSpectralCode) {
                star.spectralCode = SpectralCodeOfHIP(records->second, sources);
            }
            star.distance = Distance(record, sources);
        } else {
            // A star whose HIP record its brighter companion took has the
            // pair's type; else the record of the star found by position
            // gives its type.
            if (hip != 0 && records != recordsOfHIP.end()) {
                star.spectralCode = SpectralCodeOfHIP(records->second, sources);
            }
            const std::int64_t near = NearestRecordByPosition(direction, magnitude, sources, join.claimed);
            if (near >= 0) {
                // Claimed although only its type may be used, so that no later bright star can
                // take the same record.
                join.claimed[static_cast<std::size_t>(near)] = true;
                ++join.removedByPosition;
                const ZoneStar& found = sources.zoneStars[static_cast<std::size_t>(near)].star;
                if (star.spectralCode == kUnknownSpectralCode) {
                    star.spectralCode = SpectralCodeOfRecord(found, sources);
                }
            }
        }
        join.withoutSpectralType += star.spectralCode == kUnknownSpectralCode ? 1 : 0;
        star.rightAscension = RightAscensionOf(direction);
        star.declination = DeclinationOf(direction);

        star.saoNumber = bright.sao;
        // The star's own SAO number comes first, then the one listed for its HIP, and kNoStarField
        // if neither exists.
        if (star.saoNumber == 0) {
            const auto sao = sources.crossIds.saoOfHIP.find(hip);
            const bool known = hip != 0 && sao != sources.crossIds.saoOfHIP.end();
            star.saoNumber = known ? sao->second : datawriter::kNoStarField;
        }
        join.withSAO += star.saoNumber != datawriter::kNoStarField ? 1 : 0;

        if (const auto motion = sources.properMotions.find(hip); hip != 0 && motion != sources.properMotions.end()) {
            star.properMotionRA = ProperMotion(motion->second.rightAscension);
            star.properMotionDec = ProperMotion(motion->second.declination);
        }
        const auto name = sources.properNames.find(hip);
        star.nameEntry = StarNameEntry(hip != 0 && name != sources.properNames.end() ? name->second : std::string(),
                                       bright.name, sources.texts, where);
        join.nameEntries += star.nameEntry.empty() ? 0 : 1;
        join.stars.push_back(std::move(star));
    }
    // Equal magnitudes fall back to the SAO number, and stars equal in both keep the order of
    // sources.bright, so the same input gives the same list.
    std::stable_sort(join.stars.begin(), join.stars.end(),
                     [](const datawriter::SAOStarInput& a, const datawriter::SAOStarInput& b) {
                         return a.magnitude != b.magnitude ? a.magnitude < b.magnitude : a.saoNumber < b.saoNumber;
                     });
    return join;
}
