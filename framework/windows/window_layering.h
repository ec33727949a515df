#pragma once

class LWindow;

// Keeps the windows in their layers on the screen (modal above floating
// above regular), decides which are active, blocks the others while a modal
// window is up, and hides or deactivates windows while the application is
// in the background. Everything goes through the window system of the
// platform layer (platform/window_system.h); its stacking list, top first,
// is the z-order that the walks below follow, and only visible windows of
// the window list count.

// True between SuspendWindows and ResumeWindows.
bool IsSuspended();

// Queries.
// The front window of the stacking list: none gives false, one of ours
// whether it is modal, any other window true.
bool IsModalInFront();
// The active window when it is one of ours; null otherwise.
LWindow* GetActiveWindow();
// The active window when it is a modal one of ours.
LWindow* GetActiveModalWindow();
LWindow* FindFrontRegularWindow();
LWindow* FindFrontFloatingWindow();
LWindow* FindFrontModalWindow();
// The lowest visible window of that layer.
LWindow* FindBackFloatingWindow();
LWindow* FindBackModalWindow();
// In front of its layer, and the application is not suspended.
bool IsFrontOfLayer(LWindow* window);

// Actions.
// Records the window as the active one and asks the window system to
// activate it; when it was not the active one before, the window system's
// activation is handled at once (ActivateOnSystemActivation).
void SetActiveWindow(LWindow* window);
// To the front of its layer, activated unless a modal window is in front.
void SelectWindow(LWindow* window);
// Shows the window in its layer; true when it is to be activated, which is
// the caller's to do once the window's panes are shown.
bool ShowWindowLayered(LWindow* window);
void HideWindowLayered(LWindow* window);
// The window system activated one of our windows.
void ActivateOnSystemActivation(LWindow* window);
void SuspendWindows();
void ResumeWindows();
// Ends the suspended state without showing or activating any window: for a
// resume that finds no window to bring back.
void LeaveSuspendedState();
// Bracket a modal operation run outside a window of ours: every other
// window (all for null) is blocked and deactivated, palettes lose their
// topmost state; then the top modal window comes back, or every window is
// unblocked and the front windows activated.
void DisableOtherWindows(LWindow* except);
void ActivateTopModalWindow();

// The bracket for the life of a platform dialog: every window blocked, then
// the modal state brought back, also when the dialog throws.
class LModalBracket {
public:
    LModalBracket() { DisableOtherWindows(nullptr); }
    ~LModalBracket() { ActivateTopModalWindow(); }
    LModalBracket(const LModalBracket&) = delete;
    LModalBracket& operator=(const LModalBracket&) = delete;
};
// Every palette and the front regular window, from the top.
void ActivateFrontWindows();
// The window manager draws the captions; nothing to do.
void UpdateCaption(LWindow* window, bool active);
// A press on a blocked window: the modal window comes forward and active.
void BringBackModalWindow(LWindow* modal);
