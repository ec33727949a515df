#pragma once

class LCommander;

// What the framework's run loop, modal dialogs and alerts ask of the
// program's application object. The application shell fills the hooks when
// it makes that object; tests install fakes. Empty hooks mean that no
// program application exists.
struct ApplicationShellHooks {
    // The program's application object (the super-commander of alerts and
    // questions); null while none exists.
    LCommander* (*programApplication)() = nullptr;
    // Whether the loops must not sleep when idle (the sky clock runs).
    bool (*wantsContinuousIdle)() = nullptr;
    // The application came to the foreground, or went to the background.
    void (*resume)() = nullptr;
    void (*suspend)() = nullptr;
};

inline ApplicationShellHooks gApplicationShell;

inline LCommander* ProgramApplication()
{
    return gApplicationShell.programApplication != nullptr ? gApplicationShell.programApplication() : nullptr;
}

inline bool WantsContinuousIdle()
{
    return gApplicationShell.wantsContinuousIdle != nullptr && gApplicationShell.wantsContinuousIdle();
}
