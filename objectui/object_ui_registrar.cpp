#include "objectui/object_ui_registrar.h"

#include "framework/core/class_registry.h"
#include "objectui/find_dialog.h"
#include "objectui/goto_dialog.h"
#include "objectui/goto_dialog_fields.h"
#include "objectui/info_window.h"

void RegisterObjectUIClasses()
{
    RegisterClassCreator(TFindDialog::kClassID, CreateFromStream<TFindDialog>);
    RegisterClassCreator(TGotoDialog::kClassID, CreateFromStream<TGotoDialog>);
    RegisterClassCreator(TSignedIntegerField::kClassID, CreateFromStream<TSignedIntegerField>);
    RegisterClassCreator(TInfoWindow::kClassID, CreateFromStream<TInfoWindow>);
}
