#pragma once

#include <array>
#include <vector>

#include "tools/planetdata/vsop87_series.h"

// How many rows of each VSOP series a truncated evaluation keeps, measured
// against the full series. Rows are first sorted by decreasing amplitude,
// so a count keeps the largest terms.

inline constexpr int kTruncationRanges = 3;
inline constexpr int kTruncationLevels = 5;
// Half-widths of the time ranges in Julian millennia: 148, 1185 and 4000
// years either side of J2000.0.
inline constexpr std::array<double, kTruncationRanges> kRangeMillennia = {0.148, 1.185, 4.0};
// Position thresholds of the levels in arcseconds; the last level keeps
// every row.
inline constexpr std::array<double, kTruncationLevels> kLevelArcseconds = {4600.0, 1012.0, 222.0, 48.0, 0.0};
// Dates at which a truncation is measured, evenly covering the range.
inline constexpr int kMeasuredDates = 200;

// End rows: rows[coordinate][alpha] of each series.
using RowCounts = std::array<std::array<int, kVsopPowers>, kVsopCoordinates>;

// Sorts the rows of every series by decreasing |A| (stable, so equal
// amplitudes keep the file's order).
void SortByAmplitude(VsopPlanet& planet);

// The planet's mean distance: the largest constant term of the radius.
double MeanDistance(const VsopPlanet& planet);

// The end row of each series for a cut eta: the number of its rows with
// |A| tauMax^alpha w >= eta, w being 1 for L and B and 1 / meanDistance for
// R. The rows must be sorted by amplitude.
RowCounts CountsForCut(const VsopPlanet& planet, double tauMax, double eta);
// Every row.
RowCounts AllRows(const VsopPlanet& planet);

// The position from the first counts rows of each series.
VsopPosition EvaluateTruncated(const VsopPlanet& planet, const RowCounts& counts, double tau);

// The largest |P_full - P_truncated| / |P_full| in arcseconds over the
// measured dates of +-tauMax, P the heliocentric cartesian position.
double TruncationErrorArcseconds(const VsopPlanet& planet, const RowCounts& counts, double tauMax);

// Measures the counts of one planet over the ranges and levels: for each
// level the largest cut whose error is at most half its threshold, found by
// bisection on log eta; counts never decrease from one level to the next;
// the last level keeps every row. The rows must be sorted by amplitude.
struct TruncationTable {
    std::array<std::array<RowCounts, kTruncationLevels>, kTruncationRanges> counts{};
    std::array<std::array<double, kTruncationLevels>, kTruncationRanges> errorArcseconds{};
};
TruncationTable MeasureTruncation(const VsopPlanet& planet);
