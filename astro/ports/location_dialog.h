#pragma once

class TSkyStateInterface;
class TViewingLocation;

// A location dialog window (the Location dialog, or the Home Location
// dialog of layout 2003) as the engine loads it.
class TLocationDialogInterface {
public:
    virtual ~TLocationDialogInterface() = default;

    // Loads a copy of the location into the dialog; the location's kind
    // picks the editor panel. The sky state may be null.
    virtual void SetUp(TSkyStateInterface* state, TViewingLocation* location) = 0;
};
