#pragma once

#include <cstdint>
#include <optional>

#include "platform/installed.h"

class TSkyState;

// The options dialogs that the sky state's commands open, which the
// application shell installs.
class TOptionsDialogsInterface {
public:
    static constexpr const char* kServiceName = "options dialogs";

    virtual ~TOptionsDialogsInterface() = default;
    // The Options dialog on the panel of that set id (for the state, or for
    // the defaults without one).
    virtual void OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag) = 0;
    // The Magnitude dialog for the state, or for the defaults.
    virtual void OpenMagnitudeDialog(TSkyState* state) = 0;
};

// Opens the Location dialog for a sky state; the location dialogs install it.
class TLocationDialogOpener {
public:
    static constexpr const char* kServiceName = "Location dialog opener";

    virtual ~TLocationDialogOpener() = default;
    virtual void OpenLocationDialog(TSkyState& state) = 0;
};

// What "Save Options As Default" stores for new windows, each value whose
// source exists.
struct NewWindowDefaults {
    std::uint8_t stepUnit = 0;
    std::int32_t stepCount = 0;
    std::int32_t flowMode = 0;
    std::int32_t orientation = 0;
    // The Tools palette's selected tool; none without a palette.
    std::optional<std::uint8_t> tool;
};

// Keeps the new-window defaults in the saved-state preferences.
class TNewWindowDefaultsStore {
public:
    static constexpr const char* kServiceName = "new-window defaults";

    virtual ~TNewWindowDefaultsStore() = default;
    virtual void StoreNewWindowDefaults(const NewWindowDefaults& defaults) = 0;
};

inline TOptionsDialogsInterface* OptionsDialogs()
{
    return platform::Installed<TOptionsDialogsInterface>::Find();
}
inline TLocationDialogOpener* LocationDialogOpener()
{
    return platform::Installed<TLocationDialogOpener>::Find();
}
inline TNewWindowDefaultsStore* NewWindowDefaultsStore()
{
    return platform::Installed<TNewWindowDefaultsStore>::Find();
}
