#pragma once

#include <functional>

// Whether the application is in the foreground (one of its windows has the
// focus) or in the background. The framework's application hears every
// change and resumes or suspends.
namespace platform {

class ApplicationStateSource {
public:
    virtual ~ApplicationStateSource() = default;
    virtual bool IsActive() const = 0;
    // The one handler of changes (empty: none). It is called from inside the
    // event pump; what it throws is kept by the running pass.
    virtual void SetChangeHandler(std::function<void(bool active)> handler) = 0;
};

// The source in use: Qt's application state unless a test installed one.
ApplicationStateSource& CurrentApplicationState();
// Null restores Qt's.
void SetApplicationStateSourceForTesting(ApplicationStateSource* source);

// A state source that tests switch by hand.
class ManualApplicationState final : public ApplicationStateSource {
public:
    bool IsActive() const override { return active_; }
    void SetChangeHandler(std::function<void(bool active)> handler) override { handler_ = std::move(handler); }

    // Changes the state; the handler hears real changes only.
    void SetActive(bool active)
    {
        if (active == active_) {
            return;
        }
        active_ = active;
        if (handler_) {
            handler_(active);
        }
    }

private:
    std::function<void(bool)> handler_;
    bool active_ = true;
};

} // namespace platform
