/*
 * Supplies what the zoom and elevation buttons do during a press. BeginPress stores the starting
 * state and plays a sound, Step moves the view or location by one step, and EndPress posts a
 * single action with the stored state. That order is needed, since EndPress relies on what
 * BeginPress kept, and a press of many steps still gives one action. Indicators are redrawn
 * through the tools palette, if there is one.
 */
#include "palettes/zoom_buttons.h"

#include <utility>

#include "astro/event_sound_ids.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/event_sound_player.h"
#include "astro/viewing_location.h"
#include "platform/input_events.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/location_actions.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

// -- TZoomButton --

TZoomButton::TZoomButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                         std::int16_t normalID, std::int16_t pushedID)
    : TSkyPressButton(info, valueMessage, graphicType, normalID, pushedID)
{
}

TZoomButton::TZoomButton(LStream& stream) : TSkyPressButton(stream) {}

TZoomButton::~TZoomButton() = default;

void TZoomButton::BeginPress(TSkyView& view)
{
    fieldOfView_ = view.GetFieldOfViewValue();
    gaze_ = TakeGaze(view);
    const TSkyObjectSelection* selection = view.GetViewSelection();
    // The button owns this copy until EndPress hands it to the action.
    selection_ = CopyOfSelection(selection);
    PlayApplicationSound(IsUpward() ? kSoundZoomIn : kSoundZoomOut);
}

void TZoomButton::Step(TSkyView& view)
{
    view.ZoomStep(IsUpward(), false, false);
}

void TZoomButton::RedrawIndicator()
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RedrawFieldOfViewIndicator();
    }
}

void TZoomButton::EndPress(TSkyView& view)
{
    TSkyState& state = view.GetSkyStateObject();
    // Moving the copy leaves selection_ null until the next BeginPress fills it again.
    state.PostAction(std::make_unique<TZoomAction>(state, view, gaze_, std::move(selection_), fieldOfView_,
                                                   kMagnificationChangeItem, true));
}

// -- TElevationButton --

TElevationButton::TElevationButton(const SPaneInfo& info, std::int32_t valueMessage, platform::FourCC graphicType,
                                   std::int16_t normalID, std::int16_t pushedID)
    : TSkyPressButton(info, valueMessage, graphicType, normalID, pushedID)
{
}

TElevationButton::TElevationButton(LStream& stream) : TSkyPressButton(stream) {}

void TElevationButton::EnableSelf()
{
    Draw(nullptr);
}

void TElevationButton::DisableSelf()
{
    Draw(nullptr);
}

void TElevationButton::BeginPress(TSkyView& view)
{
    const TViewingLocation* location = view.GetSkyStateObject().GetViewingLocation();
    // Without a location 0.0 is stored, and Step then changes nothing.
    elevation_ = location != nullptr ? location->GetElevation() : 0.0;
    // Alt is read once here for the sound, but again in each Step, so pressing or releasing it
    // during the press changes the steps and not the sound.
    const bool jump = platform::IsAltKeyDown();
    if (IsUpward()) {
        PlayApplicationSound(jump ? kSoundElevationUpLarge : kSoundElevationUp);
    } else {
        PlayApplicationSound(jump ? kSoundElevationDownLarge : kSoundElevationDown);
    }
}

void TElevationButton::Step(TSkyView& view)
{
    TViewingLocation* location = view.GetSkyStateObject().GetViewingLocation();
    if (location == nullptr) {
        return;
    }
    const PreferencesBlock& preferences = LoadedPreferenceRecords().preferences;
    // Each step starts from the elevation the last one left, and the keys and preferences are read
    // afresh.
    location->SetElevation(SteppedElevation(location->GetElevation(), IsUpward(), platform::IsAltKeyDown(),
                                            platform::IsShiftKeyDown(), preferences.elevationStep,
                                            preferences.elevationStepRatio));
    // Away from a surface the palette's location display is refreshed after each step too, as
    // TElevationPopup::DoCommand does after a preset.
    if (location->GetKind() != kSurfaceLocationKind) {
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->RefreshLocation();
        }
    }
}

void TElevationButton::RedrawIndicator()
{
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->RedrawElevationIndicator();
    }
}

void TElevationButton::EndPress(TSkyView& view)
{
    TSkyState& state = view.GetSkyStateObject();
    // Three steps up from 100 m post one action holding 100 m.
    state.PostAction(std::make_unique<TElevationAction>(state, elevation_, kElevationChangeItem, true));
}
