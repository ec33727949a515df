#pragma once

#include "app/program/program_registrar.h"
#include "astro/ports/open_skies.h"
#include "astro/ports/preference_records.h"
#include "objectui/object_ui_services.h"
#include "platform/installed.h"
#include "skyview/action_makers_installation.h"
#include "skyview/open_skies.h"

// What the orbit editor needs of the program outside it, for the scope: the
// program's classes, the sky's action makers, the preference records, every
// open sky (new bodies reach each, the editor's own among them, as in the
// program) and the object windows' services.
class OrbitEditorProgram {
public:
    OrbitEditorProgram() = default;
    OrbitEditorProgram(const OrbitEditorProgram&) = delete;
    OrbitEditorProgram& operator=(const OrbitEditorProgram&) = delete;

private:
    struct Registration {
        Registration()
        {
            RegisterProgramClasses();
            SkyViewActionMakersInstallation::InstallForTheRun();
        }
    };

    Registration registration_;
    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    platform::ScopedFinder<TOpenSkies> openSkies_ {OpenSkiesOfDocuments};
    TObjectUIServices services_;
};
