#include "objectui/object_ui_registrar.h"

#include "framework/core/class_registry.h"
#include "objectui/find_dialog.h"

void RegisterObjectUIClasses()
{
    RegisterClassCreator(TFindDialog::kClassID, CreateFromStream<TFindDialog>);
}
