#pragma once

#include "framework/application/doc_application.h"
#include "framework/ports/application_shell.h"

// The application of the skeleton document program: New makes an untitled
// document, Open asks for a file, and requests of a second start open their
// file. It is the program's application while it exists (alerts and
// questions belong to it), installed as the application shell; it never
// wants continuous idle and leaves resume and suspend to the framework.
class SkeletonApplication : public LDocApplication, public TApplicationShellInterface {
public:
    SkeletonApplication();

    LCommander* ProgramApplication() override { return this; }
    bool WantsContinuousIdle() override { return false; }
    bool Resume() override { return false; }
    bool Suspend() override { return false; }

    void OpenDocument(const platform::FileSpec& spec) override;
    // Opens the file (or finds its open document) and prints it.
    void PrintDocument(const platform::FileSpec& spec) override;
    LDocument* MakeNewDocument() override;
    void ChooseDocument() override;

private:
    platform::ScopedInstall<TApplicationShellInterface> installed_;
};

// The classes the skeleton's layouts use: the framework's (its alerts and
// questions are the program's own layouts) and the pane that draws a
// document's lines ('Skln').
void RegisterSkeletonClasses();
