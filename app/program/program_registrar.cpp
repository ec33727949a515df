/*
 * Fills the class registry from which streamed objects are built, pairing a class ID with a
 * function that makes the object from a stream. The libraries' registrars run first, and the five
 * classes entered directly come last. As a later registration replaces an earlier one, the direct
 * entry would stand if an ID were shared.
 */
#include "app/program/program_registrar.h"

#include "app/click_away_control.h"
#include "app/magnitude_dialog.h"
#include "app/preferences_dialog.h"
#include "astro/orbit_element_classes.h"
#include "astro/sky_record_classes.h"
#include "framework/application/framework_registrar.h"
#include "framework/core/class_registry.h"
#include "framework/widgets/notifying_field.h"
#include "framework/widgets/widget_registrar.h"
#include "objectui/object_ui_registrar.h"
#include "palettes/palette_registrar.h"
#include "skydata/options/options_view.h"
#include "skydata/sky_data_classes.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/solar_system_classes.h"
#include "web/web_registrar.h"

void RegisterProgramClasses()
{
    RegisterFrameworkClasses();
    // The widgets' registrar enters the index tabs too.
    RegisterWidgetClasses();
    RegisterSkyRecordClasses();
    RegisterOrbitElementClasses();
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    RegisterSkyViewClasses();
    RegisterPaletteClasses();
    RegisterObjectUIClasses();
    RegisterWebClasses();
    // The program's own classes that no library below registers.
    RegisterClassCreator(TOptionsView::kClassID, CreateFromStream<TOptionsView>);
    // The ID and the template argument must name the same class: a mismatched pair would still
    // compile and build the wrong object for that ID.
    RegisterClassCreator(TNotifyingField::kClassID, CreateFromStream<TNotifyingField>);
    RegisterClassCreator(TClickAwayControl::kClassID, CreateFromStream<TClickAwayControl>);
    RegisterClassCreator(TMagnitudeDialog::kClassID, CreateFromStream<TMagnitudeDialog>);
    RegisterClassCreator(TPreferencesDialog::kClassID, CreateFromStream<TPreferencesDialog>);
}
