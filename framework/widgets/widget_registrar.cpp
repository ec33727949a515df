/*
 * Fills the class registry with one creator for each widget listed, keyed by its class ID. A
 * creator builds its widget from a layout stream, so each class named here needs a constructor
 * taking an LStream.
 */
#include "framework/widgets/widget_registrar.h"

#include "framework/core/class_registry.h"
#include "framework/widgets/clustered_checkbox.h"
#include "framework/widgets/colour_control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/font_popup.h"
#include "framework/widgets/index_tab.h"
#include "framework/widgets/integer_field.h"
#include "framework/widgets/size_popup.h"
#include "framework/widgets/slider_control.h"
#include "framework/widgets/z_buttons.h"

// Must run before a layout naming one of these classes is built.
void RegisterWidgetClasses()
{
    RegisterClassCreator(TFontPopup::kClassID, CreateFromStream<TFontPopup>);
    RegisterClassCreator(TSizePopup::kClassID, CreateFromStream<TSizePopup>);
    // TSliderControl itself cannot be listed: its pure virtual drawing methods leave it abstract.
    RegisterClassCreator(TPainterSlider::kClassID, CreateFromStream<TPainterSlider>);
    RegisterClassCreator(TEditableSlider::kClassID, CreateFromStream<TEditableSlider>);
    RegisterClassCreator(TColourControl::kClassID, CreateFromStream<TColourControl>);
    RegisterClassCreator(TClusteredCheckbox::kClassID, CreateFromStream<TClusteredCheckbox>);
    // The same holds for TValidationField, whose SaveValue and Revalidate are pure.
    RegisterClassCreator(TIntegerField::kClassID, CreateFromStream<TIntegerField>);
    RegisterClassCreator(TFloatField::kClassID, CreateFromStream<TFloatField>);
    RegisterClassCreator(ZIconButton::kClassID, CreateFromStream<ZIconButton>);
    RegisterClassCreator(ZBasicTextButton::kClassID, CreateFromStream<ZBasicTextButton>);
    // The index tab classes are registered by their own function.
    RegisterIndexTabClasses();
}
