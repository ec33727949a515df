#pragma once

#include "platform/installed.h"

// The program's busy cursor: long computations spin it now and then.
class TBusyCursor {
public:
    static constexpr const char* kServiceName = "busy cursor";

    virtual ~TBusyCursor() = default;

    // Advances the animation, at most once every 16 ticks.
    virtual void Spin() = 0;
};

// The installed busy cursor; null when none is.
inline TBusyCursor* BusyCursor()
{
    return platform::Installed<TBusyCursor>::Find();
}
