/*
 * Passes each request on to the dialog concerned, handing the Options dialog the application's
 * preferences and its own stored placement by reference, so what it changes there stays with the
 * application.
 */
#include "app/options_dialogs_service.h"

#include "app/magnitude_dialog_opening.h"
#include "app/options_dialog.h"
#include "app/palette_placements.h"
#include "app/shell_services.h"
#include "app/sky_application.h"

void TOptionsDialogsService::OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag)
{
    TOptionsDialog::Open(state, panelId, flag, application_.ShellServices().Preferences(),
                         application_.Placement(kOptionsDialogPlacementId));
}

void TOptionsDialogsService::OpenMagnitudeDialog(TSkyState* state)
{
    OpenMagnitudeDialogFor(state);
}
