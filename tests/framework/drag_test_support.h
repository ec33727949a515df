/*
 * Provides a drag receiver for tests that covers a fixed rectangle and writes each call it gets
 * into a log. It passes the enter and leave calls on to the real base class, so the log also shows
 * when that class turns the highlight on or off. During a drop it can read the data or switch the
 * drawing port, as the test has set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dragdrop/drag_receiver.h"
#include "framework/drawing/draw_context.h"
#include "framework/dragdrop/ole_data_object.h"

namespace drag_test {

using Log = std::vector<std::string>;

// A receiver over a rectangle of the screen that logs its calls.
class FakeReceiver : public LDragReceiver {
public:
    // The log is kept by reference and has to outlive the receiver. Receivers sharing one log show
    // the order of calls between them.
    FakeReceiver(const char* name, DragReceiverKind kind, platform::ToolboxRect area, Log& log, bool accepts = true)
        : LDragReceiver(kind), name_(name), area_(area), log_(log), accepts_(accepts)
    {
    }

    bool PointInReceiver(platform::ToolboxPoint point) override
    {
        // Right and bottom edges lie outside, so two areas that touch do not both claim a point on
        // the shared edge.
        return point.h >= area_.left && point.h < area_.right && point.v >= area_.top && point.v < area_.bottom;
    }
    bool ItemIsAcceptable(LOleDataObject*, std::uint32_t) override { return accepts_; }
    void ShowHighlight(LOleDataObject*) override { log_.push_back(name_ + " show"); }
    void HideHighlight(LOleDataObject*) override { log_.push_back(name_ + " hide"); }
    void DragEntered(LOleDataObject* drag, bool highlight) override
    {
        // Logged before the base class runs, so "entered" stands ahead of the "show" it causes.
        log_.push_back(name_ + " entered");
        LDragReceiver::DragEntered(drag, highlight);
    }
    void DragLeft(LOleDataObject* drag) override
    {
        log_.push_back(name_ + " left");
        LDragReceiver::DragLeft(drag);
    }
    void ReceiveDragItem(LOleDataObject* drag, platform::FourCC, std::uint32_t, platform::ToolboxPoint&) override
    {
        log_.push_back(name_ + " received");
        if (readFlavour != 0) {
            std::uint8_t buffer[64] = {};
            // Goes in as the room in the buffer, 64 bytes, and comes back as the number of bytes
            // to copy.
            std::int32_t length = sizeof buffer;
            if (drag->GetFlavorData(readFlavour, buffer, length) == platform::kNoError) {
                receivedBytes.assign(buffer, buffer + length);
            }
        }
        if (portDuringReceive != nullptr) {
            gDrawContext.SetPort(portDuringReceive);
        }
    }

    platform::Port* portDuringReceive = nullptr;
    // When set, the drop's data of this flavour lands in receivedBytes.
    platform::FourCC readFlavour = 0;
    std::vector<std::uint8_t> receivedBytes;

private:
    std::string name_;
    platform::ToolboxRect area_;
    Log& log_;
    bool accepts_;
};

} // namespace drag_test
