#include "solarsystem/comet_options.h"

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "skydata/ports/sky_state.h"
#include "solarsystem/comet_settings_dialog.h"
#include "solarsystem/planet_options.h"

namespace {

// STR# 10010 item 15: "Comets".
constexpr std::int16_t kCometsNameItem = 15;
// Records up to this version carry the labels flag in front of the tail
// fields; later ones in the base record.
constexpr std::int32_t kLastVersionWithOwnCometLabels = 7;

} // namespace

TCometOptions::TCometOptions()
{
    Identify(kClassId, kPlanetsLayerId, kSolarSystemOptionGroup, kCometsNameItem);
}

TCometOptions::TCometOptions(LStream& stream) : TOptionSet(stream)
{
    Identify(kClassId, kPlanetsLayerId, kSolarSystemOptionGroup, kCometsNameItem);
    if (gOptionsStreamVersion <= kLastVersionWithOwnCometLabels) {
        labelsShown = stream.ReadUInt8() != 0;
    }
    showTails = stream.ReadUInt8() != 0;
    tailQuality = stream.ReadSInt32();
    tailBrightness = stream.ReadSInt32();
}

void TCometOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    if (version <= kLastVersionWithOwnCometLabels) {
        stream.WriteBoolean(labelsShown);
    }
    stream.WriteBoolean(showTails);
    stream.WriteSInt32(tailQuality);
    stream.WriteSInt32(tailBrightness);
}

void TCometOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                      bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    ShowCommandStatus(command, kCometsCommand, enabled, usesMark, mark);
}

bool TCometOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kCometsCommand) {
        return false;
    }
    ObeyShowCommand(state, kShowCometsItem, kHideCometsItem);
    return true;
}

LView* TCometOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TCometSettingsDialog>(dialog, *this);
}

void TCometOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    if (const auto* comets = dynamic_cast<const TCometOptions*>(&other)) {
        showTails = comets->showTails;
        tailQuality = comets->tailQuality;
        tailBrightness = comets->tailBrightness;
    }
}

void TCometOptions::SetDefaults()
{
    Show();
    lessDetailWhileScrolling = false;
    labelsShown = false;
    colour = kDefaultLabelColour;
    DeriveChartColour();
    showTails = true;
    tailQuality = kTailBest;
    tailBrightness = kBrightestCometTails;
}

void TCometOptions::SetOtherDefaults()
{
    SetDefaults();
}

void TCometOptions::Reset()
{
    SetOtherDefaults();
}
