#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace platform {

// Installs one filter of the given kind on the running application's events,
// once: the application owns it, and a later call while it lives does
// nothing. Without an application nothing is installed.
template <typename Filter>
void InstallApplicationFilter()
{
    static QPointer<Filter> filter;
    QCoreApplication* application = QCoreApplication::instance();
    if (!filter.isNull() || application == nullptr) {
        return;
    }
    filter = new Filter(application);
    application->installEventFilter(filter.data());
}

} // namespace platform
