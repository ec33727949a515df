#pragma once

#include <cstdint>

class TSpaceLocation;

// The layout of the panel of a point in space.
inline constexpr std::int16_t kHeliocentricPanelLayout = 2002;

// The editing panel of a point in space (fixed or flying), as the location
// binds it right after building it.
class THeliocentricPanelInterface {
public:
    virtual ~THeliocentricPanelInterface() = default;

    // Binds the panel's list and editor to the location (not owned).
    virtual void AttachLocation(TSpaceLocation* location) = 0;
};
