// A C++ plug-in for the tests whose entry point throws at one selector,
// which the test sets before the program loads it (see ThrowAtSelector).
#include <cstdint>
#include <stdexcept>

#include "skydata/ports/plug_in_interface.h"

namespace {

std::int32_t gThrowAtSelector = -1;
std::int32_t gCallsAfterThrow = 0;
bool gThrown = false;

} // namespace

extern "C" {

ORVANTA_PLUG_IN_EXPORT void ThrowAtSelector(std::int32_t selector);
ORVANTA_PLUG_IN_EXPORT std::int32_t ThrowerCallsAfterThrow();
ORVANTA_PLUG_IN_EXPORT std::int32_t DoOperation(std::int32_t selector, void* block);

void ThrowAtSelector(std::int32_t selector)
{
    gThrowAtSelector = selector;
    gCallsAfterThrow = 0;
    gThrown = false;
}

std::int32_t ThrowerCallsAfterThrow()
{
    return gCallsAfterThrow;
}

std::int32_t DoOperation(std::int32_t selector, void* /*block*/)
{
    if (gThrown) {
        ++gCallsAfterThrow;
    }
    if (selector == gThrowAtSelector) {
        gThrown = true;
        throw std::runtime_error("the thrower threw");
    }
    return 0;
}

} // extern "C"
