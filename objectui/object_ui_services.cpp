#include "objectui/object_ui_services.h"

#include "objectui/finder.h"
#include "objectui/goto_dialog.h"

TObjectUIServices::~TObjectUIServices()
{
    info_window_list::DeleteAll();
    orbit_editor_list::CloseAll();
    TGotoDialog::DeleteAll();
    // Deletes the Find dialog, then the finder.
    TFinder::DeleteInstance();
}
