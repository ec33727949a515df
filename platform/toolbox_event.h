#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

namespace platform {

// The toolbox event record: what happened, its message word, when it
// happened (in ticks), where the mouse was (port point) and which modifier
// keys were down. The platform layer fills it from each native message;
// idlers, repeaters, key handlers and trackers receive it.
struct ToolboxEvent {
    using Point = ToolboxPoint;

    std::uint16_t kind = 0;
    std::uint32_t message = 0;
    std::uint32_t time = 0;
    Point where;
    std::uint16_t modifiers = 0;
};

} // namespace platform
