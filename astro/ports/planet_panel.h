#pragma once

#include <cstdint>

class TPlanetSurfaceLocation;

// The layouts of the surface panels: the Location dialog's, and the Home
// Location dialog's (built when the host's pane id is that dialog's
// layout id).
inline constexpr std::int16_t kPlanetPanelLayout = 2001;
inline constexpr std::int16_t kHomePlanetPanelLayout = 2004;

// The editing panel of a surface location, as the location binds it right
// after building it.
class TPlanetPanelInterface {
public:
    virtual ~TPlanetPanelInterface() = default;

    // Binds the panel's list, map and editor to the location (not owned).
    virtual void AttachLocation(TPlanetSurfaceLocation* location) = 0;
};
