#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/databuild/bsc_catalogue.h"
#include "tools/databuild/star_cross_tables.h"
#include "tools/databuild/star_name_entry.h"
#include "tools/databuild/zone_star_file.h"
#include "tools/datawriter/star_catalogue_writers.h"

// The bright catalogue: each BSC star joined to its Hipparcos zone record
// (through HR -> HIP, the unclaimed record of that HIP closest in
// magnitude), with its SAO number, name entry, spectral code, colour,
// distance and proper motions. A join whose record lies farther than the
// refusal limit from the star's BSC position, more than the star's proper
// motion explains, is refused: the cross-identification named the wrong
// star, so the star keeps its BSC place, magnitude and names, and takes
// nothing of that HIP.

struct ZoneStarOfLevel {
    ZoneStar star;
    int level = 0;
};

struct StarSources {
    std::vector<BSCStar> bright;
    std::vector<ZoneStarOfLevel> zoneStars;          // levels 0-3
    std::vector<std::string> spectralTypes;           // by line; line 0 empty
    StarCrossIds crossIds;
    std::unordered_map<std::int32_t, StarProperMotion> properMotions;
    std::unordered_map<std::int32_t, double> parallaxErrors;
    std::unordered_map<std::int32_t, std::string> properNames;   // Windows-1252
    StarNameTexts texts;
};

// A join by HIP refused: the record lies farther from the star's catalogue
// position than the limit and its proper motion allow.
struct RefusedStarJoin {
    std::int32_t hr = 0;
    std::int32_t hip = 0;
    double distance = 0.0;   // arcseconds
};

struct BrightStarJoin {
    std::vector<datawriter::SAOStarInput> stars;   // sorted by V, then SAO number
    std::vector<bool> claimed;                     // zone records taken, by index
    std::int32_t matchedByHIP = 0;
    std::int32_t removedByPosition = 0;
    std::int32_t withSAO = 0;
    std::int32_t nameEntries = 0;
    std::int32_t withoutSpectralType = 0;
    std::vector<std::string> fartherThanLimit;     // matched stars far from BSC's position
    std::vector<RefusedStarJoin> refused;
};

inline constexpr double kMatchDistanceLimit = 10.0;   // arcseconds
// A record farther than this from the catalogue position, beyond what the
// star's proper motion moves it between the epochs, is not the star.
inline constexpr double kJoinRefusalLimit = 60.0;     // arcseconds
// The Hipparcos positions are of epoch J1991.25, those of BSC5 of J2000.0.
inline constexpr double kEpochSpanYears = 8.75;

BrightStarJoin JoinBrightStars(const StarSources& sources);

// A direction's right ascension (0 to 2 pi) and declination, radians.
double RightAscensionOf(const ZoneVector& direction);
double DeclinationOf(const ZoneVector& direction);
