#pragma once

#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/solar_body_record.h"

// The program's home location, on the Earth, for as long as it lives; there
// is none afterwards.
class ScopedHomeLocation {
public:
    ScopedHomeLocation() { gHomeLocation = new TPlanetSurfaceLocation(nullptr, kEarthId); }
    ScopedHomeLocation(const ScopedHomeLocation&) = delete;
    ScopedHomeLocation& operator=(const ScopedHomeLocation&) = delete;
    ~ScopedHomeLocation() { DeleteHomeLocation(); }
};
