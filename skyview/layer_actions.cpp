/*
 * Implements the two toggle actions. Each Swap flips one flag in the options it refers to, then
 * goes through AnnounceToggle for the sound and the broadcast. The actions hold references only,
 * so the state and the options must outlive them.
 */
#include "skyview/layer_actions.h"

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "skydata/background/background_options.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/sky_state.h"
#include "skyview/sky_state.h"

namespace {

void AnnounceToggle(TSkyStateLayersInterface& state)
{
    PlayApplicationSound(kSoundLayerToggled);
    state.BroadcastChanged();
}

} // namespace

TLayerAction::TLayerAction(TSkyStateLayersInterface& state, TOptionSet& options, std::int16_t stringList,
                           std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done, stringList), state_(state), options_(options)
{
}

// The flag is its own saved value: a second Swap flips it back, so nothing else is stored. The
// flip precedes the announcement so that whoever hears the broadcast finds the new value.
void TLayerAction::Swap()
{
    options_.ToggleShown();
    AnnounceToggle(state_);
}

TSkyState* TLayerAction::GetTagState() const
{
    // The cast gives null when the layers interface belongs to something other than a TSkyState.
    return dynamic_cast<TSkyState*>(&state_);
}

TDaylightAction::TDaylightAction(TSkyStateLayersInterface& state, TBackgroundOptions& options,
                                 std::int16_t stringList, std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done, stringList), state_(state), options_(options)
{
}

void TDaylightAction::Swap()
{
    options_.ToggleDaylight();
    AnnounceToggle(state_);
}

TSkyState* TDaylightAction::GetTagState() const
{
    return dynamic_cast<TSkyState*>(&state_);
}
