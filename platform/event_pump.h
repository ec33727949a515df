#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "platform/toolbox_event.h"

// The program's own message loop takes events from Qt through this pump: a
// pass that processes what is pending without blocking, and a wait bounded
// by a timeout that returns as soon as something arrives. Qt's own loop
// (exec) is never run.
//
// Exceptions: during a pass, every entry point where Qt calls the framework
// reports what it catches (host_guard.h) to the pass, which keeps the first
// one (later ones go to standard error) and rethrows it once the Qt call has
// returned. Passes nest (a modal loop inside a handler); each keeps its own.
namespace platform {

// Where events come from. The Qt pump is the default; tests install a
// scripted one.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Processes every pending event once, without blocking; answers whether
    // anything was processed.
    virtual bool ProcessPending() = 0;
    // Waits at most the given milliseconds for an event; what arrives is
    // processed before it returns. Returns at once for 0 or less.
    virtual void WaitForEvents(std::int32_t milliseconds) = 0;
};

// The source in use; SetEventSourceForTesting(nullptr) restores Qt's.
EventSource& CurrentEventSource();
void SetEventSourceForTesting(EventSource* source);

// One non-blocking pass through the current source with failures kept, then
// the kept failure (if any) rethrown. Afterwards the current toolbox event
// is the null event of this moment. Answers whether anything was processed.
bool PumpPendingEvents();
// The bounded wait through the current source, with failures kept and
// rethrown as above.
void PumpWaitForEvents(std::int32_t milliseconds);

// The current toolbox event record: the input event being delivered while
// one is, otherwise the null event made after the last pass (ticks, mouse
// position, held modifier bits).
const ToolboxEvent& CurrentToolboxEvent();
// A null event record of this moment.
ToolboxEvent MakeNullToolboxEvent();

// Makes an event record current for the time of a delivery; the previous
// record comes back when it goes.
class CurrentEventScope {
public:
    explicit CurrentEventScope(const ToolboxEvent& event);
    ~CurrentEventScope();
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;

private:
    ToolboxEvent previous_;
};

// The short name of the entry point where the last failure rethrown by a
// pump call was caught (empty when it was thrown outside Qt).
const std::string& LastFailureOrigin();

// The code a failure stands for: the code of a CodeException, -108 (out of
// memory) for std::bad_alloc, 'asrt' for anything else.
std::int32_t FailureCode(std::exception_ptr failure);

} // namespace platform
