#pragma once

#include <cstdint>

#include "framework/core/attachable.h"
#include "platform/regions.h"
#include "platform/toolbox_event.h"

class LWindow;

// Turns toolbox event records into calls on windows, panes and the target
// commander, gives idle time to the idlers and keeps every menu item and
// toolbar button in step with the commander chain. The application is a
// dispatcher, and so is every modal dialog runner while it exists.
//
// Dispatchers form a stack: building one makes it current (remembering the
// one before), destroying it makes the one before current again. Their
// lifetimes must nest.
class LEventDispatcher : public virtual LAttachable {
public:
    LEventDispatcher();
    ~LEventDispatcher() override;

    // Runs the idlers.
    virtual void UseIdleTime(const platform::ToolboxEvent& event);
    // Refreshes every item of the menu-bar registry from the target's
    // command status, then the toolbar.
    virtual void UpdateMenus();
    // Refreshes the buttons of the front regular window's toolbar.
    virtual void UpdateToolbar();
    // The previous dispatcher's attachments first; this object's own only
    // when those let it act. True only when both agreed.
    virtual bool ExecuteDispatcherAttachments(std::int32_t message, void* param);
    // The active, enabled framework window under the mouse adjusts the
    // cursor; elsewhere the arrow. The mouse region becomes the one-pixel
    // rectangle at the mouse location (global coordinates).
    virtual void AdjustCursor(const platform::ToolboxEvent& event);
    // Every key goes to the target's ProcessKeyPress.
    virtual void HandleKeyDown(const platform::ToolboxEvent& event);
    virtual void HandleAutoKey(const platform::ToolboxEvent& event);
    // Activate records name their window by WindowEventMessage.
    virtual void HandleActivate(const platform::ToolboxEvent& event);
    // Top byte 0xFA: mouse moved, idle time. Top byte 1: resume when bit
    // 0x1 is set, else suspend.
    virtual void HandleOSEvent(const platform::ToolboxEvent& event);
    virtual void HandleResume(const platform::ToolboxEvent& event);
    virtual void HandleSuspend(const platform::ToolboxEvent& event);
    // Raises the update-command-status flag.
    virtual void RequestMenuUpdate();

    LEventDispatcher* GetPreviousDispatcher() const { return previous_; }
    platform::RegionHandle GetMouseRegion() const { return mouseRegion_; }

    // The newest dispatcher alive; null when none.
    static LEventDispatcher* GetCurrentDispatcher();

private:
    LEventDispatcher* previous_ = nullptr;
    platform::RegionHandle mouseRegion_ = nullptr;
};

// The message word of update and activate records: the window's 1-based
// place in the window list (0 for none).
std::uint32_t WindowEventMessage(const LWindow* window);
// The window such a message names; null when none does.
LWindow* WindowFromEventMessage(std::uint32_t message);

// The top byte of an OS event's message.
constexpr std::uint32_t kOSEventMouseMoved = 0xFA;
constexpr std::uint32_t kOSEventSuspendResume = 0x01;
// Bit of a suspend-or-resume message: resume.
constexpr std::uint32_t kOSEventResumeFlag = 0x01;
// Modifier bit of an activate record: activate (else deactivate).
constexpr std::uint16_t kActivateFlag = 0x0001;
