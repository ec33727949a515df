#pragma once

#include <cstdint>

namespace platform {

// The toolbox event record: what happened, its message word, when it
// happened (in ticks), where the mouse was (port point) and which modifier
// keys were down. The platform layer fills it from each native message;
// idlers, repeaters, key handlers and trackers receive it.
struct ToolboxEvent {
    struct Point {
        std::int16_t v = 0;
        std::int16_t h = 0;
    };

    std::uint16_t kind = 0;
    std::uint32_t message = 0;
    std::uint32_t time = 0;
    Point where;
    std::uint16_t modifiers = 0;
};

} // namespace platform
