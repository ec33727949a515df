/*
 * Turns a mouse press in the list into an action on the row under it. A double click presses a
 * button of the window, while a single click in the strip at the right edge acts on that row's
 * body. The press then goes on to the table's own click handling, and listeners are told the
 * selected body. Switches that take effect mark a change, which the pane sends on after a quiet
 * spell.
 */
#include <cstdint>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/solar_body.h"
#include "framework/controls/control.h"
#include "framework/windows/window.h"
#include "palettes/planet_list_layout.h"
#include "palettes/planet_list_pane.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/body_operations.h"
#include "skyview/sky_state.h"

void TPlanetListPane::ClickSelf(const MouseDownRecord& record)
{
    LCommander::SwitchTarget(this);
    SPoint32 imagePoint;
    LocalToImagePoint(record.localPoint, imagePoint);
    STableCell cell;
    if (CellAtImagePoint(imagePoint, cell)) {
        const bool altDown = (record.event.modifiers & platform::kModifierAltOption) != 0;
        if (GetClickCount() >= 2) {
            // The button's own rules apply: a disabled one does nothing.
            const platform::FourCC button = altDown ? planet_list::kGoThereButton : planet_list::kCentreButton;
            LWindow* window = GetContainingWindow();
            // A missing window, a missing pane or a pane that is no LControl all end as a null
            // control, and the double click then presses nothing.
            if (auto* control = dynamic_cast<LControl*>(
                    window != nullptr ? window->FindPaneByID(static_cast<std::int32_t>(button)) : nullptr)) {
                control->SimulateHotSpotClick(1);
            }
        } else {
            platform::ToolboxRect cellRect;
            GetCellLocalRect(cell, cellRect);
            const std::int32_t fromRight = cellRect.right - record.localPoint.h;
            TSolarBody* body = BodyOfItem(GetItemList().ItemIndexOfVisible(cell.row));
            if (fromRight >= 0 && fromRight <= planet_list::kColumnsWidth && body != nullptr) {
                // The count runs leftwards from the right edge: 0 to 9 give column 1, 27 gives 27
                // / 10 + 1 = 3, and exactly 40 gives 5, which has no case of its own.
                ClickColumn(fromRight / planet_list::kColumnWidth + 1, *body, altDown);
                RefreshCell(cell);
            }
        }
    }
    LItemTableView::ClickSelf(record);
    BroadcastMessage(kMsgPlanetListSelectionChanged, GetSelectedBody());
}

void TPlanetListPane::ClickColumn(std::int32_t column, TSolarBody& body, bool altDown)
{
    TSolarBody* root = skyState_ != nullptr ? skyState_->GetRootBody() : nullptr;
    switch (column) {
    case planet_list::kCelestialPathColumn:
    case planet_list::kLocalPathColumn: {
        const bool celestial = column == planet_list::kCelestialPathColumn;
        // Alt comes before the observer test, so it clears this kind of path through the root body
        // whichever row was clicked.
        if (altDown) {
            PlayApplicationSound(kSoundPathToggled);
            if (root != nullptr) {
                celestial ? root->DeleteTrailsA() : root->DeleteTrailsB();
            }
            Refresh();
            MarkChange();
        } else if (body.IsObserverBody()) {
            // The observer's own body has no path to follow: its row shows
            // "-" and the click changes nothing.
            PlayApplicationSound(kSoundPathToggled);
        } else if (ToggleBodyDisplay(body, celestial ? EBodyDisplay::kCelestialPath : EBodyDisplay::kLocalPath)) {
            MarkChange();
        }
        break;
    }
    case planet_list::kOrbitColumn:
        if (altDown) {
            PlayApplicationSound(kSoundOrbitToggled);
            if (root != nullptr) {
                root->ClearShowOrbitFlags();
            }
            Refresh();
        } else {
            ToggleBodyDisplay(body, EBodyDisplay::kOrbit);
        }
        MarkChange();
        break;
    case planet_list::kLockColumn:
        LockOn(&body);
        // The lock icon may leave another row, so redrawing the clicked cell alone would leave the
        // old icon standing.
        Refresh();
        break;
    default:
        // The strip's leftmost pixel: only the selection follows.
        break;
    }
}
