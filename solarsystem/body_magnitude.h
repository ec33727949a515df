#pragma once

#include <cstdint>

#include "astro/core/vector3.h"

class TSolarBody;

// What a body's apparent magnitude depends on.
struct MagnitudeScene {
    std::int32_t bodyId = 0;
    std::int32_t bodyType = 0;
    // The record's absolute magnitude, hundredths.
    double absoluteMagnitude = 0.0;
    Vector3 sunToBody;        // au
    Vector3 observerToBody;   // au
    // The observer stands on the Earth below 10,000 km: the phase laws of
    // the planets apply.
    bool fromEarthSurface = false;
};

// The apparent magnitude in hundredths, truncated toward zero; 0x7FFF when
// it cannot be computed (the body at the Sun or at the observer, an unlit
// disc seen from elsewhere, a result out of range).
std::int16_t ApparentMagnitude(const MagnitudeScene& scene);
// The Sun's: 5 log10(d) + H, hundredths.
std::int16_t SunApparentMagnitude(double distance, double absoluteMagnitude);
// The magnitude of the body as its sky state's observer sees it now.
std::int16_t BodyApparentMagnitude(TSolarBody& body);
