/*
 * Holds the display options of the constellation layer: it reads and writes them as a versioned
 * record, copies them, gives them two sets of starting values and answers the layer's menu
 * command. The reading constructor and Write must keep the same field order and the same version
 * limits, or every later field shifts. The chart colours are not in the record; they are made by
 * inverting the figure and boundary colours after reading.
 */
#include "skydata/constellation_options.h"

#include <algorithm>

#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/constellation_options_view.h"

namespace {

// Records up to this stream version carry the labels flag after the base
// record; later ones in it.
constexpr std::int32_t kLastConstellationVersionWithOwnLabelsFlag = 7;
// The first stream version with the picture fields; older records hold the
// label colour there.
constexpr std::int32_t kConstellationVersionWithPictures = 6;
// STR# 10010 item 3: "Constellations".
constexpr std::int16_t kConstellationsNameItem = 3;

constexpr TRGBColour kDefaultFigureColour{0x7D74, 0x7E00, 0x1FC3};
constexpr TRGBColour kDefaultBoundaryColour{0x4EDC, 0x4F33, 0x13F7};
constexpr TRGBColour kDefaultConstellationLabelColour{0xA8F2, 0xA9AD, 0x2AC5};
// SetDefaults writes smaller names than Reset.
constexpr std::int32_t kDefaultConstellationTextSize = 16;
constexpr std::int32_t kResetConstellationTextSize = 20;
// Pictures at half strength until the user sets another.
constexpr std::int32_t kDefaultConstellationBrightness = 0x8000;

} // namespace

// Sets the identity only; the starting values come from SetDefaults or Reset.
TConstellationOptions::TConstellationOptions()
{
    Identify(kClassId, kConstellationLayerId, kGroup, kConstellationsNameItem);
}

TConstellationOptions::TConstellationOptions(LStream& stream) : TOptionSet(stream)
{
    Identify(kClassId, kConstellationLayerId, kGroup, kConstellationsNameItem);
    // The version comes from a global here but as a parameter in Write, so a record reads back
    // properly only when the two agree.
    const std::int32_t version = gOptionsStreamVersion;
    if (version <= kLastConstellationVersionWithOwnLabelsFlag) {
        labelsShown = stream.ReadUInt8() != 0;
    }
    astronomicalNames = stream.ReadUInt8() != 0;
    commonNames = stream.ReadUInt8() != 0;
    boundaries = stream.ReadUInt8() != 0;
    figures = stream.ReadUInt8() != 0;
    figureStyle = stream.ReadUInt8();
    zodiacOnly = stream.ReadUInt8() != 0;
    figureColour = ReadRGBColour(stream);
    boundaryColour = ReadRGBColour(stream);
    // The two version limits overlap: version 5 has its own labels flag and no picture fields,
    // versions 6 and 7 have both, and version 8 has the picture fields only.
    if (version >= kConstellationVersionWithPictures) {
        pictures = stream.ReadUInt8() != 0;
        quality = stream.ReadSInt32();
        // The blitter blends only at levels of 0 to full.
        brightness = std::clamp(stream.ReadSInt32(), 0, kConstellationFullBrightness);
    } else {
        // Old records keep the label colour here, where it is skipped: it
        // stays the base record's.
        ReadRGBColour(stream);
        // A record without picture fields gets pictures off at full brightness, not the half
        // strength that SetSharedDefaults gives.
        pictures = false;
        quality = kConstellationBestQuality;
        brightness = kConstellationFullBrightness;
    }
    // Must follow the reading of both colours, since it inverts whatever they hold at that moment.
    DeriveChartColours();
}

void TConstellationOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    if (version <= kLastConstellationVersionWithOwnLabelsFlag) {
        stream.WriteBoolean(labelsShown);
    }
    stream.WriteBoolean(astronomicalNames);
    stream.WriteBoolean(commonNames);
    stream.WriteBoolean(boundaries);
    stream.WriteBoolean(figures);
    // The cast keeps the bits of the byte: a style of 200 goes out as -56 and ReadUInt8 gives 200
    // again.
    stream.WriteInt8(static_cast<std::int8_t>(figureStyle));
    stream.WriteBoolean(zodiacOnly);
    WriteRGBColour(stream, figureColour);
    WriteRGBColour(stream, boundaryColour);
    if (version >= kConstellationVersionWithPictures) {
        stream.WriteBoolean(pictures);
        stream.WriteSInt32(quality);
        stream.WriteSInt32(brightness);
    } else {
        // Fills the place where the old layout has the label colour, so that the record keeps the
        // length the reading constructor expects.
        WriteRGBColour(stream, colour);
    }
}

void TConstellationOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/,
                                              bool& enabled, bool& usesMark, std::uint16_t& mark,
                                              LPascalString255& /*itemText*/)
{
    ShowCommandStatus(command, kConstellationsCommand, enabled, usesMark, mark);
}

bool TConstellationOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    // Any other command is reported as not handled, with the state left untouched.
    if (command != kConstellationsCommand) {
        return false;
    }
    ObeyShowCommand(state, kShowConstellationsItem, kHideConstellationsItem);
    return true;
}

LView* TConstellationOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TConstellationOptionsView>(dialog, *this);
}

// Another kind of option set passes on only what the base class copies; the constellation fields
// then keep their values. The chart colours are copied as they stand, not derived again, because
// after a pick for the chart they hold the picked colour itself.
void TConstellationOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    if (const auto* constellations = dynamic_cast<const TConstellationOptions*>(&other)) {
        astronomicalNames = constellations->astronomicalNames;
        commonNames = constellations->commonNames;
        boundaries = constellations->boundaries;
        figures = constellations->figures;
        figureStyle = constellations->figureStyle;
        zodiacOnly = constellations->zodiacOnly;
        pictures = constellations->pictures;
        brightness = constellations->brightness;
        quality = constellations->quality;
        figureColour = constellations->figureColour;
        boundaryColour = constellations->boundaryColour;
        chartFigureColour = constellations->chartFigureColour;
        chartBoundaryColour = constellations->chartBoundaryColour;
    }
}

void TConstellationOptions::SetDefaults()
{
    // Runs first, so that the size, labels and boundaries set below have the last word.
    // SetSharedDefaults does not touch boundaries, so each caller has to set it.
    SetSharedDefaults();
    textStyle->SetSize(kDefaultConstellationTextSize);
    labelsShown = true;
    boundaries = false;
}

// Differs from SetDefaults in three things: larger names, labels off and boundaries on.
void TConstellationOptions::Reset()
{
    SetSharedDefaults();
    textStyle->SetSize(kResetConstellationTextSize);
    labelsShown = false;
    boundaries = true;
}

// The picked colour goes to the side being edited and its inversion to the other, so a pick for
// the chart also replaces the figure colour that Write saves. That is how the pick reaches the
// record, which has no chart colours.
void TConstellationOptions::SetFigureColour(const TRGBColour& picked, bool editingChart)
{
    (editingChart ? chartFigureColour : figureColour) = picked;
    (editingChart ? figureColour : chartFigureColour) = InvertColourValue(picked);
}

// Keeps the boundary colours paired in the same way as the figure colours.
void TConstellationOptions::SetBoundaryColour(const TRGBColour& picked, bool editingChart)
{
    (editingChart ? chartBoundaryColour : boundaryColour) = picked;
    (editingChart ? boundaryColour : chartBoundaryColour) = InvertColourValue(picked);
}

void TConstellationOptions::DeriveChartColours()
{
    chartFigureColour = InvertColourValue(figureColour);
    chartBoundaryColour = InvertColourValue(boundaryColour);
}

void TConstellationOptions::SetSharedDefaults()
{
    // The base defaults come first, because the lines below replace some of them.
    TOptionSet::SetDefaults();
    Hide();
    lessDetailWhileScrolling = false;
    astronomicalNames = true;
    commonNames = false;
    figures = true;
    figureStyle = kTavFigureStyle;
    zodiacOnly = false;
    pictures = false;
    brightness = kDefaultConstellationBrightness;
    quality = kConstellationBestQuality;
    figureColour = kDefaultFigureColour;
    boundaryColour = kDefaultBoundaryColour;
    colour = kDefaultConstellationLabelColour;
    DeriveChartColour();
    // Has to stay after the colour assignments above, or the chart would keep inversions of the
    // earlier colours.
    DeriveChartColours();
}
