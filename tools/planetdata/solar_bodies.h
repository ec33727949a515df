#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/core/element_sets.h"
#include "astro/elements_kedl.h"

// The body records of the shipped planet data, read from their committed
// source table (data/solar-bodies.json) and brought into the units of the
// stored records.

// Which series moves a series body.
enum class BodySeries { kNone, kPlanet, kMoon, kPluto };

struct SolarBodySource {
    std::string name;  // at most 39 characters
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    std::uint8_t recordKind = 0;  // 0 to 9
    std::int32_t bodyType = 1;    // 1 Planet ... 7 Sun
    std::int16_t pictureId = 0;
    std::int16_t iconId = 0;
    std::array<std::uint16_t, 3> bodyColour{};
    std::array<std::uint16_t, 3> orbitColour{};
    double diameter = 0.0;         // au
    double mass = 0.0;             // solar masses
    std::int16_t absoluteMagnitude = 0;  // V(1,0), hundredths
    // ra0, ra rate, dec0, dec rate, W0, W rate: radians and radians per
    // century.
    std::array<double, 6> pole{};
    BodySeries series = BodySeries::kNone;
    std::string seriesFile;  // planets: the VSOP87D file, under the data folder
    // 'KEPL' (the degenerate base elements), 'KESS' or 'KEDS' (the 'KESS'
    // fields over the plane) in radians, au and centuries.
    bool keplerElements = false;
    bool planeElements = false;
    std::uint8_t elementsFrame = 0;
    double elementsEpoch = 0.0;
    KessCoefficients elements;
    KedsPlane plane;
    // 'KEDL': 'KEDS' elements whose mean longitude swings by a libration,
    // with a forced eccentricity vector (none unless given).
    std::optional<MeanLongitudeLibration> libration;
    ForcedEccentricity forcedEccentricity;
    // The body's own element tolerance (centuries), for orbits whose
    // elements move too fast for the file's.
    std::optional<double> elementTolerance;
};

struct SolarBodiesSource {
    std::int32_t fileFlag = 1;
    double elementTolerance = 0.01;  // centuries
    std::vector<SolarBodySource> bodies;
};

// Reads and checks the source table: every value present and finite, every
// value group naming a listed source, unique ids and picture ids, one root
// (parent 0), every parent listed, record kinds that agree with the series
// given (kinds 2, 3, 4, 7 planets; 5 Pluto; 6 the Moon; others none), names
// of at most 39 characters. Anything else is refused with
// std::runtime_error naming the body and the field.
//
// Elements are 'KEPL', 'KESS' polynomials, or a satellite's published mean
// elements (a precessing ellipse: "aKm", "e", "w", "M", "i", "node",
// "meanMotionPerDay", the precession periods of the argument of periapsis
// and of the node "apsidalPeriodYears" and "nodalPeriodYears" at
// "epochJulianDay"), written as 'KESS' or, over the satellite's Laplace
// plane ("laplacePole": right ascension and declination), as 'KEDS'. The
// Laplace plane's inclination is 90 degrees less the pole's declination and
// its node the pole's right ascension plus 90 degrees; the satellite's node
// is counted from that node, so the stored node is the plane's node plus
// it. The argument of periapsis and the node turn once in their periods,
// forwards for a positive period and backwards for a negative one; a period
// of 0 keeps them fixed. An optional "meanLongitudeAccelerationPerDay2"
// (degrees per day squared) bends the mean longitude of a moon whose
// resonance with another swings it over decades; over a Laplace plane, an
// optional "meanLongitudeLibration" ("amplitudeDegrees", "periodDays", not
// 0, and "phaseDegrees" at the epoch) adds that swing as a sine, written as
// 'KEDL'.
SolarBodiesSource ReadSolarBodies(const std::filesystem::path& path);
