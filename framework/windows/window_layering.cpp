#include "framework/windows/window_layering.h"

#include <vector>

#include "framework/windows/window.h"
#include "platform/cursors.h"
#include "platform/window_system.h"

namespace {

bool gSuspended = false;

platform::WindowSystem& System()
{
    return platform::CurrentWindowSystem();
}

// Our visible windows, top first.
std::vector<LWindow*> VisibleWindows()
{
    std::vector<LWindow*> windows;
    for (platform::HostWindow* host : System().StackingList()) {
        LWindow* window = FindWindowByHandle(host);
        if (window != nullptr && System().IsVisible(host)) {
            windows.push_back(window);
        }
    }
    return windows;
}

// Every window of the window list, oldest first.
std::vector<LWindow*> AllWindows()
{
    std::vector<LWindow*> windows;
    const LArray& list = LWindow::GetWindowList();
    for (std::int32_t i = 1; i <= list.Count(); ++i) {
        LWindow* window = nullptr;
        list.GetItem(i, &window);
        windows.push_back(window);
    }
    return windows;
}

template <typename Test>
LWindow* FrontWhere(Test test)
{
    for (LWindow* window : VisibleWindows()) {
        if (test(window)) {
            return window;
        }
    }
    return nullptr;
}

template <typename Test>
LWindow* BackWhere(Test test)
{
    LWindow* found = nullptr;
    for (LWindow* window : VisibleWindows()) {
        if (test(window)) {
            found = window;
        }
    }
    return found;
}

bool Modal(const LWindow* window)
{
    return window->IsModal();
}

bool Floating(const LWindow* window)
{
    return window->IsFloating();
}

bool Regular(const LWindow* window)
{
    return window->IsRegular();
}

// Every host window unblocked again, palettes topmost first.
void EnableEveryWindow()
{
    for (platform::HostWindow* host : platform::AllHostWindows()) {
        const LWindow* window = FindWindowByHandle(host);
        if (window != nullptr && window->IsFloating()) {
            System().SetTopmost(host, true);
        }
        System().SetInputEnabled(host, true);
    }
}

// Directly below `above`, or to the top of its band without one.
void PlaceWindow(LWindow* window, LWindow* above)
{
    if (above != nullptr && above != window) {
        System().PlaceBelow(window->GetHostWindow(), above->GetHostWindow());
    } else {
        System().Raise(window->GetHostWindow());
    }
}

} // namespace

bool IsSuspended()
{
    return gSuspended;
}

bool IsModalInFront()
{
    const std::vector<platform::HostWindow*> stack = System().StackingList();
    for (platform::HostWindow* host : stack) {
        if (!System().IsVisible(host)) {
            continue;
        }
        const LWindow* window = FindWindowByHandle(host);
        return window == nullptr || window->IsModal();
    }
    return false;
}

LWindow* GetActiveWindow()
{
    return FindWindowByHandle(System().ActiveWindow());
}

LWindow* GetActiveModalWindow()
{
    LWindow* window = GetActiveWindow();
    return window != nullptr && window->IsModal() ? window : nullptr;
}

LWindow* FindFrontRegularWindow()
{
    return FrontWhere(Regular);
}

LWindow* FindFrontFloatingWindow()
{
    return FrontWhere(Floating);
}

LWindow* FindFrontModalWindow()
{
    return FrontWhere(Modal);
}

LWindow* FindBackFloatingWindow()
{
    return BackWhere(Floating);
}

LWindow* FindBackModalWindow()
{
    return BackWhere(Modal);
}

bool IsFrontOfLayer(LWindow* window)
{
    if (gSuspended || window == nullptr) {
        return false;
    }
    if (window->IsModal()) {
        return window == GetActiveModalWindow();
    }
    if (window->IsFloating()) {
        return window == FindFrontFloatingWindow();
    }
    return window == FindFrontRegularWindow();
}

void SetActiveWindow(LWindow* window)
{
    platform::HostWindow* host = window->GetHostWindow();
    const bool wasActive = System().ActiveWindow() == host;
    System().RequestActivation(host);
    if (!wasActive) {
        ActivateOnSystemActivation(window);
    }
}

void SelectWindow(LWindow* window)
{
    if (IsFrontOfLayer(window)) {
        return;
    }
    const bool modalInFront = IsModalInFront();
    bool activate = false;
    if (window->IsModal()) {
        // The window itself stays unblocked: when it is the active window
        // already, no activation would unblock it again.
        DisableOtherWindows(window);
        PlaceWindow(window, nullptr);
        activate = !gSuspended;
    } else if (window->IsFloating()) {
        PlaceWindow(window, FindBackModalWindow());
        activate = !modalInFront;
    } else {
        if (LWindow* front = FindFrontRegularWindow(); front != nullptr && front != window) {
            front->Deactivate();
        }
        LWindow* above = FindBackFloatingWindow();
        PlaceWindow(window, above != nullptr ? above : FindBackModalWindow());
        activate = !modalInFront;
    }
    if (activate) {
        window->Activate();
    }
}

bool ShowWindowLayered(LWindow* window)
{
    const bool modalInFront = IsModalInFront() || gSuspended;
    bool show = false;
    if (window->IsModal()) {
        show = !gSuspended;
        if (show) {
            DisableOtherWindows(window);
        }
    } else {
        show = !modalInFront;
        if (show && window->IsRegular()) {
            if (LWindow* front = FindFrontRegularWindow(); front != nullptr && front != window) {
                front->Deactivate();
            }
        }
    }
    System().Show(window->GetHostWindow(), false);
    return show;
}

void HideWindowLayered(LWindow* window)
{
    platform::HostWindow* host = window->GetHostWindow();
    if (host == nullptr || !System().IsVisible(host)) {
        return;
    }
    const bool wasActive = System().ActiveWindow() == host;
    // A palette hands the keys back to the front regular window, not to the
    // palette below it.
    LWindow* const regular = wasActive && window->IsFloating() && !window->IsModal() ? FindFrontRegularWindow() : nullptr;
    if (regular != nullptr) {
        SetActiveWindow(regular);
    } else if (wasActive) {
        const std::vector<platform::HostWindow*> stack = System().StackingList();
        bool below = false;
        for (platform::HostWindow* other : stack) {
            if (below && System().IsVisible(other)) {
                if (LWindow* next = FindWindowByHandle(other)) {
                    SetActiveWindow(next);
                } else {
                    System().RequestActivation(other);
                }
                break;
            }
            below = below || other == host;
        }
    }
    if (window->IsModal()) {
        System().Hide(host);
        if (LWindow* modal = GetActiveModalWindow(); modal != nullptr && modal != window) {
            System().SetInputEnabled(modal->GetHostWindow(), true);
            modal->Activate();
            return;
        }
        if (wasActive && !gSuspended) {
            EnableEveryWindow();
            ActivateFrontWindows();
            if (LWindow* front = FindFrontRegularWindow()) {
                front->Activate();
            }
        }
    } else if (window->IsFloating()) {
        System().Hide(host);
    } else {
        LWindow* const front = FindFrontRegularWindow();
        System().Hide(host);
        if (front == window && !IsModalInFront() && !gSuspended) {
            if (LWindow* next = FindFrontRegularWindow()) {
                next->Activate();
            }
        }
    }
}

void ActivateOnSystemActivation(LWindow* window)
{
    System().SetInputEnabled(window->GetHostWindow(), true);
    const bool modalInFront = IsModalInFront() || gSuspended;
    bool activate = false;
    if (window->IsModal()) {
        DisableOtherWindows(window);
        activate = !gSuspended;
    } else if (window->IsFloating()) {
        activate = !modalInFront;
    } else {
        for (LWindow* other : AllWindows()) {
            if (other->IsRegular() && (other != window || modalInFront)) {
                other->Deactivate();
            }
        }
        activate = !modalInFront;
    }
    if (activate) {
        window->Activate();
    }
}

void SuspendWindows()
{
    for (LWindow* window : AllWindows()) {
        window->Suspend();
    }
    gSuspended = true;
}

void ResumeWindows()
{
    gSuspended = false;
    for (LWindow* window : AllWindows()) {
        window->Resume();
    }
    LWindow* active = FindWindowByHandle(System().ActiveWindow());
    if (active == nullptr) {
        return;
    }
    if (active->IsFloating()) {
        if (LWindow* front = FindFrontRegularWindow()) {
            front->Activate();
        }
    } else {
        active->Activate();
    }
}

void LeaveSuspendedState()
{
    gSuspended = false;
}

void DisableOtherWindows(LWindow* except)
{
    for (LWindow* window : AllWindows()) {
        if (window == except) {
            continue;
        }
        platform::HostWindow* host = window->GetHostWindow();
        if (System().IsInputEnabled(host) && window->IsFloating()) {
            System().SetTopmost(host, false);
        }
        System().SetInputEnabled(host, false);
        window->Deactivate();
    }
    platform::InitCursor();
}

void ActivateTopModalWindow()
{
    if (LWindow* modal = FindFrontModalWindow()) {
        System().SetInputEnabled(modal->GetHostWindow(), true);
        SetActiveWindow(modal);
        modal->Activate();
        return;
    }
    EnableEveryWindow();
    ActivateFrontWindows();
}

void ActivateFrontWindows()
{
    for (LWindow* window : VisibleWindows()) {
        window->Activate();
        if (!window->IsFloating()) {
            break;
        }
    }
}

void UpdateCaption(LWindow* window, bool active)
{
    static_cast<void>(window);
    static_cast<void>(active);
}

void BringBackModalWindow(LWindow* modal)
{
    platform::HostWindow* host = modal->GetHostWindow();
    System().Raise(host);
    if (System().ActiveWindow() == host) {
        System().RequestActivation(host);
    } else {
        SetActiveWindow(modal);
    }
}
