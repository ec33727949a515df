#pragma once

#include <cstdint>

class TSkyObjectSelectionInterface;
class TSkyStateInterface;

// Result codes of FindRiseTransitSet.
enum : std::uint8_t {
    kRisesAndSets = 0,       // rise, culmination and set found
    kNoRiseSetSearch = 1,    // no search possible, or no culmination found
    kNeverSets = 2,          // above the horizon around the culmination
    kNeverRises = 3,         // below the horizon at the culmination
    kRiseOnly = 4,           // rise and culmination
    kSetOnly = 5,            // culmination and set
};

// The tolerances in days of a search whose time scale is scaleDays: the
// crossing of the horizon, and the culmination (a minimum search may
// widen its own further).
struct RiseSetTolerances {
    double crossing = 0.0;
    double extremum = 0.0;
};
RiseSetTolerances RiseSetTolerancesForScale(double scaleDays);

// When the selected object rises, culminates and sets around the time of
// the sky state's clock, for the observer on a body's surface (Julian days,
// UT). The state is a scratch copy: every trial sets its clock. The
// horizon is the object's centre against the observer's horizon dip.
std::uint8_t FindRiseTransitSet(TSkyObjectSelectionInterface& selection, TSkyStateInterface& state, double& rise,
                                double& culmination, double& set);
