#include "skyview/sky_context_menu.h"

#include <utility>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/sky_application.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/core/pascal_string.h"
#include "platform/pointer_position.h"
#include "platform/installed.h"
#include "platform/popup_menu.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/sky_layer.h"
#include "skydata/sky_object_selection.h"
#include "skydata/sky_point_selection.h"
#include "skyview/location_actions.h"
#include "skyview/ports/palettes.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "skyview/use_options_menu.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// STR# 10044: the menu's texts.
constexpr std::int16_t kContextMenuTexts = 10044;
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

} // namespace

SPaneInfo TSkyContextMenu::PaneInfoFor(TSkyView& view, platform::ToolboxPoint localPoint)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(kSkyContextMenuPaneId);
    info.width = 0;
    info.height = 0;
    info.visible = true;
    info.enabled = true;
    info.left = localPoint.h - kMenuPaneOffset;
    info.top = localPoint.v - kMenuPaneOffset;
    info.userCon = 0;
    info.superView = &view;
    return info;
}

TSkyContextMenu::TSkyContextMenu(const SPaneInfo& info, const MouseDownRecord& record, TSkyView& view,
                                 bool rightClick)
    : LControl(info, kMsgSkyContextCommand, 0, 0, 0), view_(view), state_(view.GetSkyStateObject()),
      modifiers_(record.event.modifiers), rightClick_(rightClick)
{
    AddListener(this);
    TToolsPaletteInterface* palette = ToolsPalette();
    tool_ = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    FindHits(record.localPoint);
    menu_ = std::make_unique<LMenu>(LMenu::kSkyContextMenuID);
    while (menu_->CountItems() > 0) {
        menu_->DeleteItem(menu_->CountItems());
    }
    BuildItems();
    SetMaxValue(menu_->CountItems());
    if (rightClick_) {
        platform::ToolboxPoint clickOnScreen = record.localPoint;
        view.LocalToPortPoint(clickOnScreen);
        view.PortToGlobalPoint(clickOnScreen);
        ShowMenu(clickOnScreen);
    } else {
        CarryOutLeftClick();
    }
}

TSkyContextMenu::~TSkyContextMenu() = default;

void TSkyContextMenu::FindHits(platform::ToolboxPoint localPoint)
{
    if (TSkyLayer* constellations = state_.GetConstellationsLayer()) {
        std::int32_t distance = kNoHitDistance;
        hitConstellation_ = constellations->FindObjectAt(view_, localPoint, distance);
    }
    if (tool_ == kConstellationSelectionTool) {
        return;
    }
    std::int16_t pixels = 0;
    hitObject_ = view_.HitTest(localPoint, pixels);
    FixedVector3 direction;
    if (!hitObject_ && view_.GetProjection()->ScreenToSky(localPoint, kFrameEquatorJ2000, direction)) {
        hitObject_ = std::make_unique<TSkyPointSelection>(direction);
    }
}

bool TSkyContextMenu::CanSelectHitObject() const
{
    return hitObject_ != nullptr && hitObject_->HasInfoWindow();
}

TSolarBody* TSkyContextMenu::HitBody() const
{
    const auto* body = dynamic_cast<const TSolarBodySelection*>(hitObject_.get());
    return body != nullptr ? body->FindBodyIn(state_) : nullptr;
}

void TSkyContextMenu::BuildItems()
{
    const bool selectable = CanSelectHitObject();
    if (selectable) {
        const std::int16_t verb = state_.IsSelected(*hitObject_) ? kDeselectText : kSelectObjectText;
        AppendItem(NamedItemText(verb, hitObject_.get(), state_), kCmdContextSelect);
    } else if (state_.HasSelection()) {
        TSkyObjectSelection* single = state_.GetSelectionCount() == 1 ? state_.GetSelection().front().get() : nullptr;
        AppendItem(NamedItemText(kDeselectText, single, state_), kCmdContextDeselect);
    }
    if (hitConstellation_ != nullptr && !state_.IsSelected(*hitConstellation_)) {
        AppendItem(NamedItemText(kSelectConstellationText, hitConstellation_.get(), state_),
                   kCmdContextSelectConstellation);
    }
    if (menu_->CountItems() > 0) {
        AppendSeparator();
    }
    if (hitObject_ != nullptr) {
        AppendItem(MenuText(kCentreText), kCmdContextCentre);
        if (hitObject_->GetMagnifiedFieldOfView(view_) > view_.GetProjection()->GetScale()) {
            AppendItem(MenuText(kMagnifyText), kCmdContextMagnify);
        }
    }
    const bool constellationInfo = tool_ == kConstellationSelectionTool && hitConstellation_ != nullptr;
    if (InfoWindowsAvailable() && (selectable || constellationInfo)) {
        AppendItem(MenuText(hitObject_ != nullptr ? kInfoWindowText : kConstellationInfoText),
                   kCmdContextInfoWindow);
    }
    if (hitObject_ != nullptr && hitObject_->IsSolarSystemBody()) {
        TSolarBody* body = HitBody();
        const bool observerBody = body == nullptr || body->IsObserverBody();
        if (!observerBody) {
            AppendItem(MenuText(kGoThereText), kCmdContextGoThere);
        }
        AppendSeparator();
        if (body != nullptr) {
            AppendBodyItems(*body);
        }
    }
    TPlugInManager* plugIns = PlugInManager();
    if (plugIns != nullptr && rightClick_) {
        TSkyObjectSelection* object = hitObject_ != nullptr ? hitObject_.get() : hitConstellation_.get();
        plugIns->AddContextMenuItems(*menu_, object, state_, object != nullptr && state_.IsSelected(*object));
    }
}

void TSkyContextMenu::AppendBodyItems(TSolarBody& body)
{
    if (body.GetId() != kSunBodyId) {
        AppendItem(MenuText(kShowOrbitText), kCmdContextShowOrbit);
        menu_->SetItemMark(menu_->CountItems(), body.GetShowOrbit() ? 1 : 0);
    }
    AppendItem(MenuText(kTrackLocalPathText), kCmdContextTrackLocalPath);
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
    const std::int16_t position = menu_->CountItems();
    menu_->InsertItem(placeholder, command, position);
    menu_->SetItemText(static_cast<std::int16_t>(position + 1), text);
}

void TSkyContextMenu::AppendSeparator()
{
    LPascalString255 separator;
    separator = "-";
    menu_->InsertItem(separator, platform::kMenuInertCommand, menu_->CountItems());
}

void TSkyContextMenu::ShowMenu(platform::ToolboxPoint clickOnScreen)
{
    const platform::ToolboxPoint pointer = platform::PointerPositionNow();
    if (!PointsAreClose(clickOnScreen, pointer)) {
        return;
    }
    const platform::ToolboxPoint at {static_cast<std::int16_t>(pointer.v - kPopupOffset),
                                     static_cast<std::int16_t>(pointer.h - kPopupOffset)};
    std::int32_t command = platform::TrackPopupMenuAt(menu_->GetMenuHandle(), at, platform::PopupAlignment::kBelowRight);
    if (command != 0) {
        BroadcastMessage(kMsgSkyContextCommand, &command);
    }
}

void TSkyContextMenu::CarryOutLeftClick()
{
    if (tool_ == kConstellationSelectionTool) {
        if (hitConstellation_ == nullptr || !state_.IsSelected(*hitConstellation_)) {
            CarryOut(kCmdContextSelectConstellation);
        }
        return;
    }
    const bool selectable = CanSelectHitObject();
    if (hitObject_ != nullptr && state_.IsSelected(*hitObject_)
        && (state_.GetSelectionCount() < 2 || !IsShiftHeld())) {
        return;
    }
    if (!state_.HasSelection() && !selectable) {
        return;
    }
    CarryOut(selectable ? kCmdContextSelect : kCmdContextDeselect);
}

void TSkyContextMenu::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgSkyContextCommand && param != nullptr) {
        CarryOut(*static_cast<std::int32_t*>(param));
    }
}

void TSkyContextMenu::CarryOut(std::int32_t command)
{
    TSkyObjectSelection* object = hitObject_ != nullptr ? hitObject_.get() : hitConstellation_.get();
    if (TPlugInManager* plugIns = PlugInManager()) {
        const bool selected = object != nullptr && state_.IsSelected(*object);
        if (plugIns->OfferContextCommand(object, state_, selected, menu_->IndexFromCommand(command), command)) {
            return;
        }
    }
    switch (command) {
    case kCmdContextCentreAnimated:
        view_.CentreObject(object, kCentreObjectItem, true, false, true, IsAltHeld(), false);
        break;
    case kCmdContextCentre:
        view_.CentreObject(object, kFindAndLockItem, true, false, false, IsAltHeld(), true);
        break;
    case kCmdContextMagnify:
        view_.CentreObject(hitObject_.get(), kMagnificationChangeItem, true, true, true, false, true);
        break;
    case kCmdContextInfoWindow:
        if (object != nullptr && InfoWindowsAvailable()) {
            object->OpenInfoWindow(state_);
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
        ChangeSelection(command);
        break;
    default:
        break;
    }
}

void TSkyContextMenu::ChangeSelection(std::int32_t command)
{
    std::unique_ptr<TSkyObjectSelection> chosen;
    if (command == kCmdContextSelect && hitObject_ != nullptr) {
        chosen = hitObject_->Clone();
    } else if (command == kCmdContextSelectConstellation && hitConstellation_ != nullptr) {
        chosen = hitConstellation_->Clone();
    }
    const SavedGaze gaze = TakeGaze(view_);
    const TSkyObjectSelection* viewSelection = view_.GetViewSelection();
    std::unique_ptr<TSkyObjectSelection> keptViewSelection = CopyOfSelection(viewSelection);
    std::vector<std::unique_ptr<TSkyObjectSelection>> keptSelection = state_.CopySelection();

    bool remains = false;
    if (chosen != nullptr && state_.IsSelected(*chosen)) {
        state_.Deselect(*chosen);
    } else {
        remains = chosen != nullptr;
        const std::int16_t sound = chosen != nullptr ? chosen->GetSoundId() : 0;
        if (chosen != nullptr && IsShiftHeld()) {
            state_.AddToSelection(std::move(chosen));
        } else {
            state_.SetSelection(std::move(chosen));
        }
        if (remains) {
            const TSkyApplicationInterface* application = SkyApplication();
            const bool ownSound = application != nullptr && application->HasEventSound(sound);
            PlayApplicationSound(ownSound ? sound : kSoundContextMenuObject);
        }
    }
    state_.PostAction(std::make_unique<TSelectAction>(state_, view_, gaze, std::move(keptViewSelection),
                                                      std::move(keptSelection),
                                                      remains ? kSelectionItem : kDeselectionItem, true));
}

void TSkyContextMenu::ToggleBodyDisplay(std::int32_t command)
{
    TSolarBody* body = HitBody();
    if (body == nullptr) {
        return;
    }
    if (command == kCmdContextShowOrbit) {
        PlayApplicationSound(kSoundOrbitToggled);
        body->SetShowOrbit(!body->GetShowOrbit());
    } else {
        PlayApplicationSound(kSoundPathToggled);
        if (command == kCmdContextTrackLocalPath) {
            body->ToggleTrailB();
        } else {
            body->ToggleTrailA();
        }
    }
    state_.BroadcastChanged();
    if (TPlanetsPaletteInterface* palette = PlanetsPalette()) {
        palette->SelectBodyRow(body);
    }
}

void TSkyContextMenu::GoThere()
{
    TSolarBody* body = HitBody();
    TViewingLocation* current = state_.GetViewingLocation();
    if (body == nullptr || current == nullptr) {
        return;
    }
    std::int16_t undoItem = kGoToSatelliteItem;
    const TSolarBody* parent = body->GetParentBody();
    if (body->GetId() == kSunBodyId) {
        undoItem = kGoToSunItem;
    } else if (parent != nullptr && parent->GetId() == kSunBodyId) {
        undoItem = kGoToPlanetItem;
    }
    auto destination = std::make_unique<TPlanetSurfaceLocation>(&state_, body->GetId());
    if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(current)) {
        SphericalPosition position;
        surface->GetSurfacePosition(position);
        destination->SetLongitude(position.longitude, true);
        destination->SetLatitude(position.latitude);
        destination->SetElevation(surface->GetElevation());
    }
    std::unique_ptr<TViewingLocation> kept(current->Clone(&state_));
    TSkyState& state = state_;
    state.SetViewingLocation(std::move(destination));
    PlayApplicationSound(kSoundLocationMoved);
    state.PostAction(std::make_unique<TLocationAction>(state, std::move(kept), undoItem, true));
}

bool TSkyContextMenu::IsShiftHeld() const
{
    return (modifiers_ & platform::kModifierShift) != 0;
}

bool TSkyContextMenu::IsAltHeld() const
{
    return (modifiers_ & platform::kModifierAltOption) != 0;
}
