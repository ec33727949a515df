#include "skydata/messier_options.h"

#include <algorithm>

#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/messier_options_view.h"

namespace {

// Records up to this stream version carry the labels flag after the base
// record; later ones in it.
constexpr std::int32_t kLastMessierVersionWithOwnLabelsFlag = 7;
// The first stream versions with the outline byte, and with the fill byte
// and the two colours.
constexpr std::int32_t kMessierVersionWithOutline = 5;
constexpr std::int32_t kMessierVersionWithFillAndColours = 6;
// STR# 10010 item 14: "Messier".
constexpr std::int16_t kMessierNameItem = 14;
// The three values after the symbols byte that no version uses.
constexpr int kUnusedMessierRecordValues = 3;

constexpr TRGBColour kDefaultMessierOutlineColour{0x2222, 0x2222, 0x2222};
constexpr TRGBColour kDefaultMessierFillColour{0x1111, 0, 0};
constexpr TRGBColour kMessierLabelWhite{0xFFFF, 0xFFFF, 0xFFFF};
// SetDefaults dims the photographs a little: 0.9.
constexpr std::int32_t kDefaultMessierBrightness = 0xE666;

} // namespace

TMessierOptions::TMessierOptions()
{
    Identify(kClassId, kMessierLayerId, kGroup, kMessierNameItem);
}

TMessierOptions::TMessierOptions(LStream& stream) : TOptionSet(stream)
{
    Identify(kClassId, kMessierLayerId, kGroup, kMessierNameItem);
    const std::int32_t version = gOptionsStreamVersion;
    if (version <= kLastMessierVersionWithOwnLabelsFlag) {
        labelsShown = stream.ReadUInt8() != 0;
    }
    numbers = stream.ReadUInt8() != 0;
    names = stream.ReadUInt8() != 0;
    symbols = stream.ReadUInt8() != 0;
    for (int unused = 0; unused < kUnusedMessierRecordValues; ++unused) {
        stream.ReadSInt16();
    }
    pictures = stream.ReadUInt8() != 0;
    quality = stream.ReadSInt32();
    // The blitter blends only at levels of 0 to full.
    brightness = std::clamp(stream.ReadSInt32(), 0, kMessierFullBrightness);
    outline = version >= kMessierVersionWithOutline ? stream.ReadUInt8() != 0 : true;
    if (version >= kMessierVersionWithFillAndColours) {
        fill = stream.ReadUInt8() != 0;
        fillColour = ReadRGBColour(stream);
        outlineColour = ReadRGBColour(stream);
    } else {
        fill = true;
        fillColour = kDefaultMessierFillColour;
        outlineColour = kDefaultMessierOutlineColour;
    }
    DeriveAreaChartColours();
}

void TMessierOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    if (version <= kLastMessierVersionWithOwnLabelsFlag) {
        stream.WriteBoolean(labelsShown);
    }
    stream.WriteBoolean(numbers);
    stream.WriteBoolean(names);
    stream.WriteBoolean(symbols);
    for (int unused = 0; unused < kUnusedMessierRecordValues; ++unused) {
        stream.WriteSInt16(0);
    }
    stream.WriteBoolean(pictures);
    stream.WriteSInt32(quality);
    stream.WriteSInt32(brightness);
    if (version >= kMessierVersionWithOutline) {
        stream.WriteBoolean(outline);
    }
    if (version >= kMessierVersionWithFillAndColours) {
        stream.WriteBoolean(fill);
        WriteRGBColour(stream, fillColour);
        WriteRGBColour(stream, outlineColour);
    }
}

void TMessierOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                        bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    ShowCommandStatus(command, kMessierCommand, enabled, usesMark, mark);
}

bool TMessierOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    if (command != kMessierCommand) {
        return false;
    }
    ObeyShowCommand(state, kShowObjectsItem, kHideObjectsItem);
    return true;
}

LView* TMessierOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TMessierOptionsView>(dialog, *this);
}

void TMessierOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    if (const auto* messier = dynamic_cast<const TMessierOptions*>(&other)) {
        numbers = messier->numbers;
        names = messier->names;
        symbols = messier->symbols;
        pictures = messier->pictures;
        quality = messier->quality;
        brightness = messier->brightness;
        outline = messier->outline;
        fill = messier->fill;
        outlineColour = messier->outlineColour;
        fillColour = messier->fillColour;
        chartOutlineColour = messier->chartOutlineColour;
        chartFillColour = messier->chartFillColour;
    }
}

void TMessierOptions::SetDefaults()
{
    TOptionSet::SetDefaults();
    SetSharedDefaults();
    symbols = false;
    brightness = kDefaultMessierBrightness;
}

void TMessierOptions::Reset()
{
    TOptionSet::SetDefaults();
    Hide();
    SetSharedDefaults();
    symbols = true;
    brightness = kMessierFullBrightness;
}

void TMessierOptions::SetSharedDefaults()
{
    lessDetailWhileScrolling = false;
    labelsShown = false;
    numbers = true;
    names = true;
    pictures = true;
    quality = kMessierBestQuality;
    outline = true;
    fill = true;
    outlineColour = kDefaultMessierOutlineColour;
    fillColour = kDefaultMessierFillColour;
    colour = kMessierLabelWhite;
    DeriveChartColour();
    DeriveAreaChartColours();
}

void TMessierOptions::DeriveAreaChartColours()
{
    chartOutlineColour = InvertColourValue(outlineColour);
    chartFillColour = InvertColourValue(fillColour);
}
