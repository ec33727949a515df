#include "objectui/object_dialogs_service.h"

#include "objectui/goto_dialog.h"

void TObjectDialogsService::OpenGoToDialog()
{
    OpenGotoDialog();
}
