#pragma once

class TPlanetSurfaceLocation;

// The editor panel of a location on a body's surface (view layouts 2001
// and 2004): built under a host view, then bound to the location it edits.
class TPlanetPanel {
public:
    virtual ~TPlanetPanel() = default;

    virtual void AttachLocation(TPlanetSurfaceLocation* location) = 0;
};
