#pragma once

#include <string_view>

#include "platform/installed.h"

// The program's busy cursor: a long operation starts it, checks it from
// inside its loops and stops it at its end; the wait cursor shows only when
// the operation lasts long enough to be noticed. The run loop stops it when a
// failure reaches it, so that the wait cursor never outlives the operation.
class TBusyCursorInterface {
public:
    static constexpr const char* kServiceName = "busy cursor";

    virtual ~TBusyCursorInterface() = default;

    // Arms the busy cursor; ignored while it is armed.
    virtual void Start() = 0;
    // Disarms it and takes the wait cursor away.
    virtual void Stop() = 0;
    // Called often from inside long loops: shows the wait cursor once a
    // period of 16 ticks has passed.
    virtual void Check() = 0;
    // Starts the waiting period again from now, then checks.
    virtual void Restart() = 0;
    // Names the layer being drawn now.
    virtual void SetLayerName(std::string_view name) = 0;
};

// The installed busy cursor; null when none is.
inline TBusyCursorInterface* BusyCursor()
{
    return platform::Installed<TBusyCursorInterface>::Find();
}
