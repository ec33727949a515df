#include "platform/application_state.h"

#include "platform/input_events.h"

namespace platform {

namespace {

// Qt's application state as the input layer follows it (a deactivation
// counts once the pending events are processed, so focus moving between the
// application's own windows is no change).
class QtApplicationState final : public ApplicationStateSource {
public:
    bool IsActive() const override { return IsApplicationActive(); }
};

ApplicationStateSource*& InstalledSource()
{
    static ApplicationStateSource* source = nullptr;
    return source;
}

} // namespace

ApplicationStateSource& CurrentApplicationState()
{
    static QtApplicationState qtState;
    ApplicationStateSource* installed = InstalledSource();
    return installed != nullptr ? *installed : qtState;
}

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
