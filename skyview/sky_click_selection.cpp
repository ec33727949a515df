#include "skyview/sky_click_selection.h"

#include <utility>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/ports/event_sound_player.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/ports/palettes.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_context_menu.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/solar_body_selection.h"

TSkyClickSelection::TSkyClickSelection(TSkyView& view, platform::ToolboxPoint localPoint, std::uint8_t tool,
                                       std::uint16_t modifiers)
    : view_(view), state_(view.GetSkyStateObject()), tool_(tool), modifiers_(modifiers)
{
    FindHits(localPoint);
}

TSkyClickSelection::~TSkyClickSelection() = default;

void TSkyClickSelection::FindHits(platform::ToolboxPoint localPoint)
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

TSkyObjectSelection* TSkyClickSelection::Target() const
{
    return hitObject_ != nullptr ? hitObject_.get() : hitConstellation_.get();
}

bool TSkyClickSelection::CanSelectHitObject() const
{
    return hitObject_ != nullptr && hitObject_->HasInfoWindow();
}

TSolarBody* TSkyClickSelection::HitBody() const
{
    const auto* body = dynamic_cast<const TSolarBodySelection*>(hitObject_.get());
    return body != nullptr ? body->FindBodyIn(state_) : nullptr;
}

void TSkyClickSelection::CarryOutClick()
{
    std::int32_t command = kCmdContextSelectConstellation;
    // The plug-ins are told the position the command's item holds in the
    // context menu of the same click: selecting and deselecting lead it,
    // the constellation follows a leading deselection.
    std::int16_t position = 1;
    if (tool_ == kConstellationSelectionTool) {
        if (hitConstellation_ != nullptr && state_.IsSelected(*hitConstellation_)) {
            return;
        }
        if (hitConstellation_ == nullptr) {
            position = 0;
        } else if (state_.HasSelection()) {
            position = 2;
        }
    } else {
        const bool selectable = CanSelectHitObject();
        if (hitObject_ != nullptr && state_.IsSelected(*hitObject_)
            && (state_.GetSelectionCount() < 2 || !IsShiftHeld())) {
            return;
        }
        if (!state_.HasSelection() && !selectable) {
            return;
        }
        command = selectable ? kCmdContextSelect : kCmdContextDeselect;
    }
    if (!OfferToPlugIns(command, position)) {
        ChangeSelection(command);
    }
}

bool TSkyClickSelection::OfferToPlugIns(std::int32_t command, std::int16_t position) const
{
    TPlugInManager* plugIns = PlugInManager();
    if (plugIns == nullptr) {
        return false;
    }
    TSkyObjectSelection* object = Target();
    const bool selected = object != nullptr && state_.IsSelected(*object);
    return plugIns->OfferContextCommand(object, state_, selected, position, command);
}

void TSkyClickSelection::ChangeSelection(std::int32_t command)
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
            const TEventSoundPlayer* player = EventSoundPlayer();
            const bool ownSound = player != nullptr && player->HasEventSound(sound);
            PlayApplicationSound(ownSound ? sound : kSoundContextMenuObject);
        }
    }
    state_.PostAction(std::make_unique<TSelectAction>(state_, view_, gaze, std::move(keptViewSelection),
                                                      std::move(keptSelection),
                                                      remains ? kSelectionItem : kDeselectionItem, true));
}

bool TSkyClickSelection::IsShiftHeld() const
{
    return (modifiers_ & platform::kModifierShift) != 0;
}

bool TSkyClickSelection::IsAltHeld() const
{
    return (modifiers_ & platform::kModifierAltOption) != 0;
}
