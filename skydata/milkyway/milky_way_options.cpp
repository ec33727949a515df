/*
 * Keeps a polygon fill colour, its chart form and a narrow-view flag, and carries them through
 * streams, copies and defaults. The two colours work as a pair: each setter stores the form it is
 * given and derives the other by inversion, so the stream needs to hold just the normal one. The
 * variant set reuses these fields and the shared defaults path with another colour, but writes
 * nothing except its tag.
 */
#include "skydata/milkyway/milky_way_options.h"

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/milkyway/milky_way_options_view.h"

namespace {

// STR# 10010 item 10: "Milky Way".
constexpr std::int16_t kMilkyWayNameItem = 10;
// Shift makes no difference to the Milky Way command.
constexpr LayerOptionsIdentity kMilkyWayIdentity{.classId = TMilkyWayOptions::kClassId,
                                                 .setId = kMilkyWayLayerId,
                                                 .group = kMilkyWayGroup,
                                                 .nameItem = kMilkyWayNameItem,
                                                 .showCommand = kMilkyWayCommand,
                                                 .showItem = TMilkyWayOptions::kShowMilkyWayItem,
                                                 .hideItem = TMilkyWayOptions::kHideMilkyWayItem,
                                                 .shiftTogglesLabels = false};
// The first stream version whose record holds the hide flag.
constexpr std::int32_t kVersionWithHideFlag = 3;

} // namespace

TMilkyWayOptions::TMilkyWayOptions() : TLayerOptions(kMilkyWayIdentity)
{
    // Unlike fillColour, the chart form has no initial value in the class, so the pair is
    // completed here.
    chartFillColour = InvertColourValue(fillColour);
}

TMilkyWayOptions::TMilkyWayOptions(LStream& stream) : TLayerOptions(stream, kMilkyWayIdentity)
{
    TRGBColour fill;
    fill.red = stream.ReadInt16();
    fill.green = stream.ReadInt16();
    fill.blue = stream.ReadInt16();
    // Goes through the setter because the record holds no chart form to read.
    SetFillColour(fill);
    // The version test short-circuits: a version 2 record gives true without a byte being read,
    // since reading one would eat into whatever follows the record.
    hideWhenNarrow = gOptionsStreamVersion < kVersionWithHideFlag || stream.ReadUInt8() != 0;
}

void TMilkyWayOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteInt16(fillColour.red);
    stream.WriteInt16(fillColour.green);
    stream.WriteInt16(fillColour.blue);
    // Must be the same bound as in the reading constructor; a version 2 record ends after the
    // three colour words.
    if (version >= kVersionWithHideFlag) {
        stream.WriteBoolean(hideWhenNarrow);
    }
}

LView* TMilkyWayOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TMilkyWayOptionsView>(dialog, *this);
}

void TMilkyWayOptions::CopyOwnFields(const TMilkyWayOptions& other)
{
    fillColour = other.fillColour;
    chartFillColour = other.chartFillColour;
    hideWhenNarrow = other.hideWhenNarrow;
}

void TMilkyWayOptions::SetDefaults()
{
    // The constant is looked up in this class even for a derived object, which is why the variant
    // overrides SetDefaults to pass its own.
    SetDefaultsWith(kDefaultFillColour);
}

void TMilkyWayOptions::SetDefaultsWith(const TRGBColour& fill)
{
    TOptionSet::SetDefaults();
    hideWhenNarrow = true;
    SetFillColour(fill);
}

void TMilkyWayOptions::SetFillColour(const TRGBColour& normal)
{
    fillColour = normal;
    chartFillColour = InvertColourValue(normal);
}

void TMilkyWayOptions::SetChartFillColour(const TRGBColour& chart)
{
    chartFillColour = chart;
    fillColour = InvertColourValue(chart);
}

TMilkyWayVariantOptions::TMilkyWayVariantOptions()
{
    // The base constructor has already run with the Milky Way's identity and dark blue fill, so
    // the variant's own values have to follow it.
    Identify(kClassId, kSetId, kGroup, kMilkyWayNameItem);
    SetFillColour(kDefaultFillColour);
}

void TMilkyWayVariantOptions::Write(LStream& stream, std::int32_t /*version*/) const
{
    stream.WriteInt32(tag);
}

void TMilkyWayVariantOptions::SetDefaults()
{
    SetDefaultsWith(kDefaultFillColour);
}
