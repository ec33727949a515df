/*
 * Measures how far a shortened series strays from the full one and finds the row count that each
 * precision level needs.
 */
#include "tools/planetdata/periodic_counts.h"

#include <algorithm>
#include <cmath>

#include "astro/core/constants.h"

namespace {


std::array<double, 3> ToCartesian(const std::array<double, 3>& lbr)
{
    const auto [l, b, r] = lbr;
    return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

} // namespace

PeriodicCounts SmallestCounts(int rows, const std::function<double(int)>& errorOfRows)
{
    PeriodicCounts counts{};
    int least = 0;
    for (std::size_t level = 0; level + 1 < kPeriodicLevels; ++level) {
        int n = 0;
        // Each level searches again from zero and stops at the first count that passes, which for
        // the 600" level means an error of at most 300". If none passes earlier, n ends at rows.
        while (n < rows && errorOfRows(n) > kPeriodicLevelArcseconds[level] / 2.0) {
            ++n;
        }
        least = std::max(least, n);
        counts[level] = least;
    }
    counts[kPeriodicLevels - 1] = rows;
    return counts;
}

double SphericalErrorArcseconds(const std::array<double, 3>& full, const std::array<double, 3>& truncated)
{
    const auto p = ToCartesian(full);
    const auto q = ToCartesian(truncated);
    const double dx = p[0] - q[0];
    const double dy = p[1] - q[1];
    const double dz = p[2] - q[2];
    // The straight-line offset over the full distance, which must not be zero, is read as a small
    // angle in radians.
    return std::sqrt(dx * dx + dy * dy + dz * dz) / std::abs(full[2]) * kArcsecondsPerRadian;
}
