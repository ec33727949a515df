#pragma once

#include "astro/core/constants.h"
#include "astro/periodic_table_body.h"

// The span of the Pluto series, in Julian centuries of dynamical time from
// J2000.0: from 1885-01-01 up to 2100-01-01 (TT).
inline constexpr double kPlutoSeriesFirst = (2409177.5 - kJulianDayJ2000) / kDaysPerJulianCentury;
inline constexpr double kPlutoSeriesEnd = (2488069.5 - kJulianDayJ2000) / kDaysPerJulianCentury;

// Pluto: a 43-term series in the mean longitudes of Jupiter, Saturn and
// Pluto, heliocentric in the ecliptic of J2000.0. The series drifts fast
// outside the span it was fitted to; there the body moves by its record's
// orbital elements instead.
class TPlutoBody : public TPeriodicTableBody {
public:
    TPlutoBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
               TSkyStateInterface* state);

    void UpdatePosition(double precision, double T) override;
    void ComputeOrbitPosition(double T) override;
    // The series position from the ecliptic of J2000.0 to the equator of
    // date; the elements' position as any orbit.
    void OrbitPlaneToReference() override;

    static bool SeriesCovers(double T) { return T >= kPlutoSeriesFirst && T < kPlutoSeriesEnd; }
    // The last position came from the orbital elements.
    bool UsedElements() const { return usedElements_; }

private:
    bool usedElements_ = false;
};
