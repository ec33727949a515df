#include "objectui/object_ui_registrar.h"

#include "framework/core/class_registry.h"
#include "objectui/info_window.h"

void RegisterObjectUIClasses()
{
    RegisterClassCreator(TInfoWindow::kClassID, CreateFromStream<TInfoWindow>);
}
