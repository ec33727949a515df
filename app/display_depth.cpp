/*
 * Stores the screen's depth, narrowed to 16 bits, in the global gScreenDepth, either
 * unconditionally or when the saved reminder is nonzero.
 */
#include "app/display_depth.h"

#include <cstdint>

#include "astro/ports/preference_records.h"
#include "framework/ports/program_values.h"
#include "platform/screen_depth.h"

void CheckDisplayDepth()
{
    gScreenDepth = static_cast<std::int16_t>(GetScreenDepth());
}

void CheckDisplayDepthIfReminded(const SavedStateBlock& savedState)
{
    if (savedState.colourDepthReminder != 0) {
        CheckDisplayDepth();
    }
}
