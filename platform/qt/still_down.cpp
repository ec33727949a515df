/*
 * Lets code that holds the thread in a loop follow the mouse button, wait, and peek at input
 * without losing it. StillDown runs an event pass with the shared keepingDepth raised, during
 * which input is kept in a queue. EventAvail reads that queue without removing anything, and
 * DeliverKeptInput empties it once the depth is back to 0. Delay sends only posted update events,
 * so input stays queued while it waits.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/host_window.h"
#include "platform/input_events.h"
#include "platform/qt/input_state_internal.h"
#include "platform/ticks.h"

namespace platform {

namespace {

using input_internal::State;

// One pass of the pending events with input kept: the filter keeps the input
// records of watched receivers while the depth is above 0.
void ProcessEventsKeepingInput()
{
    auto& state = State();
    ++state.keepingDepth;
    // The destructor lowers the depth even when the pass throws; a depth left above 0 would keep
    // DeliverKeptInput from handing out anything again.
    struct Leave {
        ~Leave() { --State().keepingDepth; }
    } leave;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Screen updates of what was drawn meanwhile, and nothing else: input,
// timers and posted calls stay queued.
void ProcessPaintEvents()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
}

void EndPass()
{
    input_internal::RequestDelivery();
}

} // namespace

bool StillDown()
{
    {
        const TrackingPaintScope tracking;
        ShowDrawnAreas();
        ProcessEventsKeepingInput();
    }
    // Comes after the inner block, so the depth this pass raised is down again and the tracking
    // scope has ended.
    EndPass();
    return IsPrimaryButtonDown();
}

void GetMouse(ToolboxPoint& point)
{
    point = GlobalMousePosition();
    if (const auto hook = State().globalToLocal) {
        point = hook(point);
    }
}

void Delay(std::uint32_t ticks, std::uint32_t* finalTicks)
{
    const TrackingPaintScope tracking;
    const std::uint32_t start = Ticks();
    for (;;) {
        ShowDrawnAreas();
        ProcessPaintEvents();
        // Unsigned subtraction stays right when the tick counter wraps: start 0xFFFFFFFE and a
        // present count of 3 give 5 elapsed ticks.
        const std::uint32_t elapsed = Ticks() - start;
        if (elapsed >= ticks) {
            break;
        }
        // There are 60 ticks to a second, so 3 remaining ticks are 50 ms; the sleep is still cut
        // to 5 ms so that screen updates go on during a long wait.
        const auto remaining = std::chrono::milliseconds((ticks - elapsed) * 1000 / 60);
        std::this_thread::sleep_for(std::clamp(remaining, std::chrono::milliseconds(1), std::chrono::milliseconds(5)));
    }
    if (finalTicks != nullptr) {
        *finalTicks = Ticks();
    }
}

bool EventAvail(std::uint16_t mask, ToolboxEvent* event)
{
    for (const input_internal::KeptInput& kept : State().kept) {
        const InputRecord& record = kept.record;
        if (record.window != nullptr && record.event.kind < 16 && (mask & EventMaskOf(record.event.kind)) != 0) {
            if (event != nullptr) {
                *event = record.event;
            }
            return true;
        }
    }
    return false;
}

void DeliverKeptInput()
{
    auto& state = State();
    // The depth is read again on each turn, because a delivery may itself start a pass that keeps
    // input.
    while (state.keepingDepth == 0 && !state.kept.empty()) {
        // Taken off the queue before it is delivered, so that a nested call during the delivery
        // does not deliver it a second time.
        const input_internal::KeptInput kept = std::move(state.kept.front());
        state.kept.pop_front();
        input_internal::DeliverKept(kept);
    }
}

void SetGlobalToLocalHook(std::function<ToolboxPoint(ToolboxPoint global)> hook)
{
    State().globalToLocal = std::move(hook);
}

} // namespace platform
