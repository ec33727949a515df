#pragma once

#include "platform/installed.h"

// The dialogs and alerts that the astronomy engine shows the user in the
// middle of its work. The program installs the sky view's own; tests install
// fakes.
class TEngineDialogs {
public:
    static constexpr const char* kServiceName = "engine dialogs";

    virtual ~TEngineDialogs() = default;

    // Asks the user for a new home location.
    virtual void AskForHomeLocation() = 0;
    // Tells the user that the preferences could not be written.
    virtual void ReportPreferencesNotSaved() = 0;
    // Tells the user that a planet file could not be written because it is
    // locked or in use.
    virtual void ReportPlanetFileNotWritten() = 0;
};

// The installed engine dialogs; 'nilP' naming them when none are.
inline TEngineDialogs& EngineDialogs()
{
    return platform::Installed<TEngineDialogs>::Get();
}
