#pragma once

#include "platform/installed.h"

// Whether the application is in the foreground (one of its windows has the
// focus) or in the background. The framework's application hears every
// change and resumes or suspends.
namespace platform {

// Hears every change of the state in use. The framework's application
// installs itself; while nothing is installed changes go unheard. Changes
// from Qt reach it from inside the event pump, where what it throws is kept
// by the running pass.
class ApplicationStateListener {
public:
    static constexpr const char* kServiceName = "application state listener";

    virtual void ApplicationStateChanged(bool active) = 0;

protected:
    ~ApplicationStateListener() = default;
};

class ApplicationStateSource {
public:
    virtual ~ApplicationStateSource() = default;
    virtual bool IsActive() const = 0;
};

// Null restores Qt's.
void SetApplicationStateSourceForTesting(ApplicationStateSource* source);
// The input layer reports each change of Qt's application state here; the
// listener hears it while Qt's state is the one in use.
void ReportQtApplicationState(bool active);

// A state source that tests switch by hand.
class ManualApplicationState final : public ApplicationStateSource {
public:
    bool IsActive() const override { return active_; }

    // Changes the state; the listener hears real changes only.
    void SetActive(bool active)
    {
        if (active == active_) {
            return;
        }
        active_ = active;
        if (ApplicationStateListener* listener = Installed<ApplicationStateListener>::Find()) {
            listener->ApplicationStateChanged(active);
        }
    }

private:
    bool active_ = true;
};

} // namespace platform
