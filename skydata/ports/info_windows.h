#pragma once

#include <cstdint>

#include "platform/installed.h"

class TSkyObjectSelection;
class TSkyStateLayersInterface;

// Opens information windows on selected objects; the object-information
// subsystem installs it.
class TInfoWindowOpener {
public:
    static constexpr const char* kServiceName = "information window opener";

    virtual ~TInfoWindowOpener() = default;
    // Makes the window of that layout with the application as its commander
    // and gives it a copy of the selection and the sky state.
    virtual void OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& selection,
                                TSkyStateLayersInterface& state) = 0;
};
