#include "platform/widget_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointingDevice>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// The application is destroyed at exit, after everything made later. Qt's
// list of input devices must outlive it (the application deletes its
// devices), so the list is made here, before the application counts as made.
QApplication* MakeApplication(int& argc, char** argv)
{
    auto* application = new QApplication(argc, argv);
    static_cast<void>(QPointingDevice::primaryPointingDevice());
    return application;
}

// The application made here, for ShutDownWidgetApplication.
std::unique_ptr<QApplication>* gOwnedApplication = nullptr;

} // namespace

void EnsureWidgetApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            std::fputs("Orvanta: the Qt application was made without widget support; windows cannot be shown\n", stderr);
            std::abort();
        }
        return;
    }
    static int argc = 1;
    static char name[] = "orvanta";
    static char* argv[] = {name, nullptr};
    if (gOwnedApplication != nullptr) {
        // Made again after a shut-down.
        gOwnedApplication->reset(MakeApplication(argc, argv));
        return;
    }
    // Made with the application, so that at exit it goes before the Qt
    // statics that the application's constructor made.
    static std::unique_ptr<QApplication> application(MakeApplication(argc, argv));
    gOwnedApplication = &application;
}

void ShutDownWidgetApplication()
{
    if (gOwnedApplication != nullptr && *gOwnedApplication != nullptr) {
        FlushDeferredReleases();
        gOwnedApplication->reset();
    }
}

void UseOffscreenDisplayUnlessChosen()
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

void FlushDeferredReleases()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace platform
