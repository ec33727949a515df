/*
 * Opens the sky's context menu for a right click that StartClick accepts, and sets the cursor: the
 * Tools palette chooses it while this is the active sky view with no modal window up, else it is
 * the plain arrow.
 */
#include "skyview/sky_view.h"

#include "framework/windows/window_layering.h"
#include "platform/cursors.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_context_menu.h"

void TSkyView::RightClickSelf(const MouseDownRecord& record)
{
    if (!StartClick(record.localPoint)) {
        return;
    }
    TSkyContextMenu menu(TSkyContextMenu::PaneInfoFor(*this, record.localPoint), record, *this);
}

void TSkyView::AdjustCursorSelf(platform::ToolboxPoint /*portPoint*/, const platform::ToolboxEvent& /*event*/)
{
    TToolsPaletteInterface* palette = ToolsPalette();
    if (palette != nullptr && ActiveSkyView() == this && GetActiveModalWindow() == nullptr) {
        palette->AdjustCursor(*this);
    } else {
        platform::InitCursor();
    }
}
