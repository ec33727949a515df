#pragma once

namespace platform {

// The wait cursor over every window of the program. Each show is paired with
// exactly one restore; the caller keeps that pairing. Both reach the screen at
// once, while the calling thread stays busy and without processing events.
void PushWaitCursor();
void PopWaitCursor();

// Receives every show and restore of the wait cursor, besides the window
// system; tests install one to count them.
class WaitCursorSink {
public:
    static constexpr const char* kServiceName = "wait cursor sink";

    virtual ~WaitCursorSink() = default;
    virtual void WaitCursorPushed() = 0;
    virtual void WaitCursorPopped() = 0;
};

} // namespace platform
