#include "platform/critical_message.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

namespace {

// Platforms on which no person sees a window.
bool IsInvisiblePlatform(std::string_view platformName)
{
    return platformName == "offscreen" || platformName == "minimal";
}

// The platform a Qt application made now would use.
std::string PlatformForNewApplication()
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    return chosen != nullptr && chosen[0] != '\0' ? std::string(chosen) : std::string("xcb");
}

bool XDisplayAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

void RunBox(std::string_view caption, std::string_view text)
{
    QMessageBox::critical(nullptr, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

CriticalMessageRoute ChooseCriticalMessageRoute(bool hasApplication, std::string_view platformName,
                                                bool displayReachable)
{
    if (IsInvisiblePlatform(platformName)) {
        return CriticalMessageRoute::kStandardErrorOnly;
    }
    if (hasApplication) {
        return CriticalMessageRoute::kBoxInRunningApplication;
    }
    // Only the X11 platform is probed; Qt ends the process on a display it
    // cannot reach, so another platform's box is not risked.
    if (platformName == "xcb" && displayReachable) {
        return CriticalMessageRoute::kBoxInOwnApplication;
    }
    return CriticalMessageRoute::kStandardErrorOnly;
}

void ShowCriticalMessage(std::string_view caption, std::string_view text)
{
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    QCoreApplication* existing = QCoreApplication::instance();
    const bool hasWidgets = qobject_cast<QApplication*>(existing) != nullptr;
    if (existing != nullptr && !hasWidgets) {
        return;
    }
    const std::string platformName =
            hasWidgets ? QGuiApplication::platformName().toStdString() : PlatformForNewApplication();
    const bool displayReachable = !hasWidgets && platformName == "xcb" && XDisplayAnswers();
    switch (ChooseCriticalMessageRoute(hasWidgets, platformName, displayReachable)) {
    case CriticalMessageRoute::kBoxInRunningApplication:
        RunBox(caption, text);
        break;
    case CriticalMessageRoute::kBoxInOwnApplication: {
        int argc = 1;
        char name[] = "orvanta";
        char* argv[] = {name, nullptr};
        ::setenv("QT_QPA_PLATFORM", "xcb", 0);
        const auto application = std::make_unique<QApplication>(argc, argv);
        RunBox(caption, text);
        break;
    }
    case CriticalMessageRoute::kStandardErrorOnly:
        break;
    }
}

} // namespace platform
