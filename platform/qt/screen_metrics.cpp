/*
 * Finds the part of the primary screen that windows may use, as edges in a DeviceRect, and derives
 * a 16-bit width and height from it. An area set for testing replaces the real one, without a Qt
 * application being made, until nullopt is set.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/widget_application.h"

namespace platform {

namespace {

std::optional<DeviceRect>& AreaOverride()
{
    static std::optional<DeviceRect> area;
    return area;
}

std::int16_t ClampLength16(std::int32_t value)
{
    // An inverted area gives 0, and a length above 32767 gives 32767 instead of wrapping to a
    // negative number in the cast.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, 32767));
}

} // namespace

DeviceRect AvailableScreenArea()
{
    if (AreaOverride()) {
        return *AreaOverride();
    }
    EnsureWidgetApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return DeviceRect {0, 0, 1024, 768};
    }
    const QRect area = screen->availableGeometry();
    // QRect::right() is left + width - 1, so the exclusive edges are added up here: left 0 and
    // width 1920 give right 1920, not 1919.
    return DeviceRect {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

std::int16_t GetFullScreenWidth()
{
    const DeviceRect area = AvailableScreenArea();
    return ClampLength16(area.right - area.left);
}

std::int16_t GetFullScreenHeight()
{
    const DeviceRect area = AvailableScreenArea();
    return ClampLength16(area.bottom - area.top);
}

void SetAvailableScreenAreaForTesting(std::optional<DeviceRect> area)
{
    AreaOverride() = area;
}

} // namespace platform
