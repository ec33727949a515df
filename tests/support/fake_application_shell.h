#pragma once

#include "framework/ports/application_shell.h"

// An application shell whose answers the test sets, installed for the life
// of the object. It counts the resumes and suspends it handles itself.
class FakeApplicationShell : public TApplicationShellInterface {
public:
    FakeApplicationShell() : installed_(this) {}

    LCommander* ProgramApplication() override { return program; }
    bool WantsContinuousIdle() override { return continuousIdle; }
    bool Resume() override { return Handle(resumes); }
    bool Suspend() override { return Handle(suspends); }

    LCommander* program = nullptr;
    bool continuousIdle = false;
    // Whether resume and suspend are the program's own.
    bool handlesActivation = false;
    int resumes = 0;
    int suspends = 0;

private:
    bool Handle(int& count)
    {
        if (handlesActivation) {
            ++count;
        }
        return handlesActivation;
    }

    platform::ScopedInstall<TApplicationShellInterface> installed_;
};
