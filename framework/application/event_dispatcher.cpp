/*
 * Passes toolbox event records to the window or commander they concern and recomputes menus and
 * toolbar buttons from the target's answers. Keys go to the target, which can send them up its
 * chain; activation and suspend or resume also set or clear the shared flag that asks for a menu
 * update. Suspending gives up the target but leaves a latent path, which resuming can follow back.
 * Live dispatchers are linked through previous_, with one static pointer to the newest. Two free
 * functions translate between a window and its position in the window list, the form in which an
 * event message carries it.
 */
#include "framework/application/event_dispatcher.h"

#include "framework/core/array.h"
#include "framework/commands/commander.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/pane.h"
#include "framework/application/periodical.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/cursors.h"
#include "platform/host_window.h"
#include "platform/menu_model.h"
#include "platform/toolbar.h"
#include "platform/window_minimized.h"

namespace {

LEventDispatcher* gCurrentDispatcher = nullptr;

// One status question to the target, with the answers reset first.
struct CommandState {
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;

    // The target overwrites only what it has an answer for, so use a fresh object per question;
    // otherwise the mark or name of one item would leak into the next.
    void Ask(LCommander& target, std::int32_t command)
    {
        target.ProcessCommandStatus(command, enabled, usesMark, mark, name);
    }
};

} // namespace

// previous_ is read from the static pointer before the body overwrites it, which is what links the
// stack.
LEventDispatcher::LEventDispatcher() : previous_(gCurrentDispatcher), mouseRegion_(platform::NewRegion())
{
    gCurrentDispatcher = this;
}

LEventDispatcher::~LEventDispatcher()
{
    // Restores whatever was current at construction without checking that this object is the
    // newest, which is why lifetimes must nest.
    gCurrentDispatcher = previous_;
    platform::DisposeRegion(mouseRegion_);
}

LEventDispatcher* LEventDispatcher::GetCurrentDispatcher()
{
    return gCurrentDispatcher;
}

void LEventDispatcher::UseIdleTime(const platform::ToolboxEvent& event)
{
    LPeriodical::DevoteTimeToIdlers(event);
}

// The recursion reaches the oldest dispatcher first and comes back towards this one; the first
// refusal skips every newer dispatcher.
bool LEventDispatcher::ExecuteDispatcherAttachments(std::int32_t message, void* param)
{
    if (previous_ != nullptr && !previous_->ExecuteDispatcherAttachments(message, param)) {
        return false;
    }
    return ExecuteAttachments(message, param);
}

void LEventDispatcher::AdjustCursor(const platform::ToolboxEvent& event)
{
    const platform::ToolboxPoint global = event.where;
    LWindow* window = nullptr;
    if (platform::HostWindow* host = platform::FindHostWindowAt({global.h, global.v})) {
        window = FindWindowByHandle(host);
    }
    if (window != nullptr && window->IsActive() && window->IsEnabled()) {
        platform::ToolboxPoint portPoint = global;
        window->GlobalToPortPoint(portPoint);
        window->AdjustCursor(portPoint, event);
    } else {
        platform::InitCursor();
    }
    // The order is top, left, bottom, right, so v comes before h: a mouse at h 100, v 50 gives
    // {50, 100, 51, 101}.
    platform::SetRectRegion(mouseRegion_, {global.v, global.h, static_cast<std::int16_t>(global.v + 1),
                                           static_cast<std::int16_t>(global.h + 1)});
}

void LEventDispatcher::HandleKeyDown(const platform::ToolboxEvent& event)
{
    if (LCommander* target = LCommander::GetTarget()) {
        target->ProcessKeyPress(event);
    }
}

void LEventDispatcher::HandleAutoKey(const platform::ToolboxEvent& event)
{
    if (LCommander* target = LCommander::GetTarget()) {
        target->ProcessKeyPress(event);
    }
}

void LEventDispatcher::HandleActivate(const platform::ToolboxEvent& event)
{
    LWindow* window = WindowFromEventMessage(event.message);
    if (window == nullptr) {
        return;
    }
    if ((event.modifiers & kActivateFlag) != 0) {
        LCommander::SetUpdateCommandStatus(true);
        window->Activate();
    } else {
        // Deactivating comes before the flag is cleared, so an update requested while the window
        // deactivates is dropped too.
        window->Deactivate();
        LCommander::SetUpdateCommandStatus(false);
    }
}

void LEventDispatcher::HandleOSEvent(const platform::ToolboxEvent& event)
{
    // For example, 0x01000001 gives 1 here and has the resume bit set, while 0x01000000 is a
    // suspend.
    switch (event.message >> 24) {
    case kOSEventMouseMoved:
        UseIdleTime(event);
        break;
    case kOSEventSuspendResume:
        if ((event.message & kOSEventResumeFlag) != 0) {
            HandleResume(event);
        } else {
            HandleSuspend(event);
        }
        break;
    default:
        break;
    }
}

void LEventDispatcher::HandleResume(const platform::ToolboxEvent&)
{
    LCommander::SetUpdateCommandStatus(true);
    const LArray& list = LWindow::GetWindowList();
    bool resumed = false;
    // One window that is neither hidden on suspend nor minimized is enough, because ResumeWindows
    // is called once for all. A window without a host counts as not minimized.
    for (std::int32_t i = 1; i <= list.Count() && !resumed; ++i) {
        LWindow* window = nullptr;
        list.GetItem(i, &window);
        platform::HostWindow* host = window->GetHostWindow();
        if (!window->HasAttribute(LWindow::kAttrHideOnSuspend) &&
            (host == nullptr || !platform::IsWindowMinimized(*host))) {
            ResumeWindows();
            resumed = true;
        }
    }
    if (!resumed) {
        // No window to bring back, but the program is in front again: windows
        // shown from now on must activate.
        LeaveSuspendedState();
    }
    // A target set by this point is kept. Otherwise the application follows the latent marks that
    // HandleSuspend left behind down to the former target.
    if (LCommander::GetTarget() == nullptr && gApplication != nullptr) {
        gApplication->RestoreTarget();
    }
}

void LEventDispatcher::HandleSuspend(const platform::ToolboxEvent&)
{
    SuspendWindows();
    // Switching to null marks the chain below the root latent instead of forgetting it, which
    // gives RestoreTarget its way back.
    LCommander::SwitchTarget(nullptr);
}

void LEventDispatcher::RequestMenuUpdate()
{
    LCommander::SetUpdateCommandStatus(true);
}

// Works in three passes: clear each menu's has-enabled mark, settle the items and set the mark
// again where one is enabled, then ask about each menu as a whole. The last pass relies on the
// marks from the second.
void LEventDispatcher::UpdateMenus()
{
    LMenuBarRegistry* registry = gMenuBarRegistry;
    LCommander* target = LCommander::GetTarget();
    if (registry != nullptr) {
        LMenu* menu = nullptr;
        while (registry->NextMenu(menu)) {
            menu->SetHasEnabledItem(false);
        }
        std::int16_t item = 0;
        platform::Menu* cursor = nullptr;
        std::int32_t command = 0;
        while (registry->NextMenuItem(item, cursor, menu, command)) {
            // Positive numbers and items without a number are put to the target. Other negative
            // numbers keep the state the item has and only count towards the menu's mark; zero
            // disables the item.
            if (command > 0 || command == platform::kMenuNoCommand) {
                if (command == platform::kMenuNoCommand) {
                    command = menu->SyntheticCommand(item);
                }
                CommandState state;
                // Without a target the answers keep their false defaults, so the item is disabled.
                if (target != nullptr) {
                    state.Ask(*target, command);
                }
                if (state.enabled) {
                    menu->EnableItem(item);
                    menu->SetHasEnabledItem(true);
                } else {
                    menu->DisableItem(item);
                }
                // Mark and text change only when the answer supplies them; an unused mark or an
                // empty name leaves the item as it was.
                if (state.usesMark) {
                    menu->SetItemMark(item, state.mark);
                }
                if (state.name.Length() != 0) {
                    menu->SetItemText(item, state.name);
                }
            } else if (command < 0) {
                if (menu->IsItemPlainEnabled(item)) {
                    menu->SetHasEnabledItem(true);
                }
            } else {
                menu->DisableItem(item);
            }
        }
        if (target != nullptr) {
            // NextMenu starts from the beginning when given null, so the variable must be reset
            // after the item pass.
            menu = nullptr;
            while (registry->NextMenu(menu)) {
                CommandState state;
                // This is the synthetic number with item 0, meaning the menu itself: menu 129 asks
                // about -8454144, which IsSyntheticCommand splits into 129 and 0.
                state.Ask(*target, -(static_cast<std::int32_t>(menu->GetMenuID()) << 16));
                if (state.enabled) {
                    menu->SetHasEnabledItem(true);
                }
                // The whole menu is disabled only when no item counted as enabled and the target
                // did not enable the menu itself.
                if (!menu->HasEnabledItem()) {
                    menu->DisableItem(0);
                }
            }
        }
    }
    UpdateToolbar();
}

void LEventDispatcher::UpdateToolbar()
{
    LCommander* target = LCommander::GetTarget();
    LWindow* window = FindFrontRegularWindow();
    if (target == nullptr || window == nullptr) {
        return;
    }
    // A missing toolbar and one of another type both give null here, and there is nothing to
    // refresh.
    auto* buttons = dynamic_cast<platform::ToolbarButtons*>(window->GetToolbar());
    if (buttons == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < buttons->ButtonCount(); ++i) {
        const std::int32_t command = buttons->ButtonCommand(i);
        // A button without a command keeps its present state.
        if (command == 0) {
            continue;
        }
        CommandState state;
        state.Ask(*target, command);
        buttons->EnableButton(i, state.enabled);
        // A check needs both answers: a command that uses marks but reports mark 0 shows
        // unchecked.
        buttons->CheckButton(i, state.usesMark && state.mark != 0);
    }
}

// The result is a position, not an identity, so it names the same window only while the list order
// stays unchanged.
std::uint32_t WindowEventMessage(const LWindow* window)
{
    const LArray& list = LWindow::GetWindowList();
    for (std::int32_t i = 1; i <= list.Count(); ++i) {
        LWindow* listed = nullptr;
        list.GetItem(i, &listed);
        if (listed == window) {
            return static_cast<std::uint32_t>(i);
        }
    }
    return 0;
}

LWindow* WindowFromEventMessage(std::uint32_t message)
{
    const LArray& list = LWindow::GetWindowList();
    // The range is checked while the number is still unsigned, so a huge message cannot turn into
    // a negative index. With three windows, 3 is the last valid message and 4 gives null.
    if (message == 0 || message > static_cast<std::uint32_t>(list.Count())) {
        return nullptr;
    }
    LWindow* window = nullptr;
    list.GetItem(static_cast<std::int32_t>(message), &window);
    return window;
}
