#pragma once

#include <optional>

#include "platform/toolbox_geometry.h"

namespace platform {

// The pointer's global position at the moment of the call, asked of the
// window system: also while it rests over another program's window or the
// desktop. GlobalMousePosition (input_events.h) is instead the last position
// the program's own windows saw, which stays put while the pointer is
// elsewhere. Coordinates beyond the 16-bit range are pinned to it.
ToolboxPoint PointerPositionNow();

// Test hook: for the life of this object PointerPositionNow answers the
// given point, which MoveTo changes; then the answer in force before it
// comes back. Overrides nest.
class ScopedPointerPosition {
public:
    explicit ScopedPointerPosition(ToolboxPoint global);
    ~ScopedPointerPosition();
    ScopedPointerPosition(const ScopedPointerPosition&) = delete;
    ScopedPointerPosition& operator=(const ScopedPointerPosition&) = delete;

    void MoveTo(ToolboxPoint global);

private:
    std::optional<ToolboxPoint> previous_;
};

} // namespace platform
