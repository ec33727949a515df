#pragma once

#include <vector>

namespace platform {

class HostWindow;

// The window system as the layering rules see it: the stacking list of our
// visible windows (top first), which are visible, enabled for input, active
// and topmost, and the operations on them. Every answer is synchronous. The
// program uses the Qt window system (X11 through the xcb platform); tests
// install a StackingRecord (stacking_record.h), which touches no real window.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Our visible windows, top first.
    virtual std::vector<HostWindow*> StackingList() const = 0;
    virtual bool IsVisible(const HostWindow* window) const = 0;
    // Input-blocked windows drop mouse and key input, their controls' and
    // menu bar's included; a press on one, or the window system activating
    // one, is reported to its client as refused.
    virtual bool IsInputEnabled(const HostWindow* window) const = 0;
    // Topmost windows stay above every other window.
    virtual bool IsTopmost(const HostWindow* window) const = 0;
    // The window recorded as active; null when none.
    virtual HostWindow* ActiveWindow() const = 0;

    // Shows a hidden window at the top of its band (the topmost windows, or
    // the others below them); a visible window keeps its place. With
    // activate the window system is asked to activate it, but the record of
    // the active window changes only through RequestActivation or the
    // system's report (NoteSystemActivation), so that the framework hears of
    // an activation it did not ask for.
    virtual void Show(HostWindow* window, bool activate) = 0;
    // Hides it; when it was the active window, no window is recorded as
    // active until the next activation.
    virtual void Hide(HostWindow* window) = 0;
    // To the top of its band.
    virtual void Raise(HostWindow* window) = 0;
    // Directly below `above` (both visible; otherwise nothing happens).
    virtual void PlaceBelow(HostWindow* window, HostWindow* above) = 0;
    // Records the window as the active one and asks the window system to
    // activate it.
    virtual void RequestActivation(HostWindow* window) = 0;
    virtual void SetInputEnabled(HostWindow* window, bool enabled) = 0;
    // Sets or clears the topmost state of the live window without hiding it;
    // the window goes to the top of its new band.
    virtual void SetTopmost(HostWindow* window, bool topmost) = 0;

    // Called by the host when the window system activated a window. Answers
    // false for the window already recorded as active (nothing changes);
    // otherwise records it as active, moves it to the top of its layer in the
    // stacking list and answers true.
    virtual bool NoteSystemActivation(HostWindow* window) = 0;
    // The window is being destroyed.
    virtual void Forget(HostWindow* window) = 0;
};

// The window system in use: the Qt one unless a test installed another.
WindowSystem& CurrentWindowSystem();
// Installs a window system (not owned); null restores the Qt one.
void SetWindowSystem(WindowSystem* system);

} // namespace platform
