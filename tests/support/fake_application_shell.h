#pragma once

#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/window.h"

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

// A shell that records the Window menu's changes as "add <title>" and
// "remove <title>".
class WindowMenuRecordingShell : public FakeApplicationShell {
public:
    void AddWindowMenuItem(LWindow& window) override { calls.push_back("add " + TitleOf(window)); }
    void RemoveWindowMenuItem(LWindow& window) override { calls.push_back("remove " + TitleOf(window)); }

    static std::string TitleOf(const LWindow& window)
    {
        LPascalString255 title;
        window.GetDescriptor(title);
        return std::string(title.Text());
    }

    std::vector<std::string> calls;
};
