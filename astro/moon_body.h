#pragma once

#include "astro/periodic_table_body.h"

// The mean arguments of the lunar series as polynomials in T (radians,
// Julian centuries): mean elongation D, the Sun's mean anomaly M, the
// Moon's mean anomaly M', its argument of latitude F and its mean
// longitude L'.
struct LunarArguments {
    double D = 0.0;
    double M = 0.0;
    double Mp = 0.0;
    double F = 0.0;
    double Lp = 0.0;
};
// Each normalised to [0, 2 pi).
LunarArguments ComputeLunarArguments(double T);

// The Moon: the abridged lunar series relative to the Earth, 60 terms in
// longitude and distance and 60 in latitude, with the additive terms and
// the eccentricity factor of the Sun's anomaly.
class TMoonBody : public TPeriodicTableBody {
public:
    TMoonBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
              TSkyState* state);

    void ComputeOrbitPosition(double T) override;

private:
    LunarArguments arguments_;
    double E_ = 1.0;
    double E2_ = 1.0;
};
