/*
 * Serves dialogs built in code, turning a pane's id and frame into a creation record and finding
 * the application's placement record, where a closing dialog leaves its rectangle.
 */
#include "palettes/dialog_support.h"

#include "app/sky_application.h"

SPaneInfo DialogPaneInfo(std::int32_t paneId, const DialogPaneFrame& frame, LView* dialog)
{
    SPaneInfo info;
    info.paneID = paneId;
    info.width = frame.width;
    info.height = frame.height;
    info.left = frame.left;
    info.top = frame.top;
    info.superView = dialog;
    return info;
}

WindowPlacement* DialogPlacement(std::int16_t placementId)
{
    TSkyApplication* application = TheSkyApplication();
    // Placement's result is used by address, so what StoreClosedDialogFrame writes through this
    // pointer lands in that same record.
    return application != nullptr ? &application->Placement(placementId) : nullptr;
}

void StoreClosedDialogFrame(std::int16_t placementId, const platform::ToolboxRect& content)
{
    if (WindowPlacement* placement = DialogPlacement(placementId)) {
        placement->top = content.top;
        placement->left = content.left;
        placement->bottom = content.bottom;
        placement->right = content.right;
        placement->shown = 0;
    }
}
