/*
 * Keeps the comet display settings and moves them between memory, the options stream and the
 * settings panel. The base class handles the common fields; this code adds the three tail fields.
 * A new tail field has to be added to the stream constructor, WriteOwnFields, CopyOwnFields and
 * SetDefaults together.
 */
#include "solarsystem/comet_options.h"

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "skydata/ports/sky_state.h"
#include "solarsystem/comet_settings_dialog.h"
#include "solarsystem/planet_options.h"

namespace {

// Named by STR# 10010 item 15: "Comets"; records up to version 7 carry
// the labels flag in front of the tail fields.
constexpr LayerOptionsIdentity kCometIdentity{.classId = TCometOptions::kClassId,
                                              .setId = kPlanetsLayerId,
                                              .group = kSolarSystemOptionGroup,
                                              .nameItem = 15,
                                              .ownLabelsFlag = true,
                                              .showCommand = kCometsCommand,
                                              .showItem = TCometOptions::kShowCometsItem,
                                              .hideItem = TCometOptions::kHideCometsItem};

} // namespace

TCometOptions::TCometOptions() : TLayerOptions(kCometIdentity) {}

// The base constructor reads its part of the record first, leaving the stream at the tail fields.
// Their order and sizes must match WriteOwnFields, or everything read after them shifts.
TCometOptions::TCometOptions(LStream& stream) : TLayerOptions(stream, kCometIdentity)
{
    showTails = stream.ReadUInt8() != 0;
    tailQuality = stream.ReadSInt32();
    tailBrightness = stream.ReadSInt32();
}

void TCometOptions::WriteOwnFields(LStream& stream, std::int32_t /*version*/) const
{
    stream.WriteBoolean(showTails);
    stream.WriteSInt32(tailQuality);
    stream.WriteSInt32(tailBrightness);
}

LView* TCometOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TCometSettingsDialog>(dialog, *this);
}

void TCometOptions::CopyOwnFields(const TCometOptions& other)
{
    showTails = other.showTails;
    tailQuality = other.tailQuality;
    tailBrightness = other.tailBrightness;
}

// Reset ends up here too, through SetOtherDefaults. In drawing, the best quality becomes step 1
// and the brightness of 65536 is capped at 65036.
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
