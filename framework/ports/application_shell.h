#pragma once

#include "platform/installed.h"

class LCommander;
class LWindow;

// What the framework's run loop, modal dialogs and alerts ask of the
// program's application object. The application shell installs its
// implementation when it makes that object; tests install fakes. While none
// is installed no program application exists.
class TApplicationShellInterface {
public:
    static constexpr const char* kServiceName = "application shell";

    virtual ~TApplicationShellInterface() = default;

    // The program's application object (the super-commander of alerts and
    // questions); null while none exists.
    virtual LCommander* ProgramApplication() = 0;
    // Whether the loops must not sleep when idle (the sky clock runs).
    virtual bool WantsContinuousIdle() = 0;
    // The application came to the foreground, or went to the background.
    // Each answers whether the program's application handled the change
    // itself; when it did not, the framework's application resumes or
    // suspends.
    virtual bool Resume() = 0;
    virtual bool Suspend() = 0;
    // The Window menu's item of a document window: added when the window is
    // made or retitled, removed when it is retitled or goes. Nothing while
    // the application keeps no Window menu.
    virtual void AddWindowMenuItem(LWindow&) {}
    virtual void RemoveWindowMenuItem(LWindow&) {}
};

// The program's application object; null while no shell is installed or it
// has none.
inline LCommander* ProgramApplication()
{
    TApplicationShellInterface* shell = platform::Installed<TApplicationShellInterface>::Find();
    return shell != nullptr ? shell->ProgramApplication() : nullptr;
}

// Whether the program's application object exists and is the active
// commander, as when the user works in its windows.
bool IsProgramApplicationOnDuty();

// The super-commander of a dialog: the program's application object, or
// the framework's application while there is none.
LCommander* DialogSuperCommander();

// Whether the loops must not sleep when idle; false while no shell is
// installed.
inline bool WantsContinuousIdle()
{
    TApplicationShellInterface* shell = platform::Installed<TApplicationShellInterface>::Find();
    return shell != nullptr && shell->WantsContinuousIdle();
}

// Tells the installed shell that the application came to the foreground
// (active) or went to the background; false when no shell is installed or
// it left the change to the framework's application.
inline bool ShellHandledActivation(bool active)
{
    TApplicationShellInterface* shell = platform::Installed<TApplicationShellInterface>::Find();
    if (shell == nullptr) {
        return false;
    }
    return active ? shell->Resume() : shell->Suspend();
}

// Adds or removes the window's Window-menu item through the installed shell;
// nothing when none is installed.
inline void AddToWindowMenu(LWindow& window)
{
    TApplicationShellInterface* shell = platform::Installed<TApplicationShellInterface>::Find();
    if (shell != nullptr) {
        shell->AddWindowMenuItem(window);
    }
}
inline void RemoveFromWindowMenu(LWindow& window)
{
    TApplicationShellInterface* shell = platform::Installed<TApplicationShellInterface>::Find();
    if (shell != nullptr) {
        shell->RemoveWindowMenuItem(window);
    }
}
