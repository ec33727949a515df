#pragma once

class TSkyStateInterface;
class TViewingLocation;

// A location dialog window (such as the Home Location dialog, layout 2003)
// as the engine loads it.
class TLocationDialog {
public:
    virtual ~TLocationDialog() = default;

    // Loads the location into the dialog; the location's kind picks the
    // editor panel. The sky state may be null.
    virtual void SetUp(TSkyStateInterface* state, TViewingLocation* location) = 0;
};
