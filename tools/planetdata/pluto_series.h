#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/planetdata/periodic_counts.h"

// Pluto's 43-term periodic series in the mean longitudes of Jupiter (J),
// Saturn (S) and Pluto (P), valid from 1885 to 2099, J2000.0 ecliptic.

inline constexpr int kPlutoRows = 43;
// Bytes of the stored table: 43 rows of three 16-bit multipliers, then 43
// rows of six doubles.
inline constexpr std::size_t kPlutoTableBytes = 2322;
// The evaluation relies on the published order: the first rows use P
// alone, S first appears at this row and J at the next.
inline constexpr int kPlutoFirstSaturnRow = 6;
inline constexpr int kPlutoFirstJupiterRow = 14;

struct PlutoTerm {
    std::array<std::int16_t, 3> multipliers{};  // of J, S, P
    // Longitude and latitude sine and cosine coefficients (1e-6 degree),
    // radius sine and cosine coefficients (1e-7 au).
    std::array<double, 6> coefficients{};
};

// Reads the terms from CSV: '#' comment lines, a header line, then rows of
// J,S,P,lon_sin,lon_cos,lat_sin,lat_cos,rad_sin,rad_cos. Anything but 43
// rows of nine integers, or rows out of the published order, is refused
// with std::runtime_error.
std::vector<PlutoTerm> ReadPlutoTerms(const std::filesystem::path& path);

// The constant terms added to the periodic sums: longitude at J2000.0 and
// latitude in degrees, radius in au.
struct PlutoConstantTerms {
    double longitude;
    double latitude;
    double radius;
};

// The constant terms of the shipped body, a few arcseconds from the
// published ones, which reproduce the book's worked example exactly.
inline constexpr PlutoConstantTerms kShippedPlutoConstants{238.956785, -3.908202, 40.7247248};
inline constexpr PlutoConstantTerms kPublishedPlutoConstants{238.958116, -3.908239, 40.7241346};

// Heliocentric ecliptic longitude, latitude (radians, J2000.0) and radius
// (au) from the first rows, T in Julian centuries from J2000.0.
std::array<double, 3> EvaluatePluto(const std::vector<PlutoTerm>& terms, int rows, double T,
                                    const PlutoConstantTerms& constants = kShippedPlutoConstants);

// The counts per level, measured over 1885 to 2099.
PeriodicCounts MeasurePlutoCounts(const std::vector<PlutoTerm>& terms);

// The stored table, big-endian.
std::vector<unsigned char> EncodePlutoTable(const std::vector<PlutoTerm>& terms);
