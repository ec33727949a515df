#include "palettes/palette_registrar.h"

#include "framework/core/class_registry.h"
#include "palettes/place_list_fixed.h"
#include "palettes/place_list_surface.h"
#include "palettes/screen_mode_button.h"
#include "palettes/time_palette.h"
#include "palettes/tools_palette.h"
#include "palettes/view_indicators.h"
#include "palettes/zoom_buttons.h"

void RegisterPaletteClasses()
{
    RegisterClassCreator(TToolsPalette::kClassID, CreateFromStream<TToolsPalette>);
    RegisterClassCreator(TTimePalette::kClassID, CreateFromStream<TTimePalette>);
    RegisterClassCreator(TZoomButton::kClassID, CreateFromStream<TZoomButton>);
    RegisterClassCreator(TElevationButton::kClassID, CreateFromStream<TElevationButton>);
    RegisterClassCreator(TFieldOfViewPopup::kClassID, CreateFromStream<TFieldOfViewPopup>);
    RegisterClassCreator(TElevationPopup::kClassID, CreateFromStream<TElevationPopup>);
    RegisterClassCreator(TScreenModeButton::kClassID, CreateFromStream<TScreenModeButton>);
    RegisterClassCreator(TPlaceNameList::kClassID, CreateFromStream<TPlaceNameList>);
    RegisterClassCreator(TFixedPlaceList::kClassID, CreateFromStream<TFixedPlaceList>);
}
