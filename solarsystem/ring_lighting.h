#pragma once

#include "astro/core/fixed_vector.h"

class TSolarBody;

// The light and view of a ringed body, set before its rings are drawn.
struct RingLighting {
    // From the observer to the body, in the body's frame (the full offset in
    // units of ten radii in the near regime, else the unit direction).
    FixedVector3 viewDirection;
    // The direction the sunlight travels (from the Sun to the body) laid
    // into the ring plane, unit length: ring points far enough along it lie
    // in the planet's shadow.
    FixedVector3 sunInRingPlane;
    // The size of the sunlight's component along the pole: the sine of the
    // Sun's elevation over the ring plane.
    Fract31 sunHeight = 0;
    // The sunlight's direction has a positive component along the pole.
    bool sunAbove = false;
    // The observer sees the side of the rings the Sun lights.
    bool litSideSeen = false;
};

inline RingLighting gRingLighting;

// Sets gRingLighting for the body set up for drawing (the body projection's
// lighting, frames and regime).
void PrepareRingLighting(TSolarBody& body);
