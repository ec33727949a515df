#pragma once

#include <array>
#include <functional>

// Row counts of the Moon and Pluto series, one per precision level: 600",
// 250", 50" and every row.
inline constexpr int kPeriodicLevels = 4;
inline constexpr std::array<double, kPeriodicLevels - 1> kPeriodicLevelArcseconds = {600.0, 250.0, 50.0};
// Dates at which a truncation is measured, evenly covering the span.
inline constexpr int kPeriodicMeasuredDates = 200;

using PeriodicCounts = std::array<int, kPeriodicLevels>;

// For each level the smallest row count whose error (errorOfRows(n), in
// arcseconds) is at most half the level's threshold, raised where needed so
// that the counts never decrease; the last level keeps all rows.
PeriodicCounts SmallestCounts(int rows, const std::function<double(int)>& errorOfRows);

// The largest |P_full - P_truncated| / |P_full| in arcseconds between two
// spherical positions (longitude, latitude in radians; any distance unit).
double SphericalErrorArcseconds(const std::array<double, 3>& full, const std::array<double, 3>& truncated);
