/*
 * Keeps a floating palette's window and its placement record in step as the palette is shown,
 * hidden and closed. A close request goes from AttemptClose to the virtual CloseBoxClicked, which
 * by default hides the window, so the palette object survives. Without an application object the
 * record keeping is skipped, but the window still shows and hides.
 */
#include "palettes/floating_palette.h"

#include "app/sky_application.h"
#include "astro/ports/preference_records.h"
#include "framework/commands/commander.h"

TFloatingPalette::TFloatingPalette(LStream& stream, std::int32_t placementId)
    : LWindow(stream), placementId_(placementId)
{
}

WindowPlacement* TFloatingPalette::Placement() const
{
    TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? &application->Placement(placementId_) : nullptr;
}

void TFloatingPalette::ShowSelf()
{
    if (WindowPlacement* placement = Placement()) {
        placement->shown = 1;
    }
    LWindow::ShowSelf();
    // The Window menu names the palettes' commands after their visibility.
    LCommander::SetUpdateCommandStatus(true);
}

void TFloatingPalette::HideSelf()
{
    if (WindowPlacement* placement = Placement()) {
        // SaveFrame does not touch the shown byte, so that is cleared separately.
        SaveFrame();
        placement->shown = 0;
    }
    LWindow::HideSelf();
    LCommander::SetUpdateCommandStatus(true);
}

void TFloatingPalette::AttemptClose()
{
    CloseBoxClicked();
}

void TFloatingPalette::CloseBoxClicked()
{
    Hide();
}

void TFloatingPalette::CloseThroughToolsSwitch(EPaletteButton button)
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->SetPaletteButton(button, false);
    }
    // Covers a palette still visible after the switch was set, or one with no Tools palette; an
    // already hidden one is not hidden twice.
    if (IsVisible()) {
        Hide();
    }
}

void TFloatingPalette::SaveFrame()
{
    if (WindowPlacement* placement = Placement()) {
        const platform::ToolboxRect frame = GetContentRectOnScreen();
        placement->top = frame.top;
        placement->left = frame.left;
        placement->bottom = frame.bottom;
        placement->right = frame.right;
        placement->state = 0;
    }
}

void TFloatingPalette::StorePlacementOf(WindowPlacement& placement) const
{
    // Unlike SaveFrame, this leaves the state byte alone and needs no application object.
    const platform::ToolboxRect frame = GetContentRectOnScreen();
    placement.top = frame.top;
    placement.left = frame.left;
    placement.bottom = frame.bottom;
    placement.right = frame.right;
    placement.shown = IsVisible() ? 1 : 0;
}
