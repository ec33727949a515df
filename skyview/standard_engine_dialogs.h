#pragma once

#include <cstdint>

#include "astro/ports/engine_dialogs.h"

// Tells the user that a file could not be saved because it is locked or in
// use: the dialog of layout 3057, run until it is closed.
inline constexpr std::int16_t kReadOnlyFileWarningLayout = 3057;
void ShowReadOnlyFileWarning();
// The modal Home Location dialog (layout 2003) for the home location, run
// until a button ends it.
void RunHomeLocationDialog();
// The note that the preferences could not be written.
void ShowPreferencesNotSaved();

// The engine's dialogs as the program shows them: the Home Location dialog,
// the note that the preferences were not saved and the read-only file
// warning for a planet file, each run until the user closes it.
class TStandardEngineDialogs : public TEngineDialogs {
public:
    void AskForHomeLocation() override;
    void ReportPreferencesNotSaved() override;
    void ReportPlanetFileNotWritten() override;
};
