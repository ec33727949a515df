#pragma once

#include "platform/host_window.h"

class LWindow;

// What a window hears from its host window, turned into calls on the window,
// its panes and the target commander. The window may delete itself (and
// this link) inside any of these calls; nothing is touched afterwards.
class LWindowHostLink final : public platform::HostWindowClient {
public:
    explicit LWindowHostLink(LWindow& window) : window_(window) {}

    // The window's port is current with origin (0, 0) and no view focused;
    // what was invalidated with the erase flag is erased first.
    void DrawInvalidRegion(platform::RegionHandle region) override;
    // The bars take their places, then the window its new size.
    void ClientResized(std::int32_t width, std::int32_t height) override;
    void SystemActivated() override;
    // The Close command decides.
    void CloseRequested() override;
    void WindowStateChanged(platform::WindowStateCommand command) override;
    bool PointInSizeBox(platform::ToolboxPoint screenPoint) override;
    // Only windows with the enabled attribute take presses. A press on a
    // window not in front of its layer only selects it, unless the window
    // gets the first click.
    void MouseDown(platform::MouseButton button, platform::ToolboxPoint portPoint,
                   const platform::ToolboxEvent& event) override;
    // The wheel scrolls the innermost scroller under the point that has a
    // bar on each axis turned.
    void MouseWheel(platform::ToolboxPoint portPoint, std::int32_t horizontalLines,
                    std::int32_t verticalLines) override;
    // The left button's release goes to the pane clicked last.
    void MouseUp(platform::MouseButton button, platform::ToolboxPoint portPoint,
                 const platform::ToolboxEvent& event) override;
    // The cursor of the pane under the mouse, else the arrow.
    void MouseMoved(platform::ToolboxPoint portPoint, const platform::ToolboxEvent& event) override;
    // Characters (key down and auto-key) go to the target commander.
    void KeyEvent(const platform::ToolboxEvent& event) override;
    // A press on a window blocked by a modal window brings that one back.
    void InputRefused() override;

private:
    LWindow& window_;
};
