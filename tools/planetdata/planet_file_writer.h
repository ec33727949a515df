#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/planetdata/moon_series.h"
#include "tools/planetdata/pluto_series.h"
#include "tools/planetdata/solar_bodies.h"
#include "tools/planetdata/vsop87_truncation.h"

// Writes a planet data file: the data-file kind byte 2, the file flag, no
// extra header, the record count, one slot per body (record kind, record
// length, record) and, after the records, the coefficient table of every
// series body, each referred to by its record's table offset and size.
// Every value is big-endian.

inline constexpr std::uint8_t kPlanetDataKind = 2;

// A planet's series, rows sorted by amplitude, with the rows its record
// keeps per time range and precision level.
struct PlanetSeriesSource {
    VsopPlanet series;
    TruncationTable counts;
};

struct PlanetFileSources {
    SolarBodiesSource bodies;
    // By the body's series file ("vsop87d/VSOP87D.ear").
    std::map<std::string, PlanetSeriesSource> planets;
    MoonTables moon;  // sorted by amplitude
    PeriodicCounts moonCounts{};
    std::vector<PlutoTerm> pluto;  // in the published order
    PeriodicCounts plutoCounts{};
};

// The file's bytes. A series body whose series is missing from the sources
// is refused with std::runtime_error.
std::vector<unsigned char> WritePlanetFile(const PlanetFileSources& sources);

// The planet table: the 18 series (longitude, latitude, radius; powers 0
// to 5) one after the other, rows of A, B, C.
std::vector<unsigned char> EncodePlanetTable(const VsopPlanet& planet);
