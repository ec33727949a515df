#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datawriter/constellation_resources.h"

// The sources of the constellation resources: the project's table of the 89
// areas, the 1987 boundary table, the packaged label points and stick
// figures. Readers take the file's bytes and its name for messages; every
// fault throws std::runtime_error naming the file and line.

inline constexpr std::size_t kSerpensCaput = 75;
inline constexpr std::size_t kSerpensCauda = 76;
// Where the sources split Serpens: a box or segment below 17h of right
// ascension belongs to Caput, the rest to Cauda.
inline constexpr double kSerpensSplitHours = 17.0;

struct ConstellationRow {
    std::string abbreviation;   // IAU ("Ser" for both parts of Serpens)
    std::string latin;          // UTF-8
    std::string meaning;        // UTF-8
    bool zodiac = false;
    std::string key;            // the label points' abbreviation ("SCp", "SCd")
};

// constellations.csv: comment lines (#), a header line, then rows 0 to 88
// in order.
std::vector<ConstellationRow> ReadConstellationTable(std::string_view text, const std::string& name);

// The number of a constellation by its IAU abbreviation; Serpens by the
// right ascension (hours). Throws for an unknown abbreviation.
std::size_t ConstellationNumberOf(const std::vector<ConstellationRow>& rows, std::string_view abbreviation,
                                  double rightAscensionHours, const std::string& where);

// One box of the boundary table, in exact units: right ascension in
// 1/10,000 hours, declination in 1/10,000 degrees (the table's four
// decimals).
struct BoundaryBox {
    std::int32_t raFrom = 0;
    std::int32_t raTo = 0;
    std::int32_t decLower = 0;
    std::size_t constellation = 0;
};
inline constexpr std::int32_t kRaUnitsPerHour = 10000;
inline constexpr std::int32_t kDecUnitsPerDegree = 10000;
inline constexpr std::int32_t kRaUnitsFull = 24 * kRaUnitsPerHour;
inline constexpr std::int32_t kDecUnitsPole = 90 * kDecUnitsPerDegree;

// The boundary table: comment lines (#), then "raFrom raTo decLower Abb".
std::vector<BoundaryBox> ReadBoundaryTable(std::string_view text, const std::string& name,
                                           const std::vector<ConstellationRow>& rows);

// The label points of the "C Western" section of the packaged names file
// ("HHMMSS+DDMMSSAbb NAME", J2000): a unit vector for each constellation.
std::array<std::array<double, 3>, datawriter::kConstellationCount> ReadLabelPoints(
    std::string_view text, const std::string& name, const std::vector<ConstellationRow>& rows);

// One line of a stick-figure file: "Abb n hip1 hip2 ... hip2n"; lines of
// auxiliary figures (names beginning with ".") and comments are left out.
struct FigureLine {
    std::string abbreviation;
    std::vector<std::int32_t> hipparcos;   // segment ends, pairs
};
std::vector<FigureLine> ReadFigureFile(std::string_view text, const std::string& name);

// A unit vector from right ascension and declination in degrees.
std::array<double, 3> UnitVectorOfDegrees(double rightAscension, double declination);
