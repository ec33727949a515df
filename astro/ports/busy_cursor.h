#pragma once

#include <string_view>

#include "platform/installed.h"

// The program's busy cursor: long computations check it now and then.
class TBusyCursor {
public:
    static constexpr const char* kServiceName = "busy cursor";

    virtual ~TBusyCursor() = default;

    // Shows the wait cursor and advances it once a step of 16 ticks has
    // passed since the last step without idle time.
    virtual void Check() = 0;
    // Starts a new step and advances the cursor.
    virtual void Restart() = 0;
    // Begins showing the busy cursor for a drawing, and ends it.
    virtual void Start() {}
    virtual void Stop() {}
    // Names the layer being drawn now, for the cursor's caption.
    virtual void SetLayerName(std::string_view /*name*/) {}
};

// The installed busy cursor; null when none is.
inline TBusyCursor* BusyCursor()
{
    return platform::Installed<TBusyCursor>::Find();
}
