/*
 * Reports the pointer's global position, or a set one while a ScopedPointerPosition lives. Each
 * scope puts back the override it found, so nested scopes must end in reverse order.
 */
#include "platform/pointer_position.h"

#include <QCursor>

#include <cstdint>

#include "platform/widget_application.h"

namespace platform {

namespace {

std::optional<ToolboxPoint> gOverride;

std::int16_t PinnedCoordinate(int value)
{
    // Clamps where a plain cast would wrap: 40000 gives 32767, not -25536.
    return static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

} // namespace

ToolboxPoint PointerPositionNow()
{
    if (gOverride) {
        return *gOverride;
    }
    EnsureWidgetApplication();
    const QPoint global = QCursor::pos();
    return {PinnedCoordinate(global.y()), PinnedCoordinate(global.x())};
}

ScopedPointerPosition::ScopedPointerPosition(ToolboxPoint global)
    : previous_(gOverride)
{
    gOverride = global;
}

ScopedPointerPosition::~ScopedPointerPosition()
{
    gOverride = previous_;
}

void ScopedPointerPosition::MoveTo(ToolboxPoint global)
{
    gOverride = global;
}

} // namespace platform
