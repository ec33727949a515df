/*
 * Keeps a pointer to the caller's drawing globals and fills in their patterns and random seed.
 * Until a record is registered, CurrentDrawingGlobals lends a private one. The pointer is not a
 * copy, so the registered record must outlive its use.
 */
#include "framework/drawing/drawing_globals.h"

#include "platform/ticks.h"

namespace {

DrawingGlobals* gDrawingGlobals = nullptr;

constexpr platform::Pattern Alternating(std::uint8_t first, std::uint8_t second)
{
    return {first, second, first, second, first, second, first, second};
}

} // namespace

void InitQuickDrawGlobals(DrawingGlobals* globals)
{
    gDrawingGlobals = globals;
    InitStandardPatterns(globals);
}

void InitStandardPatterns(DrawingGlobals* globals)
{
    // Black starts with 0xFF after the first run, so a later call keeps the seed and patterns.
    if (globals->black[0] != 0) {
        return;
    }
    globals->randomSeed = platform::Ticks();
    globals->darkGray = Alternating(0x77, 0xDD);
    globals->lightGray = Alternating(0x88, 0x22);
    globals->gray = Alternating(0xAA, 0x55);
    globals->black = Alternating(0xFF, 0xFF);
    globals->white = Alternating(0x00, 0x00);
}

DrawingGlobals* GetDrawingGlobals()
{
    return gDrawingGlobals;
}

const DrawingGlobals& CurrentDrawingGlobals()
{
    if (gDrawingGlobals != nullptr) {
        return *gDrawingGlobals;
    }
    // Built once, on the first call that finds no registered record.
    static const DrawingGlobals standard = [] {
        DrawingGlobals globals;
        InitStandardPatterns(&globals);
        return globals;
    }();
    return standard;
}
