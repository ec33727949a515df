#pragma once

#include "astro/periodic_table_body.h"

// The Moon: the abridged lunar series relative to the Earth, 60 terms in
// longitude and distance and 60 in latitude, with the additive terms and
// the eccentricity factor of the Sun's anomaly.
class TMoonBody : public TPeriodicTableBody {
public:
    TMoonBody(TSeriesBodyRecord* record, std::int32_t id, std::int32_t parentId, TSkyClock* clock,
              TSkyStateInterface* state);

    void ComputeOrbitPosition(double T) override;
};
