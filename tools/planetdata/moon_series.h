#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/planetdata/periodic_counts.h"

// The abridged lunar series of the published tables: 60 terms in longitude
// and distance and 60 in latitude, each a sine (or, for the distance, a
// cosine) of an integer combination of the mean arguments D, M, M' and F.

inline constexpr int kMoonRows = 60;
// Bytes of the stored table: 60 rows of four 16-bit multipliers and two
// doubles, then 60 rows of four multipliers and one double.
inline constexpr std::size_t kMoonTableBytes = 2400;

struct MoonTerm {
    std::array<std::int16_t, 4> multipliers{};  // of D, M, M', F
    double sine = 0.0;    // longitude or latitude coefficient, 1e-6 radian
    double cosine = 0.0;  // distance coefficient, metres (first table only)
};

struct MoonTables {
    std::vector<MoonTerm> longitudeDistance;
    std::vector<MoonTerm> latitude;
};

// Reads the two tables as published: "D M M' F sum_l sum_r" and
// "D M M' F sum_b", whitespace separated, angles in 1e-6 degree, distance
// in metres; converts the angles to 1e-6 radian. A malformed line or a
// table without exactly 60 rows is refused with std::runtime_error.
MoonTables ReadMoonTables(const std::filesystem::path& longitudeDistance, const std::filesystem::path& latitude);

// Orders both tables by decreasing amplitude, so that one count keeps the
// largest terms of each: the first by the larger of |sum_l| in radians and
// |sum_r| relative to the mean distance, the second by |sum_b|.
void SortMoonTables(MoonTables& tables);

// Geocentric ecliptic longitude and latitude of date (radians) and the
// distance (au) from the first rows of each table, T in Julian centuries of
// dynamical time from J2000.0.
std::array<double, 3> EvaluateMoon(const MoonTables& tables, int rows, double T);

// The counts per level, measured over |T| <= 30 centuries.
PeriodicCounts MeasureMoonCounts(const MoonTables& tables);

// The stored table, big-endian.
std::vector<unsigned char> EncodeMoonTable(const MoonTables& tables);
