#pragma once

#include "platform/installed.h"

// Opens the Preferences dialog; the dialog's library installs it. While none
// is installed, the Preferences command and the object tool's double click
// do nothing.
class TPreferencesDialogOpener {
public:
    static constexpr const char* kServiceName = "Preferences dialog opener";

    virtual ~TPreferencesDialogOpener() = default;
    virtual void OpenPreferencesDialog() = 0;
};

// The installed opener; null while there is none.
inline TPreferencesDialogOpener* PreferencesDialogOpener()
{
    return platform::Installed<TPreferencesDialogOpener>::Find();
}
