/*
 * Fills the class registry with the palettes, the location dialog, its panels and the controls
 * inside them. Each entry ties a four-character class id to a function that constructs the class
 * from a stream, so that a reader meeting the id in a stored layout can build the matching object.
 * It has to run before the first of these layouts is read.
 */
#include "palettes/palette_registrar.h"

#include "framework/core/class_registry.h"
#include "palettes/heliocentric_location_editor.h"
#include "palettes/location_dialog.h"
#include "palettes/location_entry_fields.h"
#include "palettes/location_panels.h"
#include "palettes/place_list_fixed.h"
#include "palettes/place_list_surface.h"
#include "palettes/planet_list_pane.h"
#include "palettes/planet_popup.h"
#include "palettes/planets_palette.h"
#include "palettes/screen_mode_button.h"
#include "palettes/surface_location_editor.h"
#include "palettes/surface_map_pane.h"
#include "palettes/time_palette.h"
#include "palettes/toggler_button.h"
#include "palettes/toggler_palette.h"
#include "palettes/tools_palette.h"
#include "palettes/view_indicators.h"
#include "palettes/zoom_buttons.h"

void RegisterPaletteClasses()
{
    // The id and the template argument must name the same class; otherwise a layout record with
    // that id would be built as another kind of object and read its data wrongly.
    RegisterClassCreator(TToolsPalette::kClassID, CreateFromStream<TToolsPalette>);
    RegisterClassCreator(TTimePalette::kClassID, CreateFromStream<TTimePalette>);
    RegisterClassCreator(TPlanetsPalette::kClassID, CreateFromStream<TPlanetsPalette>);
    // Controls need entries of their own, as a layout stores them as separate records inside their
    // palette. A new class placed in a layout needs a line here as well.
    RegisterClassCreator(TZoomButton::kClassID, CreateFromStream<TZoomButton>);
    RegisterClassCreator(TElevationButton::kClassID, CreateFromStream<TElevationButton>);
    RegisterClassCreator(TFieldOfViewPopup::kClassID, CreateFromStream<TFieldOfViewPopup>);
    RegisterClassCreator(TElevationPopup::kClassID, CreateFromStream<TElevationPopup>);
    RegisterClassCreator(TScreenModeButton::kClassID, CreateFromStream<TScreenModeButton>);
    RegisterClassCreator(TTogglerPalette::kClassID, CreateFromStream<TTogglerPalette>);
    RegisterClassCreator(TTogglerButton::kClassID, CreateFromStream<TTogglerButton>);
    RegisterClassCreator(TPlanetListPane::kClassID, CreateFromStream<TPlanetListPane>);
    RegisterClassCreator(TSurfaceLocationEditor::kClassID, CreateFromStream<TSurfaceLocationEditor>);
    RegisterClassCreator(THeliocentricLocationEditor::kClassID, CreateFromStream<THeliocentricLocationEditor>);
    RegisterClassCreator(TSurfaceMapPane::kClassID, CreateFromStream<TSurfaceMapPane>);
    RegisterClassCreator(TIntegerEntryField::kClassID, CreateFromStream<TIntegerEntryField>);
    RegisterClassCreator(TFixedEntryField::kClassID, CreateFromStream<TFixedEntryField>);
    RegisterClassCreator(TLocationDialog::kClassID, CreateFromStream<TLocationDialog>);
    RegisterClassCreator(TPlanetPopup::kClassID, CreateFromStream<TPlanetPopup>);
    // The panels are registered apart from the lists, map and editors they hold, since they find
    // those by pane id rather than create them.
    RegisterClassCreator(TPlanetPanel::kClassID, CreateFromStream<TPlanetPanel>);
    RegisterClassCreator(THeliocentricPanel::kClassID, CreateFromStream<THeliocentricPanel>);
    RegisterClassCreator(TPlaceNameList::kClassID, CreateFromStream<TPlaceNameList>);
    RegisterClassCreator(TFixedPlaceList::kClassID, CreateFromStream<TFixedPlaceList>);
}
