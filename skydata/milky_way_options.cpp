#include "skydata/milky_way_options.h"

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/milky_way_options_view.h"

namespace {

// STR# 10010 item 10: "Milky Way".
constexpr std::int16_t kMilkyWayNameItem = 10;
// The first stream version whose record holds the hide flag.
constexpr std::int32_t kVersionWithHideFlag = 3;

} // namespace

TMilkyWayOptions::TMilkyWayOptions()
{
    Identify(kClassId, kMilkyWayLayerId, kMilkyWayGroup, kMilkyWayNameItem);
    chartFillColour = InvertColourValue(fillColour);
}

TMilkyWayOptions::TMilkyWayOptions(LStream& stream) : TOptionSet(stream)
{
    Identify(kClassId, kMilkyWayLayerId, kMilkyWayGroup, kMilkyWayNameItem);
    TRGBColour fill;
    fill.red = stream.ReadInt16();
    fill.green = stream.ReadInt16();
    fill.blue = stream.ReadInt16();
    SetFillColour(fill);
    hideWhenNarrow = gOptionsStreamVersion < kVersionWithHideFlag || stream.ReadUInt8() != 0;
}

void TMilkyWayOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    stream.WriteInt16(fillColour.red);
    stream.WriteInt16(fillColour.green);
    stream.WriteInt16(fillColour.blue);
    if (version >= kVersionWithHideFlag) {
        stream.WriteBoolean(hideWhenNarrow);
    }
}

void TMilkyWayOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                         bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    ShowCommandStatus(command, kMilkyWayCommand, enabled, usesMark, mark);
}

bool TMilkyWayOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kMilkyWayCommand) {
        return false;
    }
    if (state == nullptr) {
        ToggleShown();
    } else {
        PostShowAction(*state, kShowMilkyWayItem, kHideMilkyWayItem);
    }
    return true;
}

LView* TMilkyWayOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TMilkyWayOptionsView>(dialog, *this);
}

void TMilkyWayOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    if (const auto* milkyWay = dynamic_cast<const TMilkyWayOptions*>(&other)) {
        fillColour = milkyWay->fillColour;
        chartFillColour = milkyWay->chartFillColour;
        hideWhenNarrow = milkyWay->hideWhenNarrow;
    }
}

void TMilkyWayOptions::SetDefaults()
{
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
