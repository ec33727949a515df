/*
 * Finds how many leading rows of each VSOP series are enough to keep the position within given
 * error limits. MeasureTruncation samples the full planet once per time range, then bisects on an
 * amplitude cut: CountsForCut turns a cut into row counts and SampledPlanet measures their error.
 * The rows must already be in the order SortByAmplitude gives, since the counts stand for
 * prefixes. EvaluateTruncated and TruncationErrorArcseconds work out positions and errors directly
 * from the terms, without the sampled sums.
 */
#include "tools/planetdata/vsop87_truncation.h"

#include <algorithm>
#include <cmath>

#include "astro/core/constants.h"

namespace {

// Each step halves the interval in log eta, so 60 steps shrink it by a factor of 2^60, about 1e18,
// near or beyond what a double resolves.
constexpr int kBisectionSteps = 60;

struct Cartesian {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Cartesian ToCartesian(double l, double b, double r)
{
    return {r * std::cos(b) * std::cos(l), r * std::cos(b) * std::sin(l), r * std::sin(b)};
}

// The length of the difference vector over the full distance, taken as an angle, so errors in
// radius count as well as errors in direction. A miss of 0.001 au at 1 au is 0.001 radians, about
// 206 arcseconds. The full position must not be the origin.
double RelativeErrorArcseconds(const Cartesian& full, const Cartesian& truncated)
{
    const double dx = full.x - truncated.x;
    const double dy = full.y - truncated.y;
    const double dz = full.z - truncated.z;
    const double length = std::sqrt(full.x * full.x + full.y * full.y + full.z * full.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz) / length * kArcsecondsPerRadian;
}

double MeasuredDate(double tauMax, int index)
{
    return -tauMax + 2.0 * tauMax * index / (kMeasuredDates - 1);
}

// Every series evaluated once at the measured dates, as running sums over
// its rows, so that any truncation is a handful of look-ups per date.
class SampledPlanet {
public:
    SampledPlanet(const VsopPlanet& planet, double tauMax) : full_(AllRows(planet))
    {
        for (int n = 0; n < kMeasuredDates; ++n) {
            taus_[static_cast<std::size_t>(n)] = MeasuredDate(tauMax, n);
        }
        for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
            for (std::size_t k = 0; k < kVsopPowers; ++k) {
                const std::vector<VsopTerm>& terms = planet.series[c][k];
                std::vector<double>& sums = sums_[c][k];
                // One block of kMeasuredDates values per row count, with block 0 left at zero for
                // "no rows kept". The sum of the first 3 rows at date 7 is at index 3 * 200 + 7 =
                // 607.
                sums.assign((terms.size() + 1) * kMeasuredDates, 0.0);
                for (std::size_t row = 0; row < terms.size(); ++row) {
                    const VsopTerm& term = terms[row];
                    for (std::size_t n = 0; n < kMeasuredDates; ++n) {
                        // Each block is the one before it plus one term, so rows must be filled in
                        // ascending order. The power of tau is left out here and applied in
                        // Position.
                        sums[(row + 1) * kMeasuredDates + n] =
                            sums[row * kMeasuredDates + n] + term.A * std::cos(term.B + term.C * taus_[n]);
                    }
                }
            }
        }
        // Has to follow the loops above, because Position reads both the dates and the finished
        // sums.
        for (std::size_t n = 0; n < kMeasuredDates; ++n) {
            fullPositions_[n] = Position(full_, n);
        }
    }

    // The worst date decides the error, not the average. Counts must lie between 0 and the number
    // of rows in their series, as Position uses them as indices without clamping.
    double ErrorArcseconds(const RowCounts& counts) const
    {
        double largest = 0.0;
        for (std::size_t n = 0; n < kMeasuredDates; ++n) {
            largest = std::max(largest, RelativeErrorArcseconds(fullPositions_[n], Position(counts, n)));
        }
        return largest;
    }

private:
    Cartesian Position(const RowCounts& counts, std::size_t n) const
    {
        double lbr[kVsopCoordinates] = {};
        for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
            double scale = 1.0;
            for (std::size_t k = 0; k < kVsopPowers; ++k) {
                // The count picks the block, so the cost per date does not depend on how many rows
                // are kept.
                lbr[c] += scale * sums_[c][k][static_cast<std::size_t>(counts[c][k]) * kMeasuredDates + n];
                scale *= taus_[n];
            }
        }
        // The longitude is not reduced to one turn, which is harmless because only its sine and
        // cosine are used.
        return ToCartesian(lbr[0], lbr[1], lbr[2]);
    }

    RowCounts full_;
    std::array<double, kMeasuredDates> taus_{};
    std::array<std::array<std::vector<double>, kVsopPowers>, kVsopCoordinates> sums_;
    std::array<Cartesian, kMeasuredDates> fullPositions_{};
};

// The largest and smallest non-zero weighted amplitudes of the planet.
void WeightedAmplitudeSpan(const VsopPlanet& planet, double tauMax, double& smallest, double& largest)
{
    const double distanceWeight = 1.0 / MeanDistance(planet);
    smallest = HUGE_VAL;
    largest = 0.0;
    for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
        for (std::size_t k = 0; k < kVsopPowers; ++k) {
            // Must be the same weight as in CountsForCut; otherwise the span would not bracket the
            // cuts that the bisection tries.
            const double weight = std::pow(tauMax, static_cast<double>(k)) * (c == 2 ? distanceWeight : 1.0);
            for (const VsopTerm& term : planet.series[c][k]) {
                const double amplitude = std::fabs(term.A) * weight;
                // A zero amplitude would make the smallest value 0, and its logarithm minus
                // infinity would ruin the bisection.
                if (amplitude > 0.0) {
                    smallest = std::min(smallest, amplitude);
                    largest = std::max(largest, amplitude);
                }
            }
        }
    }
}

RowCounts LargerOf(const RowCounts& a, const RowCounts& b)
{
    RowCounts result;
    for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
        for (std::size_t k = 0; k < kVsopPowers; ++k) {
            result[c][k] = std::max(a[c][k], b[c][k]);
        }
    }
    return result;
}

} // namespace

void SortByAmplitude(VsopPlanet& planet)
{
    for (auto& coordinate : planet.series) {
        for (auto& terms : coordinate) {
            std::stable_sort(terms.begin(), terms.end(),
                             [](const VsopTerm& a, const VsopTerm& b) { return std::fabs(a.A) > std::fabs(b.A); });
        }
    }
}

// A constant term is one whose frequency is exactly zero. Without such a term, or if they are all
// zero, the result is 1.0, which keeps the callers' 1 / MeanDistance finite.
double MeanDistance(const VsopPlanet& planet)
{
    double largest = 0.0;
    for (const VsopTerm& term : planet.series[2][0]) {
        if (term.C == 0.0) {
            largest = std::max(largest, std::fabs(term.A));
        }
    }
    return largest > 0.0 ? largest : 1.0;
}

RowCounts CountsForCut(const VsopPlanet& planet, double tauMax, double eta)
{
    const double distanceWeight = 1.0 / MeanDistance(planet);
    RowCounts counts{};
    for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
        for (std::size_t k = 0; k < kVsopPowers; ++k) {
            // Bounds what a row can add within the range, with radius rows taken relative to the
            // mean distance. For tauMax = 4 and alpha = 2 an amplitude of 0.001 weighs 0.016 in
            // longitude, but 0.0032 in a radius whose mean is 5, so a cut of 0.01 keeps the first
            // and drops the second.
            const double weight = std::pow(tauMax, static_cast<double>(k)) * (c == 2 ? distanceWeight : 1.0);
            int kept = 0;
            for (const VsopTerm& term : planet.series[c][k]) {
                // Stopping at the first small row is right only for sorted rows. A row equal to
                // the cut is kept.
                if (std::fabs(term.A) * weight < eta) {
                    break;
                }
                ++kept;
            }
            counts[c][k] = kept;
        }
    }
    return counts;
}

RowCounts AllRows(const VsopPlanet& planet)
{
    RowCounts counts{};
    for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
        for (std::size_t k = 0; k < kVsopPowers; ++k) {
            counts[c][k] = static_cast<int>(planet.series[c][k].size());
        }
    }
    return counts;
}

VsopPosition EvaluateTruncated(const VsopPlanet& planet, const RowCounts& counts, double tau)
{
    VsopPlanet truncated;
    truncated.body = planet.body;
    truncated.version = planet.version;
    for (std::size_t c = 0; c < kVsopCoordinates; ++c) {
        for (std::size_t k = 0; k < kVsopPowers; ++k) {
            const auto& terms = planet.series[c][k];
            // Counts out of range are clamped: a negative one keeps no row, and one past the end
            // keeps the whole series.
            const auto end = std::min<std::size_t>(static_cast<std::size_t>(std::max(counts[c][k], 0)), terms.size());
            truncated.series[c][k].assign(terms.begin(), terms.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    return EvaluateVsop(truncated, tau);
}

// Evaluates both positions from the terms at every date, so it costs far more than SampledPlanet
// but does not depend on its tables.
double TruncationErrorArcseconds(const VsopPlanet& planet, const RowCounts& counts, double tauMax)
{
    double largest = 0.0;
    for (int n = 0; n < kMeasuredDates; ++n) {
        const double tau = MeasuredDate(tauMax, n);
        const VsopPosition full = EvaluateVsop(planet, tau);
        const VsopPosition truncated = EvaluateTruncated(planet, counts, tau);
        largest = std::max(largest, RelativeErrorArcseconds(ToCartesian(full.l, full.b, full.r),
                                                            ToCartesian(truncated.l, truncated.b, truncated.r)));
    }
    return largest;
}

TruncationTable MeasureTruncation(const VsopPlanet& planet)
{
    TruncationTable table;
    for (std::size_t range = 0; range < kTruncationRanges; ++range) {
        const double tauMax = kRangeMillennia[range];
        const SampledPlanet sampled(planet, tauMax);
        double smallest = 0.0;
        double largest = 0.0;
        WeightedAmplitudeSpan(planet, tauMax, smallest, largest);
        // Reset for each time range, so counts only carry over between levels of the same range.
        RowCounts previous{};
        for (std::size_t level = 0; level < kTruncationLevels; ++level) {
            // Half the level's threshold: 4600 arcseconds allows 2300, and 48 allows 24. The last
            // level's 0 skips the search and keeps all rows.
            const double allowed = kLevelArcseconds[level] / 2.0;
            RowCounts counts = AllRows(planet);
            if (allowed > 0.0) {
                // lo always meets the threshold (every row when it is below
                // the smallest amplitude); hi keeps no row.
                double lo = std::log(smallest / 2.0);
                double hi = std::log(largest * 2.0);
                // Gives the search a result even if no middle cut passes.
                RowCounts atLo = CountsForCut(planet, tauMax, std::exp(lo));
                for (int step = 0; step < kBisectionSteps; ++step) {
                    const double middle = 0.5 * (lo + hi);
                    const RowCounts atMiddle = CountsForCut(planet, tauMax, std::exp(middle));
                    // A passing cut moves lo up towards fewer rows, so atLo holds the counts of
                    // the highest cut that has passed so far.
                    if (sampled.ErrorArcseconds(atMiddle) <= allowed) {
                        lo = middle;
                        atLo = atMiddle;
                    } else {
                        hi = middle;
                    }
                }
                counts = atLo;
            }
            // The error need not fall steadily as rows are added, so a stricter level could settle
            // on fewer rows than the one before. Taking the larger count per series rules that
            // out.
            counts = LargerOf(counts, previous);
            table.counts[range][level] = counts;
            // Measured again because the merged counts may differ from those the bisection
            // accepted.
            table.errorArcseconds[range][level] = sampled.ErrorArcseconds(counts);
            previous = counts;
        }
    }
    return table;
}
