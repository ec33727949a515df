/*
 * Evaluates the lunar series at time T from the record's coefficients, with start_ and end_ as
 * bounds, into spherical_.
 */
#include "astro/moon_body.h"

#include "astro/core/series_evaluation.h"

TMoonBody::TMoonBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
                     TSkyStateInterface* state)
    : TPeriodicTableBody(record, id, parentId, clock, state)
{
}

void TMoonBody::ComputeOrbitPosition(double T)
{
    AddMoonSeries(SeriesRecord().GetCoefficients(), start_, end_, T, spherical_);
}
