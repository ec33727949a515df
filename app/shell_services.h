#pragma once

#include "app/busy_cursor.h"
#include "app/preference_store.h"
#include "platform/installed.h"

// The application shell's services that the lower folders reach through
// their ports, made real for the life of the object: the preferences file
// behind PreferencesFile(), the loaded preference records behind
// LoadedPreferenceRecords() (copied into the installed application object's
// fields whenever they change), and the busy cursor behind BusyCursor().
// Start-up makes one; tests make their own.
class TShellServices {
public:
    // Opens the preferences file in the user's "Prefs" folder (without one
    // the records stay at their defaults and nothing is written) and installs
    // the services. Nothing is read yet: the preferences are loaded through
    // Preferences() once the sky data is.
    TShellServices();
    // Takes the wait cursor away and uninstalls the services; the preferences
    // file is closed, which saves it when it has not been saved.
    ~TShellServices();
    TShellServices(const TShellServices&) = delete;
    TShellServices& operator=(const TShellServices&) = delete;

    TPreferenceStore& Preferences() { return preferences_; }
    TBusyCursor& BusyCursor() { return busyCursor_; }

private:
    TPreferenceStore preferences_;
    TBusyCursor busyCursor_;
    platform::ScopedInstall<TBusyCursorInterface> installedBusyCursor_ {&busyCursor_};
};
