#include "solarsystem/solar_system_classes.h"

#include "framework/core/class_registry.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/comet_settings_dialog.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planet_settings_dialog.h"

void RegisterSolarSystemClasses()
{
    RegisterClassCreator(TPlanetOptions::kClassId, CreateFromStream<TPlanetOptions>, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TCometOptions::kClassId, CreateFromStream<TCometOptions>, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TPlanetSettingsDialog::kClassID, CreateFromStream<TPlanetSettingsDialog>);
    RegisterClassCreator(TCometSettingsDialog::kClassID, CreateFromStream<TCometSettingsDialog>);
}
