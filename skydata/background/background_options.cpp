/*
 * Keeps the two flags of the sky background, daylight colours and horizon glow, and moves them
 * between streams, copies, defaults and the daylight menu command. Every change of the daylight
 * flag goes through SetDaylightTo, which refreshes the Toggler palette. With a sky state the
 * command only posts an action; without one it flips the flag directly.
 */
#include "skydata/background/background_options.h"

#include "astro/ports/solar_system_display.h"
#include "astro/viewing_location.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/ports/daylight_action.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/toggler_palette.h"

namespace {

// The first stream version whose record holds the horizon-glow flag.
constexpr std::int32_t kVersionWithHorizonGlow = 6;
// Named by STR# 10010 item 2: "Background"; the daylight command follows
// rules of its own.
constexpr LayerOptionsIdentity kBackgroundIdentity{.classId = TBackgroundOptions::kClassId,
                                                   .setId = TBackgroundOptions::kSetId,
                                                   .group = kSkyWideOptionGroup,
                                                   .nameItem = 2};

} // namespace

TBackgroundOptions::TBackgroundOptions() : TLayerOptions(kBackgroundIdentity) {}

TBackgroundOptions::TBackgroundOptions(LStream& stream) : TLayerOptions(stream, kBackgroundIdentity)
{
    // The base constructor has consumed the base record, so these bytes must be read in the order
    // WriteOwnFields writes them.
    SetDaylightTo(stream.ReadUInt8() != 0);
    // The version test comes first so that no byte is read from a record older than version 6;
    // such a record gets the glow switched on.
    horizonGlow = gOptionsStreamVersion < kVersionWithHorizonGlow || stream.ReadUInt8() != 0;
}

void TBackgroundOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(daylight_);
    if (version >= kVersionWithHorizonGlow) {
        stream.WriteBoolean(horizonGlow);
    }
}

void TBackgroundOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled,
                                           bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    if (command != kCmdDaylight) {
        enabled = false;
        return;
    }
    usesMark = true;
    if (state == nullptr) {
        enabled = true;
    } else {
        const TViewingLocation* location = state->GetViewingLocation();
        const TPlanetDisplayFlags* planets = state->GetPlanetOptions();
        // The item is enabled only where all of these hold, while the check mark below follows the
        // flag even on a disabled item.
        enabled = location != nullptr && location->HasDaylightSky() && planets != nullptr && planets->PlanetsShown()
            && !state->IsChartView();
    }
    mark = daylight_ ? LWindow::kCheckMark : 0;
}

bool TBackgroundOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kCmdDaylight) {
        return false;
    }
    if (state == nullptr) {
        ToggleDaylight();
        return true;
    }
    // The flag itself is left alone here; its present value picks the undo text, so with daylight
    // on item 35 is passed.
    state->PostAction(MakeDaylightAction(*state, *this, daylight_ ? kHideDaylightItem : kShowDaylightItem));
    state->SetChanged(true);
    return true;
}

void TBackgroundOptions::CopyOwnFields(const TBackgroundOptions& other)
{
    SetDaylightTo(other.daylight_);
    horizonGlow = other.horizonGlow;
}

void TBackgroundOptions::SetDefaults()
{
    TOptionSet::SetDefaults();
    // The background's own values follow the base call so that it cannot overwrite them.
    Hide();
    lessDetailWhileScrolling = true;
    SetDaylight();
    horizonGlow = true;
}

void TBackgroundOptions::Reset()
{
    TOptionSet::Reset();
    Hide();
    lessDetailWhileScrolling = true;
    ClearDaylight();
    horizonGlow = true;
}

void TBackgroundOptions::SetDaylight()
{
    SetDaylightTo(true);
}

void TBackgroundOptions::ClearDaylight()
{
    SetDaylightTo(false);
}

void TBackgroundOptions::ToggleDaylight()
{
    SetDaylightTo(!daylight_);
}

void TBackgroundOptions::SetDaylightTo(bool on)
{
    // An unchanged value returns early, so copying or resetting to the same setting does not
    // refresh the palette.
    if (daylight_ == on) {
        return;
    }
    daylight_ = on;
    RefreshTogglerPalette();
}
