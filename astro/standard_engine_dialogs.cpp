/*
 * Passes engine notices on to dialog functions and supplies the dialogs object, an installed one
 * taking precedence.
 */
#include "astro/standard_engine_dialogs.h"

#include "astro/home_location.h"
#include "astro/planet_database.h"

void TStandardEngineDialogs::AskForHomeLocation()
{
    RunHomeLocationDialog();
}

void TStandardEngineDialogs::ReportPreferencesNotSaved()
{
    ShowPreferencesNotSaved();
}

void TStandardEngineDialogs::ReportPlanetFileNotWritten()
{
    ShowPlanetFileWriteWarning();
}

TEngineDialogs& EngineDialogs()
{
    if (TEngineDialogs* installed = platform::Installed<TEngineDialogs>::Find()) {
        return *installed;
    }
    // Built only when first needed, then shared by later calls.
    static TStandardEngineDialogs standard;
    return standard;
}
