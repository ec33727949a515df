#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

// The drawing globals prepared once at start: the five standard patterns and
// the random seed.
struct DrawingGlobals {
    platform::Pattern darkGray {};
    platform::Pattern lightGray {};
    platform::Pattern gray {};
    platform::Pattern black {};
    platform::Pattern white {};
    std::uint32_t randomSeed = 0;
};

// Keeps the record for the whole run and prepares its patterns.
void InitQuickDrawGlobals(DrawingGlobals* globals);
// Nothing when the record was prepared before (its black pattern is set);
// otherwise the seed from the tick count and the five patterns.
void InitStandardPatterns(DrawingGlobals* globals);
// The record given to InitQuickDrawGlobals, or null.
DrawingGlobals* GetDrawingGlobals();
// The record given to InitQuickDrawGlobals or, before there is one, a record
// with the standard patterns, so that panes can always draw with them.
const DrawingGlobals& CurrentDrawingGlobals();
