#include "platform/widget_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace platform {

void EnsureWidgetApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            std::fputs("Orvanta: the Qt application was made without widget support; windows cannot be shown\n", stderr);
            std::abort();
        }
        return;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static int argc = 1;
    static char name[] = "orvanta";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone, and the
    // application must outlive every widget anyway.
    static QApplication* application = new QApplication(argc, argv);
    static_cast<void>(application);
}

void FlushDeferredReleases()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace platform
