/*
 * Chooses which table rows to evaluate; to refine, ContinueTerms must run before SetTermPrecision,
 * which overwrites the end_ it copies.
 */
#include "astro/periodic_table_body.h"

#include "astro/core/angle_utilities.h"

void TPeriodicTableBody::ResetTerms()
{
    start_ = 0;
}

void TPeriodicTableBody::ContinueTerms()
{
    start_ = end_;
}

void TPeriodicTableBody::SetTermPrecision(double precision)
{
    const std::size_t level = PrecisionLevel(precision, kPeriodicSeriesThresholds);
    // Keeps the chosen level's threshold in radians, not the precision asked for.
    positionPrecision_ = kPeriodicSeriesThresholds[level] * kRadiansPerArcsecond;
    end_ = SeriesRecord().GetTermCounts()[level];
}
