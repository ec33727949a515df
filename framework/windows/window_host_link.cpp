#include "framework/windows/window_host_link.h"

#include "framework/commands/commander.h"
#include "framework/drawing/draw_context.h"
#include "framework/panes/scroller.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/cursors.h"
#include "platform/toolbox_event_codes.h"

void LWindowHostLink::DrawInvalidRegion(platform::RegionHandle region)
{
    LView::OutOfFocus(nullptr);
    window_.EraseBackground(region);
    window_.Draw(region);
    LView::OutOfFocus(nullptr);
    gDrawContext.DetachDC(window_.GetNativeDC());
}

void LWindowHostLink::ClientResized(std::int32_t width, std::int32_t height)
{
    window_.PlaceBars();
    window_.ResizeWindowTo(static_cast<std::int16_t>(std::min(width, std::int32_t {32767})),
                           static_cast<std::int16_t>(std::min(height, std::int32_t {32767})));
}

void LWindowHostLink::SystemActivated()
{
    ActivateOnSystemActivation(&window_);
    LCommander::SetUpdateCommandStatus(true);
}

void LWindowHostLink::CloseRequested()
{
    window_.ObeyCommand(LCommander::kCmdClose, nullptr);
}

void LWindowHostLink::WindowStateChanged(platform::WindowStateCommand command)
{
    switch (command) {
    case platform::WindowStateCommand::Restore:
        window_.RestoreHook();
        break;
    case platform::WindowStateCommand::Maximize:
        window_.MaximizeHook();
        break;
    case platform::WindowStateCommand::Minimize:
        window_.MinimizeHook();
        break;
    }
}

bool LWindowHostLink::PointInSizeBox(platform::ToolboxPoint screenPoint)
{
    return window_.PointInSizeBox(screenPoint.h, screenPoint.v);
}

void LWindowHostLink::MouseDown(platform::MouseButton button, platform::ToolboxPoint portPoint,
                                const platform::ToolboxEvent& event)
{
    if (!window_.HasAttribute(LWindow::kAttrEnabled)) {
        return;
    }
    if (!IsFrontOfLayer(&window_) && !window_.HasAttribute(LWindow::kAttrGetSelectClick)) {
        window_.Select();
        return;
    }
    MouseDownRecord record {portPoint, portPoint, event, false};
    window_.EstablishPort();
    window_.AdjustCursor(portPoint, event);
    LCommander::SetUpdateCommandStatus(true);
    switch (button) {
    case platform::MouseButton::kLeft:
        window_.Click(record);
        break;
    case platform::MouseButton::kMiddle:
        window_.MiddleClick(record);
        break;
    case platform::MouseButton::kRight:
        window_.RightClick(record);
        break;
    case platform::MouseButton::kNone:
        break;
    }
}

void LWindowHostLink::MouseUp(platform::MouseButton button, platform::ToolboxPoint portPoint,
                              const platform::ToolboxEvent& event)
{
    static_cast<void>(portPoint);
    if (button != platform::MouseButton::kLeft) {
        return;
    }
    if (LPane* pane = LPane::GetLastClickedPane()) {
        pane->MouseUp(event);
    }
}

void LWindowHostLink::MouseWheel(platform::ToolboxPoint portPoint, std::int32_t horizontalLines,
                                 std::int32_t verticalLines)
{
    if (!window_.HasAttribute(LWindow::kAttrEnabled)) {
        return;
    }
    for (LPane* pane = window_.FindDeepSubPaneContaining(portPoint.h, portPoint.v); pane != nullptr;
         pane = pane->GetSuperView()) {
        auto* scroller = dynamic_cast<LScroller*>(pane);
        if (scroller != nullptr && scroller->WheelScroll(horizontalLines, verticalLines)) {
            return;
        }
    }
}

void LWindowHostLink::MouseMoved(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event)
{
    if (!window_.HasAttribute(LWindow::kAttrEnabled) || !window_.IsActive()) {
        return;
    }
    if (window_.IsHitBy(portPoint.h, portPoint.v)) {
        window_.AdjustCursor(portPoint, event);
    } else {
        platform::InitCursor();
    }
}

void LWindowHostLink::KeyEvent(const platform::ToolboxEvent& event)
{
    if (event.kind != platform::kKeyDownEvent && event.kind != platform::kAutoKeyEvent) {
        return;
    }
    if (LCommander* target = LCommander::GetTarget()) {
        target->ProcessKeyPress(event);
    }
}

void LWindowHostLink::InputRefused()
{
    if (LWindow* modal = FindFrontModalWindow()) {
        BringBackModalWindow(modal);
    }
}
