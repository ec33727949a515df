#pragma once

#include "astro/ports/engine_dialogs.h"

// The engine's own dialogs: the Home Location dialog, the note that the
// preferences were not saved and the planet-file write warning, each run
// until the user closes it.
class TStandardEngineDialogs : public TEngineDialogs {
public:
    void AskForHomeLocation() override;
    void ReportPreferencesNotSaved() override;
    void ReportPlanetFileNotWritten() override;
};

// The installed dialogs, or the engine's own while none are installed.
TEngineDialogs& EngineDialogs();
