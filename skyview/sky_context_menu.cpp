/*
 * Builds the context menu of one click in a sky view, shows it and carries out the choice, all
 * before the constructor returns. The items follow from what the menu's TSkyClickSelection found
 * under the point and from the present selection. A chosen command is broadcast by the menu to
 * itself and arrives in CarryOut, which offers it to the plug-ins first and otherwise passes it to
 * the view, the hit object, the body or the click.
 */
#include "skyview/sky_context_menu.h"

#include <utility>

#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/core/pascal_string.h"
#include "platform/pointer_position.h"
#include "platform/installed.h"
#include "platform/popup_menu.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/body_operations.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "skyview/use_options_menu.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// STR# 10044: the menu's texts.
constexpr std::int16_t kContextMenuTexts = 10044;
// Item numbers within the string list, so they must follow its order; 4 and 13 are not used here.
constexpr std::int16_t kSelectObjectText = 1;
constexpr std::int16_t kCentreText = 2;
constexpr std::int16_t kSelectConstellationText = 3;
constexpr std::int16_t kMagnifyText = 5;
constexpr std::int16_t kInfoWindowText = 6;
constexpr std::int16_t kShowOrbitText = 7;
constexpr std::int16_t kTrackLocalPathText = 8;
constexpr std::int16_t kTrackCelestialPathText = 9;
constexpr std::int16_t kAfterNameText = 10;
constexpr std::int16_t kDeselectText = 11;
constexpr std::int16_t kGoThereText = 12;
constexpr std::int16_t kConstellationInfoText = 14;

// The menu pane lies this far above and left of the click.
constexpr std::int16_t kMenuPaneOffset = 10;
// The popup opens this far above and left of the pointer.
constexpr std::int16_t kPopupOffset = 8;

constexpr std::int32_t kSunBodyId = TPlanetSurfaceLocation::kSunId;

LPascalString255 MenuText(std::int16_t item)
{
    LPascalString255 text;
    text.AssignIndexedString(kContextMenuTexts, item);
    return text;
}

// The text before, the object's name exactly as written, then the text
// after the name.
LPascalString255 NamedItemText(std::int16_t before, TSkyObjectSelection* object, TSkyState& state)
{
    LPascalString255 text = MenuText(before);
    // Without an object the two texts are joined with no name between them, as for deselecting
    // several objects at once.
    if (object != nullptr) {
        LPascalString255 name;
        object->GetName(name, state);
        LPascalString255 literal;
        MakeLiteralMenuText(name, literal);
        text.Append(literal);
    }
    text.Append(MenuText(kAfterNameText));
    return text;
}

bool InfoWindowsAvailable()
{
    return platform::Installed<TInfoWindowOpener>::Find() != nullptr;
}

std::uint8_t EffectiveTool()
{
    TToolsPaletteInterface* palette = ToolsPalette();
    // The same fallback as for the view's left click, so both kinds of click agree on the tool.
    return palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
}

} // namespace

SPaneInfo TSkyContextMenu::PaneInfoFor(TSkyView& view, platform::ToolboxPoint localPoint)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(kSkyContextMenuPaneId);
    info.width = 0;
    info.height = 0;
    info.visible = true;
    info.enabled = true;
    // A click at h 100, v 60 puts the pane at left 90, top 50.
    info.left = localPoint.h - kMenuPaneOffset;
    info.top = localPoint.v - kMenuPaneOffset;
    info.userCon = 0;
    info.superView = &view;
    return info;
}

// click_ is made in the initializer list, so the hit test is finished before the first item is
// built. The view and its state are held by reference and must live as long as the menu is used.
TSkyContextMenu::TSkyContextMenu(const SPaneInfo& info, const MouseDownRecord& record, TSkyView& view)
    : LControl(info, kMsgSkyContextCommand, 0, 0, 0), view_(view), state_(view.GetSkyStateObject()),
      click_(view, record.localPoint, EffectiveTool(), record.event.modifiers)
{
    // Must come before ShowMenu, which broadcasts the choice: without a listener the command would
    // be lost.
    AddListener(this);
    menu_ = std::make_unique<LMenu>(LMenu::kSkyContextMenuID);
    // Empties the menu of whatever it starts with. Deleting the last item each time means that no
    // remaining item changes its number.
    while (menu_->CountItems() > 0) {
        menu_->DeleteItem(menu_->CountItems());
    }
    BuildItems();
    SetMaxValue(menu_->CountItems());
    // Taken from the view's own coordinates to the port's and then to the screen's, in which the
    // pointer's position is read.
    platform::ToolboxPoint clickOnScreen = record.localPoint;
    view.LocalToPortPoint(clickOnScreen);
    view.PortToGlobalPoint(clickOnScreen);
    ShowMenu(clickOnScreen);
}

TSkyContextMenu::~TSkyContextMenu() = default;

// The order of the first items is fixed by CarryOutClick, which tells the plug-ins the same
// positions: selecting or deselecting is item 1, and the constellation comes after it. With an
// object selected and a click by the constellation tool, deselecting is 1 and the constellation is
// 2. A change here needs the same change there.
void TSkyContextMenu::BuildItems()
{
    TSkyObjectSelection* hitObject = click_.HitObject();
    TSkyObjectSelection* hitConstellation = click_.HitConstellation();
    const bool selectable = click_.CanSelectHitObject();
    if (selectable) {
        // Both wordings carry the select command, because ChangeSelection takes out an object that
        // is already selected.
        const std::int16_t verb = state_.IsSelected(*hitObject) ? kDeselectText : kSelectObjectText;
        AppendItem(NamedItemText(verb, hitObject, state_), kCmdContextSelect);
    } else if (state_.HasSelection()) {
        // The name is shown only when exactly one object is selected; with more, the item clears
        // them all and names none.
        TSkyObjectSelection* single = state_.GetSelectionCount() == 1 ? state_.GetSelection().front().get() : nullptr;
        AppendItem(NamedItemText(kDeselectText, single, state_), kCmdContextDeselect);
    }
    if (hitConstellation != nullptr && !state_.IsSelected(*hitConstellation)) {
        AppendItem(NamedItemText(kSelectConstellationText, hitConstellation, state_),
                   kCmdContextSelectConstellation);
    }
    // Skipped when no item stands above, so that the menu does not open with a separator.
    if (menu_->CountItems() > 0) {
        AppendSeparator();
    }
    if (hitObject != nullptr) {
        AppendItem(MenuText(kCentreText), kCmdContextCentre);
        // Left out when the value the object asks for does not exceed the view's present scale; an
        // equal value is left out too.
        if (hitObject->GetMagnifiedFieldOfView(view_) > view_.GetProjection()->GetScale()) {
            AppendItem(MenuText(kMagnifyText), kCmdContextMagnify);
        }
    }
    // With the constellation tool there is no hit object and selectable is false, so this second
    // condition is what gives the constellation its information item, with its own text.
    const bool constellationInfo = click_.Tool() == kConstellationSelectionTool && hitConstellation != nullptr;
    if (InfoWindowsAvailable() && (selectable || constellationInfo)) {
        AppendItem(MenuText(hitObject != nullptr ? kInfoWindowText : kConstellationInfoText),
                   kCmdContextInfoWindow);
    }
    if (hitObject != nullptr && hitObject->IsSolarSystemBody()) {
        TSolarBody* body = click_.HitBody();
        // A body that is not found in this sky is treated like the observer's own, so travelling
        // there is not offered.
        const bool observerBody = body == nullptr || body->IsObserverBody();
        if (!observerBody) {
            AppendItem(MenuText(kGoThereText), kCmdContextGoThere);
        }
        AppendSeparator();
        if (body != nullptr) {
            AppendBodyItems(*body);
        }
    }
    // Comes last, so the plug-ins are handed a menu that already holds all of its own items.
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        TSkyObjectSelection* object = click_.Target();
        plugIns->AddContextMenuItems(*menu_, object, state_, object != nullptr && state_.IsSelected(*object));
    }
}

void TSkyContextMenu::AppendBodyItems(TSolarBody& body)
{
    // The Sun gets no orbit item, but it keeps the two path items below.
    if (body.GetId() != kSunBodyId) {
        AppendItem(MenuText(kShowOrbitText), kCmdContextShowOrbit);
        // The item just appended is the last one, so its number equals the count. Each mark must
        // therefore be set before the next item is appended.
        menu_->SetItemMark(menu_->CountItems(), body.GetShowOrbit() ? 1 : 0);
    }
    AppendItem(MenuText(kTrackLocalPathText), kCmdContextTrackLocalPath);
    // An existing trail object is the sign that a path is being tracked: GetTrailB answers for the
    // local path, GetTrailA for the celestial one.
    menu_->SetItemMark(menu_->CountItems(), body.GetTrailB() != nullptr ? 1 : 0);
    AppendItem(MenuText(kTrackCelestialPathText), kCmdContextTrackCelestialPath);
    menu_->SetItemMark(menu_->CountItems(), body.GetTrailA() != nullptr ? 1 : 0);
}

void TSkyContextMenu::AppendItem(const LPascalString& text, std::int32_t command)
{
    // A placeholder first: the item's own text may hold what an inserted
    // text would take as a separator or a grayed item.
    LPascalString255 placeholder;
    placeholder = "x";
    // InsertItem takes the number of the item to insert after, while SetItemText takes the item's
    // own number. With three items in the menu, the new one goes in after 3 and its text is set on
    // 4.
    const std::int16_t position = menu_->CountItems();
    menu_->InsertItem(placeholder, command, position);
    menu_->SetItemText(static_cast<std::int16_t>(position + 1), text);
}

void TSkyContextMenu::AppendSeparator()
{
    LPascalString255 separator;
    separator = "-";
    // The hyphen goes straight into InsertItem, unlike the texts of AppendItem, because here it is
    // meant to be read as a dividing line.
    menu_->InsertItem(separator, platform::kMenuInertCommand, menu_->CountItems());
}

void TSkyContextMenu::ShowMenu(platform::ToolboxPoint clickOnScreen)
{
    const platform::ToolboxPoint pointer = platform::PointerPositionNow();
    // The pointer is read anew, and if it has left the neighbourhood of the click no menu opens
    // and no command follows.
    if (!PointsAreClose(clickOnScreen, pointer)) {
        return;
    }
    // The vertical coordinate comes first: a pointer at v 200, h 300 opens the menu at v 192, h
    // 292.
    const platform::ToolboxPoint at {static_cast<std::int16_t>(pointer.v - kPopupOffset),
                                     static_cast<std::int16_t>(pointer.h - kPopupOffset)};
    std::int32_t command = platform::TrackPopupMenuAt(menu_->GetMenuHandle(), at, platform::PopupAlignment::kBelowRight);
    // Zero means that nothing was chosen. The listener gets a pointer to this local variable, so
    // it must use the value during the broadcast and not keep the pointer.
    if (command != 0) {
        BroadcastMessage(kMsgSkyContextCommand, &command);
    }
}

void TSkyContextMenu::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgSkyContextCommand && param != nullptr) {
        CarryOut(*static_cast<std::int32_t*>(param));
    }
}

void TSkyContextMenu::CarryOut(std::int32_t command)
{
    // The position is looked up in the finished menu, so it counts separators and plug-in items
    // too. Commands that plug-ins added have no case below: if no plug-in takes one, nothing
    // happens.
    if (click_.OfferToPlugIns(command, menu_->IndexFromCommand(command))) {
        return;
    }
    TSkyObjectSelection* object = click_.Target();
    switch (command) {
    case kCmdContextCentreAnimated:
        view_.CentreObject(object, kCentreObjectItem, true, false, true, click_.IsAltHeld(), false);
        break;
    case kCmdContextCentre:
        view_.CentreObject(object, kFindAndLockItem, true, false, false, click_.IsAltHeld(), true);
        break;
    case kCmdContextMagnify:
        // Takes the hit object and not Target, as the magnify item is made only for a hit object
        // and never for the constellation.
        view_.CentreObject(click_.HitObject(), kMagnificationChangeItem, true, true, true, false, true);
        break;
    case kCmdContextInfoWindow:
        // The object may be the constellation here, when the click was made with the constellation
        // tool.
        if (object != nullptr && InfoWindowsAvailable()) {
            object->OpenInfoWindow(&view_);
        }
        break;
    case kCmdContextShowOrbit:
    case kCmdContextTrackLocalPath:
    case kCmdContextTrackCelestialPath:
        ToggleBodyDisplay(command);
        break;
    case kCmdContextGoThere:
        // May replace the view's window: nothing of the view or of this menu
        // is touched afterwards.
        GoThere();
        return;
    case kCmdContextSelect:
    case kCmdContextDeselect:
    case kCmdContextSelectConstellation:
        click_.ChangeSelection(command);
        break;
    default:
        break;
    }
}

void TSkyContextMenu::ToggleBodyDisplay(std::int32_t command)
{
    TSolarBody* body = click_.HitBody();
    if (body == nullptr) {
        return;
    }
    // The starting value serves the celestial path, the one command of the three sent here that
    // the tests below do not name.
    EBodyDisplay display = EBodyDisplay::kCelestialPath;
    if (command == kCmdContextShowOrbit) {
        display = EBodyDisplay::kOrbit;
    } else if (command == kCmdContextTrackLocalPath) {
        display = EBodyDisplay::kLocalPath;
    }
    ::ToggleBodyDisplay(*body, display);
    // Broadcast only after the body has been changed, so that listeners read the new setting.
    state_.BroadcastChanged();
    if (TPlanetsPaletteInterface* palette = PlanetsPalette()) {
        palette->SelectBodyRow(body);
    }
}

void TSkyContextMenu::GoThere()
{
    // The body is looked up in the sky again at this moment; if it is not found, the command ends
    // without effect.
    TSolarBody* body = click_.HitBody();
    if (body == nullptr) {
        return;
    }
    GoToBody(state_, *body);
}
