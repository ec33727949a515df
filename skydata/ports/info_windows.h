#pragma once

#include <cstdint>

#include "platform/installed.h"

class TSkyObjectSelection;
class TSkyViewLayersInterface;

// Opens information windows on selected objects; the object-information
// subsystem installs it.
class TInfoWindowOpener {
public:
    static constexpr const char* kServiceName = "information window opener";

    virtual ~TInfoWindowOpener() = default;
    // Opens the information window of that layout on a copy of the
    // selection, with the application as its commander, or brings forward
    // the one already showing the object. The view is the one it was asked
    // from (null for none): the window takes its sky's location and time.
    virtual void OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& selection,
                                TSkyViewLayersInterface* view) = 0;
};
