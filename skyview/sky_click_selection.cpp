/*
 * Turns a left click in a sky view into a change of selection. The view's ClickSelf picks a path
 * by tool; for the selection tools it makes a TSkyClickSelection, which asks the view's HitTest
 * for the object under the point. CarryOutClick then settles on a command and offers it to the
 * plug-ins, and if none takes it ChangeSelection alters the selection in the sky state and posts
 * one action for the step. The context menu shares the class but calls ChangeSelection directly
 * with the command chosen.
 */
#include "skyview/sky_click_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "astro/core/numerics.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/preference_records.h"
#include "astro/frame_codes.h"
#include "astro/ports/event_sound_player.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "platform/beep.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/hit_rule.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/ports/info_windows.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/ports/palettes.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_context_menu.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// Candidates farther than this many pixels from the point are never hit.
constexpr std::int64_t kHitLimitPixels = 6;
// The pixel distance HitTest answers when nothing was hit.
constexpr std::int16_t kNoHitPixelDistance = 0x7FFF;

// An angle in 64 bits limited to what a 1.31 distance can hold.
std::int32_t LimitedAngle(std::int64_t angle)
{
    // A negative angle becomes 0 and anything above 2147483647 becomes that value, so the
    // narrowing cast cannot wrap round.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(angle, 0, std::numeric_limits<std::int32_t>::max()));
}

// A selection's magnitude times 100, rounded to a 32-bit integer; an object
// without one keeps its -99999.9, and a value that is not a number counts
// as none.
std::int32_t HitTestMagnitude(double magnitude)
{
    // NaN compares false with both bounds, so std::clamp would let it through, and casting it to
    // an integer is undefined.
    if (std::isnan(magnitude)) {
        magnitude = kNoSelectionValue;
    }
    // A magnitude of 1.46 gives 146, and the -99999.9 of an object without one gives -9999990.
    const double hundredths = std::round(magnitude * 100.0);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(hundredths, lowest, highest));
}

} // namespace

// StartClick runs whatever the tool is, as it also activates the view and moves the command
// target. Without a palette the object tool is assumed, and tool codes above kMovieTool are
// handled as selection too.
void TSkyView::ClickSelf(const MouseDownRecord& record)
{
    const bool inside = StartClick(record.localPoint);
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    if (tool == kObjectSelectionTool || tool == kConstellationSelectionTool || tool > kMovieTool) {
        SelectionToolClick(record, inside);
    } else {
        TrackToolClick(tool, record, inside);
    }
}

bool TSkyView::StartClick(platform::ToolboxPoint localPoint)
{
    if (tracksActivity_) {
        SetActiveSkyView(this);
    }
    FocusDraw();
    if (gApplication != nullptr) {
        LCommander::SwitchTarget(gApplication);
    }
    // Only the success of the conversion is passed on. The direction is dropped, and FindHitObject
    // converts the point again when it needs one.
    FixedVector3 direction;
    return projection_->ScreenToSky(localPoint, kFrameEquatorJ2000, direction);
}

void TSkyView::SelectionToolClick(const MouseDownRecord& record, bool inside)
{
    // With A held the click is a preference chord: it selects nothing and ends here, even when
    // neither Z nor M is down.
    if (platform::IsKeyDown(platform::KeyName::kA)) {
        StoreChordPreference();
        return;
    }
    // Done before the test of inside, so that a click beside the sky still removes the outline.
    EraseFeedbackOutline();
    if (!inside) {
        return;
    }
    // A repeated click acts on the selection as it stands, without a new hit test. When the
    // selection does not hold exactly one object, or no opener is installed, it is handled like a
    // single click.
    if (GetClickCount() > 1 && skyState_.GetSelectionCount() == 1
        && platform::Installed<TInfoWindowOpener>::Find() != nullptr) {
        skyState_.GetSelection().front()->OpenInfoWindow(this);
        return;
    }
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    TSkyClickSelection(*this, record.localPoint, tool, record.event.modifiers).CarryOutClick();
}

// Z keeps the present gaze as the home gaze; M keeps the first value of the field of view, the
// second going into a local that is dropped. Z wins when both are held. The beep sounds even when
// no preference records are installed.
void TSkyView::StoreChordPreference()
{
    const bool homeGaze = platform::IsKeyDown(platform::KeyName::kZ);
    if (!homeGaze && !platform::IsKeyDown(platform::KeyName::kM)) {
        return;
    }
    if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
        if (homeGaze) {
            records->savedState.homeGazeAltitude = projection_->GetAltitude();
            records->savedState.homeGazeAzimuth = projection_->GetAzimuth();
        } else {
            double vertical = 0.0;
            GetFieldOfView(records->savedState.standardFieldOfView, vertical);
        }
    }
    platform::SysBeep(1);
}

// The view's left click of the selection tools, and its hit test, are kept
// beside the click's hits, so that a click is followed from the view to the
// hit layers in one file.
std::unique_ptr<TSkyObjectSelection> TSkyView::HitTest(platform::ToolboxPoint localPoint,
                                                       std::int16_t& pixelDistance)
{
    // Set first, so that each return without a hit leaves the caller the no-hit distance.
    pixelDistance = kNoHitPixelDistance;
    const Fract31 pixel = projection_->GetFixedRadiansPerPixel();
    // The limit in pixels as an angle. The product needs 64 bits: a pixel of 400000000 units gives
    // 2400000000, which is above the 32-bit maximum.
    const std::int64_t limit = kHitLimitPixels * pixel;
    const std::int64_t layerRadius = HitRadius(*projection_);

    // Each layer's candidates are chosen among as the layer orders them, and
    // the layers' hits within the limit then in the layers' order.
    std::vector<THitCandidate> hits;
    // Grows in step with hits, so that the index chosen there also finds the object here; an entry
    // must be added to both or to neither.
    std::vector<std::unique_ptr<TSkyObjectSelection>> objects;
    for (TSkyLayer* layer : skyState_.GetLayers()) {
        // Constellations never compete with the other objects for a click; HitConstellation asks
        // their layer separately.
        if (layer->id == kConstellationLayerId) {
            continue;
        }
        THitCandidates candidates = layer->FindHitCandidates(*this, localPoint);
        std::int32_t distance = kNoHitDistance;
        std::unique_ptr<TSkyObjectSelection> object = PreferredLayerHit(candidates, skyState_, layerRadius, distance);
        if (!object || distance > limit) {
            continue;
        }
        // The magnitudes compare as 16-bit values, as they always have: an
        // object without a magnitude (-9999990) thus counts as a faint 27018.
        hits.push_back(THitCandidate{
            distance, static_cast<std::int16_t>(HitTestMagnitude(object->GetMagnitude(skyState_)))});
        objects.push_back(std::move(object));
    }
    const std::size_t best = PreferredCandidate(hits, LimitedAngle(layerRadius));
    // An index equal to the size of the list means that no candidate was chosen.
    if (best == hits.size()) {
        return nullptr;
    }
    pixelDistance = static_cast<std::int16_t>(MultiplyFract31(hits[best].distance, projection_->GetIntegerScale()));
    return std::move(objects[best]);
}

// The view and its sky state are held by reference, so both must outlive this object. The body
// runs after the initializers, so FindHitObject can rely on the view, the point and the tool.
TSkyClickSelection::TSkyClickSelection(TSkyView& view, platform::ToolboxPoint localPoint, std::uint8_t tool,
                                       std::uint16_t modifiers)
    : view_(view), state_(view.GetSkyStateObject()), localPoint_(localPoint), tool_(tool), modifiers_(modifiers)
{
    FindHitObject();
}

TSkyClickSelection::~TSkyClickSelection() = default;

void TSkyClickSelection::FindHitObject()
{
    // Leaving hitObject_ null is what makes Target fall back to the constellation for this tool.
    if (tool_ == kConstellationSelectionTool) {
        return;
    }
    std::int16_t pixels = 0;
    hitObject_ = view_.HitTest(localPoint_, pixels);
    FixedVector3 direction;
    // The sky point stands in only where the projection can turn the click into a direction;
    // elsewhere hitObject_ stays null, so callers must test it.
    if (!hitObject_ && view_.GetProjection()->ScreenToSky(localPoint_, kFrameEquatorJ2000, direction)) {
        hitObject_ = std::make_unique<TSkyPointSelection>(direction);
    }
}

TSkyObjectSelection* TSkyClickSelection::HitConstellation() const
{
    if (!constellationSought_) {
        // Set before the search, so that a search that finds nothing, or a sky without a
        // constellation layer, is not tried again. The null result is then the remembered answer.
        constellationSought_ = true;
        if (TSkyLayer* constellations = state_.GetConstellationsLayer()) {
            std::int32_t distance = kNoHitDistance;
            hitConstellation_ = constellations->FindObjectAt(view_, localPoint_, distance);
        }
    }
    return hitConstellation_.get();
}

TSkyObjectSelection* TSkyClickSelection::Target() const
{
    return hitObject_ != nullptr ? hitObject_.get() : HitConstellation();
}

bool TSkyClickSelection::CanSelectHitObject() const
{
    // The object's own answer decides; whether an opener for such windows is installed plays no
    // part here.
    return hitObject_ != nullptr && hitObject_->HasInfoWindow();
}

TSolarBody* TSkyClickSelection::HitBody() const
{
    // The cast gives null for no hit as well as for a hit of another kind, so one test covers
    // both.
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
        TSkyObjectSelection* constellation = HitConstellation();
        // The constellation is already selected: nothing is changed, and the plug-ins are not
        // asked.
        if (constellation != nullptr && state_.IsSelected(*constellation)) {
            return;
        }
        // No constellation here, so the menu would have no such item and the position is 0. The
        // command still goes on, and ChangeSelection then clears the selection.
        if (constellation == nullptr) {
            position = 0;
        } else if (state_.HasSelection()) {
            position = 2;
        }
    } else {
        const bool selectable = CanSelectHitObject();
        // A click on a selected object counts only with Shift held and at least two objects
        // selected. With three selected, a Shift click on a selectable one takes it out and leaves
        // two; with one selected, Shift makes no difference and the object stays.
        if (hitObject_ != nullptr && state_.IsSelected(*hitObject_)
            && (state_.GetSelectionCount() < 2 || !IsShiftHeld())) {
            return;
        }
        // Nothing to select and nothing to clear: going on would post an action that changes
        // nothing.
        if (!state_.HasSelection() && !selectable) {
            return;
        }
        // A click on bare sky, or on an object that cannot be selected, clears the selection.
        command = selectable ? kCmdContextSelect : kCmdContextDeselect;
    }
    if (!OfferToPlugIns(command, position)) {
        ChangeSelection(command);
    }
}

bool TSkyClickSelection::OfferToPlugIns(std::int32_t command, std::int16_t position) const
{
    TPlugInManagerInterface* plugIns = PlugInManager();
    // The answer false leaves the command to the caller, just as when the plug-ins decline it.
    if (plugIns == nullptr) {
        return false;
    }
    TSkyObjectSelection* object = Target();
    const bool selected = object != nullptr && state_.IsSelected(*object);
    return plugIns->OfferContextCommand(object, state_, selected, position, command);
}

void TSkyClickSelection::ChangeSelection(std::int32_t command)
{
    // Stays null for the deselect command and when the wanted object is missing; SetSelection is
    // then given null, which clears the selection. A clone is handed over because the click keeps
    // its own hit objects.
    std::unique_ptr<TSkyObjectSelection> chosen;
    if (command == kCmdContextSelect && hitObject_ != nullptr) {
        chosen = hitObject_->Clone();
    } else if (command == kCmdContextSelectConstellation && HitConstellation() != nullptr) {
        chosen = HitConstellation()->Clone();
    }
    // The gaze and both selections are copied before anything changes. Taken later, they would
    // record the new state, and undoing would have nothing to go back to.
    const SavedGaze gaze = TakeGaze(view_);
    const TSkyObjectSelection* viewSelection = view_.GetViewSelection();
    std::unique_ptr<TSkyObjectSelection> keptViewSelection = CopyOfSelection(viewSelection);
    std::vector<std::unique_ptr<TSkyObjectSelection>> keptSelection = state_.CopySelection();

    bool remains = false;
    // Selecting what is already selected takes it out, with or without Shift. The context menu
    // relies on this, as its deselect item for the hit object carries the select command.
    if (chosen != nullptr && state_.IsSelected(*chosen)) {
        state_.Deselect(*chosen);
    } else {
        // This and the sound are read while chosen still holds the object, since the moves below
        // leave it empty.
        remains = chosen != nullptr;
        const std::int16_t sound = chosen != nullptr ? chosen->GetSoundId() : 0;
        if (chosen != nullptr && IsShiftHeld()) {
            state_.AddToSelection(std::move(chosen));
        } else {
            state_.SetSelection(std::move(chosen));
        }
        if (remains) {
            // The object's own sound is played only when the player has it; otherwise the general
            // one is.
            const TEventSoundPlayer* player = EventSoundPlayer();
            const bool ownSound = player != nullptr && player->HasEventSound(sound);
            PlayApplicationSound(ownSound ? sound : kSoundContextMenuObject);
        }
    }
    // The action is named a deselection both when one object is taken out of several and when the
    // whole selection is cleared.
    state_.PostAction(std::make_unique<TSelectAction>(state_, view_, gaze, std::move(keptViewSelection),
                                                      std::move(keptSelection),
                                                      remains ? kSelectionItem : kDeselectionItem, true));
}

bool TSkyClickSelection::IsShiftHeld() const
{
    // These are the modifiers of the mouse-down event, so releasing Shift while the context menu
    // is open changes nothing.
    return (modifiers_ & platform::kModifierShift) != 0;
}

bool TSkyClickSelection::IsAltHeld() const
{
    return (modifiers_ & platform::kModifierAltOption) != 0;
}
