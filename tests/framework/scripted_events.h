#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/event_pump.h"
#include "platform/host_guard.h"

// Runs and removes the first step of a script of the user's input; nothing
// once the script is done. Tracking tests call it from a feedback step, so
// that the tracking loop sees one event per pass.
inline void RunNextScriptStep(std::deque<std::function<void()>>& script)
{
    if (!script.empty()) {
        const std::function<void()> step = std::move(script.front());
        script.pop_front();
        step();
    }
}

// An event source for loop tests: each pass takes the next step of a
// script. A step says whether the pass "took a message" and may run an
// action, guarded like a Qt entry point (what it throws is kept by the pass
// and rethrown after it). Waits are recorded, not slept. Installed for the
// object's lifetime.
class ScriptedEventSource final : public platform::EventSource {
public:
    struct Step {
        bool message = false;
        std::function<void()> action;
    };

    ScriptedEventSource() { platform::SetEventSourceForTesting(this); }
    ~ScriptedEventSource() override { platform::SetEventSourceForTesting(nullptr); }
    ScriptedEventSource(const ScriptedEventSource&) = delete;
    ScriptedEventSource& operator=(const ScriptedEventSource&) = delete;

    void Add(bool message, std::function<void()> action = {}) { steps_.push_back({message, std::move(action)}); }
    // Run when the script is exhausted (a loop under test must end by then).
    void SetWhenExhausted(std::function<void()> action) { whenExhausted_ = std::move(action); }

    bool ProcessPending() override
    {
        ++passes;
        waits.push_back(-1);
        if (steps_.empty()) {
            if (whenExhausted_) {
                platform::GuardedCall("script end", whenExhausted_);
            }
            return false;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.action) {
            platform::GuardedCall("scripted event", step.action);
        }
        return step.message;
    }

    void WaitForEvents(std::int32_t milliseconds) override
    {
        if (!waits.empty()) {
            waits.back() = milliseconds;
        }
    }

    // Passes so far, and per pass the wait asked for (-1: none).
    int passes = 0;
    std::vector<std::int32_t> waits;

private:
    std::deque<Step> steps_;
    std::function<void()> whenExhausted_;
};
