#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Coefficient tables of the planet, Moon and Pluto series, decoded once
// from the data file's big-endian bytes into host order.
struct PlanetTableRow {
    double A = 0.0;  // amplitude
    double B = 0.0;  // phase
    double C = 0.0;  // frequency
};
struct MoonTableRow {  // longitude and distance
    std::array<std::int16_t, 4> multipliers{};  // D, M, M', F
    double longitude = 0.0;
    double distance = 0.0;
};
struct MoonLatitudeRow {
    std::array<std::int16_t, 4> multipliers{};
    double latitude = 0.0;
};
struct PlutoTableRow {
    std::array<std::int16_t, 3> multipliers{};  // J, S, P
    std::array<double, 6> coefficients{};       // longitude, latitude, radius: sine and cosine
};
struct SeriesCoefficients {
    std::vector<PlanetTableRow> planet;
    std::vector<MoonTableRow> moon;
    std::vector<MoonLatitudeRow> moonLatitude;
    std::vector<PlutoTableRow> pluto;
};

inline constexpr std::int32_t kPlanetRowBytes = 24;
inline constexpr std::int32_t kMoonTermCount = 60;
inline constexpr std::int32_t kMoonCoefficientBytes = 2400;  // 60 x 24, then 60 x 16 from byte 1440
inline constexpr std::int32_t kPlutoTermCount = 43;
inline constexpr std::int32_t kPlutoCoefficientBytes = 2322;  // 43 x 6, then 43 x 48 from byte 258
inline constexpr std::size_t kSeriesCoordinates = 3;  // longitude, latitude, radius
inline constexpr std::size_t kSeriesPowers = 6;
inline constexpr std::size_t kSeriesRanges = 3;
inline constexpr std::size_t kSeriesLevels = 5;

// A (first row, row count) pair per coordinate and power of a planet table.
using PlanetSeriesSpans = std::array<std::array<std::array<std::int32_t, 2>, kSeriesPowers>, kSeriesCoordinates>;
// A row number within each series, by coordinate and power.
using PlanetSeriesRows = std::array<std::array<std::int32_t, kSeriesPowers>, kSeriesCoordinates>;
