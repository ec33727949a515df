#pragma once

class TSpaceLocation;

// The editor panel of a location in space (view layout 2002): built under a
// host view, then bound to the location it edits.
class THeliocentricPanel {
public:
    virtual ~THeliocentricPanel() = default;

    virtual void AttachLocation(TSpaceLocation* location) = 0;
};
