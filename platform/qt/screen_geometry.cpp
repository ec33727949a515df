/*
 * Reports the screen rectangles, finds the screen a window belongs to, and tells one handler when
 * the screens change. A window belongs to the screen that holds the centre of its frame, with a
 * fallback when none does. Tests can replace the full rectangles and the available areas
 * independently, and these replacements are consulted before Qt. Qt's screen signals are connected
 * when a handler is set.
 */
#include "platform/screen_geometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QObject>
#include <QScreen>

#include "platform/screen_metrics.h"
#include "platform/widget_application.h"

namespace platform {

namespace {

// No value means Qt's real screens; a value holding an empty list means there are no screens.
std::optional<std::vector<DeviceRect>>& ScreensOverride()
{
    static std::optional<std::vector<DeviceRect>> screens;
    return screens;
}

std::optional<std::vector<DeviceRect>>& AvailableAreasOverride()
{
    static std::optional<std::vector<DeviceRect>> areas;
    return areas;
}

std::function<void()>& ScreensChangedHandler()
{
    static std::function<void()> handler;
    return handler;
}

void NotifyScreensChanged()
{
    if (ScreensChangedHandler()) {
        ScreensChangedHandler()();
    }
}

void WatchScreen(QScreen* screen)
{
    QObject::connect(screen, &QScreen::geometryChanged, [] { NotifyScreensChanged(); });
}

// Connects the desktop's screen signals once for each Qt application: the
// connections go with the application and its screens, and a program made
// again after a shut-down gets its own.
void WatchScreens()
{
    // A QPointer clears itself when the application is destroyed, so a new application at the same
    // address is not taken for the old one.
    static QPointer<QGuiApplication> watched;
    EnsureWidgetApplication();
    auto* application = qobject_cast<QGuiApplication*>(QGuiApplication::instance());
    if (watched == application) {
        return;
    }
    watched = application;
    // Screens already present send no screenAdded signal, so they are connected here.
    for (QScreen* screen : QGuiApplication::screens()) {
        WatchScreen(screen);
    }
    QObject::connect(application, &QGuiApplication::screenAdded, [](QScreen* screen) {
        WatchScreen(screen);
        NotifyScreensChanged();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, [](QScreen*) { NotifyScreensChanged(); });
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, [](QScreen*) { NotifyScreensChanged(); });
}

DeviceRect FromQRect(const QRect& rect)
{
    // QRect::right() is one less than left plus width, so the exclusive edge is worked out from
    // the size.
    return DeviceRect {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Whether the rectangle holds the centre of the window's frame (its right
// and bottom edges excluded).
bool HoldsCentreOf(const DeviceRect& rect, const DeviceRect& windowFrame)
{
    // Half the width is added to the left edge: a frame from 100 to 301 has its centre at 200. A
    // centre exactly on the border of two screens belongs to the one that starts there.
    const std::int32_t centreX = windowFrame.left + (windowFrame.right - windowFrame.left) / 2;
    const std::int32_t centreY = windowFrame.top + (windowFrame.bottom - windowFrame.top) / 2;
    return rect.left <= centreX && centreX < rect.right && rect.top <= centreY && centreY < rect.bottom;
}

} // namespace

std::vector<DeviceRect> ScreenRectangles()
{
    if (ScreensOverride()) {
        return *ScreensOverride();
    }
    EnsureWidgetApplication();
    std::vector<DeviceRect> rectangles;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        // The primary screen goes first because GeometryOfScreenAt falls back to the front of the
        // list.
        rectangles.push_back(FromQRect(primary->geometry()));
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            rectangles.push_back(FromQRect(screen->geometry()));
        }
    }
    return rectangles;
}

// Finds the usable area for a window. Real screens are matched by their full geometry, so a window
// centred over a reserved strip still finds its screen, and the available part is returned.
// Replacement areas are matched directly, with the first as fallback.
DeviceRect AvailableGeometryOfScreenAt(const DeviceRect& windowFrame)
{
    const auto holdsCentre = [&](const DeviceRect& rect) { return HoldsCentreOf(rect, windowFrame); };
    if (const auto& areas = AvailableAreasOverride()) {
        for (const DeviceRect& area : *areas) {
            if (holdsCentre(area)) {
                return area;
            }
        }
        return areas->empty() ? AvailableScreenArea() : areas->front();
    }
    EnsureWidgetApplication();
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The primary screen is passed over because AvailableScreenArea below answers for it, as
        // it does for a centre on no screen.
        if (screen != primary && holdsCentre(FromQRect(screen->geometry()))) {
            return FromQRect(screen->availableGeometry());
        }
    }
    return AvailableScreenArea();
}

DeviceRect GeometryOfScreenAt(const DeviceRect& windowFrame)
{
    const std::vector<DeviceRect> screens = ScreenRectangles();
    for (const DeviceRect& screen : screens) {
        if (HoldsCentreOf(screen, windowFrame)) {
            return screen;
        }
    }
    // A window off every screen gets the first one; with no screens the result is an empty
    // rectangle.
    return screens.empty() ? DeviceRect {} : screens.front();
}

std::int16_t MenuBarHeight()
{
    return 0;
}

void SetScreensChangedHandler(std::function<void()> handler)
{
    ScreensChangedHandler() = std::move(handler);
    // Clearing the handler leaves earlier connections in place; their signals then find no handler
    // and do nothing.
    if (ScreensChangedHandler()) {
        WatchScreens();
    }
}

// Passing no value returns to the real screens. The handler is not called, so a test that needs
// the notice must cause it itself.
void SetScreenRectanglesForTesting(std::optional<std::vector<DeviceRect>> screens)
{
    ScreensOverride() = std::move(screens);
}

void SetAvailableScreenRectanglesForTesting(std::optional<std::vector<DeviceRect>> areas)
{
    AvailableAreasOverride() = std::move(areas);
}

} // namespace platform
