/*
 * Passes changes of Qt's application state to the installed listener, unless a test source is set.
 */
#include "platform/application_state.h"

#include "platform/input_events.h"

namespace platform {

namespace {

// Returned by reference so that the setter can assign the one shared pointer; the source is not
// owned.
ApplicationStateSource*& InstalledSource()
{
    static ApplicationStateSource* source = nullptr;
    return source;
}

} // namespace

void SetApplicationStateSourceForTesting(ApplicationStateSource* source)
{
    InstalledSource() = source;
}

void ReportQtApplicationState(bool active)
{
    ApplicationStateListener* listener = Installed<ApplicationStateListener>::Find();
    if (InstalledSource() == nullptr && listener != nullptr) {
        listener->ApplicationStateChanged(active);
    }
}

} // namespace platform
