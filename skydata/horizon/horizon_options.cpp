/*
 * Holds the horizon's settings, stores them as a record and carries out the Horizon command.
 * FindCommandStatus and ObeyCommand both take an optional sky state: without one they deal with
 * the bare set, with one they also look at the sky's orientation. The stream constructor and
 * WriteOwnFields must agree byte for byte.
 */
#include "skydata/horizon/horizon_options.h"

#include "astro/planet_surface_location.h"
#include "astro/ports/solar_system_display.h"
#include "astro/sky_messages.h"
#include "astro/viewing_location.h"
#include "framework/commands/commander.h"
#include "framework/io/stream.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/horizon/horizon_options_view.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/toggler_palette.h"

namespace {

// STR# 10010 item 9: "Horizon".
constexpr std::int16_t kHorizonNameItem = 9;
// The Horizon command follows rules of its own.
constexpr LayerOptionsIdentity kHorizonIdentity{.classId = THorizonOptions::kClassId,
                                                .setId = THorizonOptions::kSetId,
                                                .group = THorizonOptions::kGroup,
                                                .nameItem = kHorizonNameItem};

} // namespace

THorizonOptions::THorizonOptions() : TLayerOptions(kHorizonIdentity) {}

THorizonOptions::THorizonOptions(LStream& stream) : TLayerOptions(stream, kHorizonIdentity)
{
    // Four single bytes follow the base's part, in the order WriteOwnFields puts them: style,
    // scenery, compass, shadows. Swapping two would load one setting as another without an error.
    horizonStyle = stream.ReadUInt8();
    showScenery = stream.ReadUInt8() != 0;
    showCompass = stream.ReadUInt8() != 0;
    sceneryShadows = stream.ReadUInt8() != 0;
}

void THorizonOptions::WriteOwnFields(LStream& stream, std::int32_t /*version*/) const
{
    stream.WriteInt8(static_cast<std::int8_t>(horizonStyle));
    stream.WriteBoolean(showScenery);
    stream.WriteBoolean(showCompass);
    stream.WriteBoolean(sceneryShadows);
}

void THorizonOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* state, bool& enabled,
                                        bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    if (command != kHorizonCommand) {
        enabled = false;
        return;
    }
    // Set even when the mark turns out 0, so that the item shows as unchecked.
    usesMark = true;
    if (state == nullptr) {
        enabled = true;
        mark = shown ? LWindow::kCheckMark : 0;
        return;
    }
    const TPlanetDisplayFlags* planets = state->GetPlanetOptions();
    const TViewingLocation* location = state->GetViewingLocation();
    enabled = planets != nullptr && planets->PlanetsShown() && location != nullptr &&
              location->GetKind() == TPlanetSurfaceLocation::kKind;
    // The mark does not depend on enabled: a shown horizon in another orientation stays unchecked
    // even where the command can be chosen.
    mark = shown && state->GetOrientation() == kCmdOrientLocal ? LWindow::kCheckMark : 0;
}

bool THorizonOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kHorizonCommand) {
        return false;
    }
    // With no sky to act on, the flag is flipped directly and no undoable action is posted.
    if (state == nullptr) {
        ToggleShown();
        return true;
    }
    // Tested before the orientation, so switching the labels never raises the question.
    if (ToggleAlternateWithShift(*state)) {
        return true;
    }
    if (state->GetOrientation() != kCmdOrientLocal) {
        if (!AskToChangeToLocalOrientation()) {
            // Declining still counts as handling the command; the palette is refreshed to match
            // the unchanged state.
            RefreshTogglerPalette();
            return true;
        }
        state->ObeySkyCommand(kCmdOrientLocal);
        // A horizon that was already shown needed only the new orientation; going on to the show
        // action would hide it. A hidden one falls through and is shown.
        if (shown) {
            RefreshTogglerPalette();
            return true;
        }
    }
    PostShowAction(*state, kShowHorizonItem, kHideHorizonItem);
    return true;
}

bool THorizonOptions::AskToChangeToLocalOrientation()
{
    LDialogHandler handler(kChangeToLocalOrientationLayout, gApplication);
    LWindow* dialog = handler.GetDialog();
    platform::ThrowIfNull(dialog, platform::kCodeNilObject);
    dialog->Show();
    std::int32_t answer = 0;
    // Any other message just runs the dialog again, so the loop ends only on agreement or cancel.
    while (answer != kChangeOrientationMessage && answer != LDialogHandler::kMsgCancel) {
        answer = handler.DoDialog();
    }
    return answer == kChangeOrientationMessage;
}

LView* THorizonOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<THorizonOptionsView>(dialog, *this);
}

// A field added to the class belongs here as well as in the record's reader and writer, or a copy
// keeps the receiver's old value.
void THorizonOptions::CopyOwnFields(const THorizonOptions& other)
{
    horizonStyle = other.horizonStyle;
    showCompass = other.showCompass;
    showScenery = other.showScenery;
    sceneryShadows = other.sceneryShadows;
}

void THorizonOptions::SetDefaults()
{
    SetSharedDefaults();
    horizonStyle = kHorizonFilled;
    showCompass = true;
}

void THorizonOptions::Reset()
{
    SetSharedDefaults();
    horizonStyle = kHorizonOutline;
    showCompass = false;
}

void THorizonOptions::SetSharedDefaults()
{
    Show();
    lessDetailWhileScrolling = false;
    showScenery = true;
    sceneryShadows = true;
}
