/*
 * Turns a mouse-down record into a call of the hook for its button and keeps one click count for
 * double clicks. Click, MiddleClick and RightClick go through ClickWith, which makes the point
 * local, updates the count and then asks the attachments, which can stop the hook. The count and
 * the last pane, point and time are shared by the panes, so a click in another pane starts again
 * at 1.
 */
#include "framework/panes/pane.h"

#include <cstdlib>

#include "framework/core/attachment.h"
#include "platform/cursors.h"
#include "platform/input_events.h"

namespace {

// Two clicks at most this far apart on each axis may make a double click.
constexpr int kDoubleClickSlop = 4;

LPane* gLastClickedPane = nullptr;
platform::ToolboxPoint gLastClickPoint;
std::uint32_t gLastClickTime = 0;
std::int16_t gClickCount = 0;

} // namespace

void LPane::ClickWith(MouseDownRecord& record, ClickHook hook)
{
    if (record.delaySelect) {
        return;
    }
    // UpdateClickCount compares and stores this point, so it must be local by then.
    PortToLocalPoint(record.localPoint);
    UpdateClickCount(record);
    if (ExecuteAttachments(kMsgAttachClick, &record)) {
        (this->*hook)(record);
    }
}

void LPane::Click(MouseDownRecord& record)
{
    ClickWith(record, &LPane::ClickSelf);
}

void LPane::MiddleClick(MouseDownRecord& record)
{
    ClickWith(record, &LPane::MiddleClickSelf);
}

void LPane::RightClick(MouseDownRecord& record)
{
    ClickWith(record, &LPane::RightClickSelf);
}

void LPane::ClickSelf(const MouseDownRecord&) {}
void LPane::MiddleClickSelf(const MouseDownRecord&) {}
void LPane::RightClickSelf(const MouseDownRecord&) {}

void LPane::MouseUp(const platform::ToolboxEvent&) {}

void LPane::UpdateClickCount(const MouseDownRecord& record)
{
    if (gLastClickedPane == this && IsWithinDoubleClickTime(record.event.time)
        && PointsAreClose(gLastClickPoint, record.localPoint)) {
        ++gClickCount;
    } else {
        gClickCount = 1;
    }
    gLastClickedPane = this;
    gLastClickPoint = record.localPoint;
    gLastClickTime = record.event.time;
}

bool LPane::PointsAreClose(platform::ToolboxPoint a, platform::ToolboxPoint b) const
{
    return std::abs(a.h - b.h) <= kDoubleClickSlop && std::abs(a.v - b.v) <= kDoubleClickSlop;
}

bool LPane::IsWithinDoubleClickTime(std::uint32_t when) const
{
    // Unsigned subtraction survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 it gives 32.
    return when - gLastClickTime <= platform::GetDoubleClickTicks();
}

void LPane::AdjustCursor(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event)
{
    // Attachments get a copy, so what they change does not reach AdjustCursorSelf.
    platform::ToolboxEvent copy = event;
    if (ExecuteAttachments(kMsgAttachAdjustCursor, &copy)) {
        AdjustCursorSelf(portPoint, event);
    }
}

void LPane::AdjustCursorSelf(platform::ToolboxPoint, const platform::ToolboxEvent&)
{
    platform::InitCursor();
}

std::int16_t LPane::GetClickCount()
{
    return gClickCount;
}

LPane* LPane::GetLastClickedPane()
{
    return gLastClickedPane;
}

void LPane::ForgetLastClick()
{
    // No pane equals null, so the next click counts as 1 whatever its time and point.
    gLastClickedPane = nullptr;
}

void LPane::GetMouseScreenLocation(platform::ToolboxPoint& point)
{
    point = platform::GlobalMousePosition();
}
