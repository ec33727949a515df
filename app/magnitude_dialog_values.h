#pragma once

#include <cstdint>
#include <optional>

#include "skydata/options/magnitude_limits.h"

// What the Magnitude dialog edits: the sky-wide magnitude limits and the
// stars' size offset (none when there is no stars option set).
struct MagnitudeDialogValues {
    MagnitudeLimits limits;
    std::optional<std::int16_t> starSizeOffset;

    // The values of the current sets.
    static MagnitudeDialogValues FromCurrentSets();
    // The limits' defaults and the default size offset, when there is one.
    MagnitudeDialogValues Defaults() const;
    // Writes the values into the current sky options and the current stars
    // set.
    void WriteIntoCurrentSets() const;
};
