#pragma once

#include "astro/ports/engine_dialogs.h"

// Engine dialogs that only count how often each was asked for, installed
// for the life of the object.
class CountingEngineDialogs : public TEngineDialogs {
public:
    CountingEngineDialogs() : installed_(this) {}

    void AskForHomeLocation() override { ++homeLocationDialogs; }
    void ReportPreferencesNotSaved() override { ++preferencesAlerts; }
    void ReportPlanetFileNotWritten() override { ++planetFileWarnings; }

    int homeLocationDialogs = 0;
    int preferencesAlerts = 0;
    int planetFileWarnings = 0;

private:
    platform::ScopedInstall<TEngineDialogs> installed_;
};
