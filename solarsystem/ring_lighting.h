#pragma once

#include "astro/core/fixed_vector.h"

class TSolarBody;

// The light and view of a ringed body, set before its rings are drawn.
struct RingLighting {
    // From the observer to the body, in the body's frame (the full offset in
    // the near regime, else the unit direction).
    FixedVector3 viewDirection;
    // The Sun's direction projected into the ring plane, unit length.
    FixedVector3 sunInRingPlane;
    bool sunAbove = false;
    // The observer sees the side of the rings the Sun lights.
    bool litSideSeen = false;
};

inline RingLighting gRingLighting;

// Sets gRingLighting for the body set up for drawing.
void PrepareRingLighting(TSolarBody& body);
