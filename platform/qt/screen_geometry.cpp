#include "platform/screen_geometry.h"

#include <QGuiApplication>
#include <QObject>
#include <QScreen>

#include "platform/widget_application.h"

namespace platform {

namespace {

std::optional<std::vector<DeviceRect>>& ScreensOverride()
{
    static std::optional<std::vector<DeviceRect>> screens;
    return screens;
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

// Connects the desktop's screen signals once, for the life of the program.
void WatchScreens()
{
    static bool watching = false;
    if (watching) {
        return;
    }
    watching = true;
    EnsureWidgetApplication();
    auto* application = qobject_cast<QGuiApplication*>(QGuiApplication::instance());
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
    return DeviceRect {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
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
        rectangles.push_back(FromQRect(primary->geometry()));
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            rectangles.push_back(FromQRect(screen->geometry()));
        }
    }
    return rectangles;
}

std::int16_t MenuBarHeight()
{
    return 0;
}

void SetScreensChangedHandler(std::function<void()> handler)
{
    ScreensChangedHandler() = std::move(handler);
    if (ScreensChangedHandler()) {
        WatchScreens();
    }
}

void SetScreenRectanglesForTesting(std::optional<std::vector<DeviceRect>> screens)
{
    ScreensOverride() = std::move(screens);
}

} // namespace platform
