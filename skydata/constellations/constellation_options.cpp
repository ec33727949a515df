/*
 * Keeps the constellation settings, reads and writes them as versioned stream records, and fills
 * them with one of two sets of starting values. Reading and writing share one field order, with a
 * branch at version 6 for the picture fields. Only the normal figure and boundary colours are
 * stored; their chart twins are derived by inversion after reading and after setting defaults. A
 * picked colour updates its twin at once, so the pair stays matched between those points.
 */
#include "skydata/constellations/constellation_options.h"

#include <algorithm>

#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/constellations/constellation_options_view.h"

namespace {

// The first stream version with the picture fields; older records hold the
// label colour there.
constexpr std::int32_t kConstellationVersionWithPictures = 6;
// Named by STR# 10010 item 3: "Constellations".
constexpr LayerOptionsIdentity kConstellationIdentity{.classId = TConstellationOptions::kClassId,
                                                      .setId = kConstellationLayerId,
                                                      .group = TConstellationOptions::kGroup,
                                                      .nameItem = 3,
                                                      .ownLabelsFlag = true,
                                                      .showCommand = kConstellationsCommand,
                                                      .showItem = TConstellationOptions::kShowConstellationsItem,
                                                      .hideItem = TConstellationOptions::kHideConstellationsItem};

constexpr TRGBColour kDefaultFigureColour{0x7D74, 0x7E00, 0x1FC3};
constexpr TRGBColour kDefaultBoundaryColour{0x4EDC, 0x4F33, 0x13F7};
constexpr TRGBColour kDefaultConstellationLabelColour{0xA8F2, 0xA9AD, 0x2AC5};
// SetDefaults writes smaller names than Reset.
constexpr std::int32_t kDefaultConstellationTextSize = 16;
constexpr std::int32_t kResetConstellationTextSize = 20;
// Pictures at half strength until the user sets another.
constexpr std::int32_t kDefaultConstellationBrightness = 0x8000;

} // namespace

TConstellationOptions::TConstellationOptions() : TLayerOptions(kConstellationIdentity) {}

TConstellationOptions::TConstellationOptions(LStream& stream) : TLayerOptions(stream, kConstellationIdentity)
{
    // The base constructor has already run on the same stream, so these reads begin where it
    // stopped. They must keep the order of WriteOwnFields, since the record has no field names to
    // resynchronise on.
    const std::int32_t version = gOptionsStreamVersion;
    astronomicalNames = stream.ReadUInt8() != 0;
    commonNames = stream.ReadUInt8() != 0;
    boundaries = stream.ReadUInt8() != 0;
    figures = stream.ReadUInt8() != 0;
    figureStyle = stream.ReadUInt8();
    zodiacOnly = stream.ReadUInt8() != 0;
    figureColour = ReadRGBColour(stream);
    boundaryColour = ReadRGBColour(stream);
    if (version >= kConstellationVersionWithPictures) {
        pictures = stream.ReadUInt8() != 0;
        quality = stream.ReadSInt32();
        // The blitter blends only at levels of 0 to full.
        brightness = std::clamp(stream.ReadSInt32(), 0, kConstellationFullBrightness);
    } else {
        // Old records keep the label colour here, where it is skipped: it
        // stays the base record's.
        ReadRGBColour(stream);
        pictures = false;
        quality = kConstellationBestQuality;
        brightness = kConstellationFullBrightness;
    }
    // The record holds no chart colours for the figures and boundaries, so they are rebuilt from
    // the two colours just read.
    DeriveChartColours();
}

// Mirrors the reading constructor field by field; a change to one needs the same change in the
// other, and a new field needs a version test in both.
void TConstellationOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(astronomicalNames);
    stream.WriteBoolean(commonNames);
    stream.WriteBoolean(boundaries);
    stream.WriteBoolean(figures);
    stream.WriteInt8(static_cast<std::int8_t>(figureStyle));
    stream.WriteBoolean(zodiacOnly);
    WriteRGBColour(stream, figureColour);
    WriteRGBColour(stream, boundaryColour);
    if (version >= kConstellationVersionWithPictures) {
        stream.WriteBoolean(pictures);
        stream.WriteSInt32(quality);
        stream.WriteSInt32(brightness);
    } else {
        // Versions before 6 expect a colour here. The reader skips it, but it must be written to
        // keep the length of the record right.
        WriteRGBColour(stream, colour);
    }
}

LView* TConstellationOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TConstellationOptionsView>(dialog, *this);
}

// The chart twins are copied as they are and not derived again, so the copy matches even when the
// chart colour was the one picked. A new field must be added here too, or copies lose it.
void TConstellationOptions::CopyOwnFields(const TConstellationOptions& other)
{
    astronomicalNames = other.astronomicalNames;
    commonNames = other.commonNames;
    boundaries = other.boundaries;
    figures = other.figures;
    figureStyle = other.figureStyle;
    zodiacOnly = other.zodiacOnly;
    pictures = other.pictures;
    brightness = other.brightness;
    quality = other.quality;
    figureColour = other.figureColour;
    boundaryColour = other.boundaryColour;
    chartFigureColour = other.chartFigureColour;
    chartBoundaryColour = other.chartBoundaryColour;
}

// Differs from Reset in three values only: label size 16 against 20, labels on against off, and
// boundaries off against on.
void TConstellationOptions::SetDefaults()
{
    // The shared values go in first, so that the lines below have the last word on size, labels
    // and boundaries.
    SetSharedDefaults();
    textStyle->SetSize(kDefaultConstellationTextSize);
    labelsShown = true;
    boundaries = false;
}

void TConstellationOptions::Reset()
{
    SetSharedDefaults();
    textStyle->SetSize(kResetConstellationTextSize);
    labelsShown = false;
    boundaries = true;
}

// With editingChart true, the chart colour takes the picked value and the normal colour its
// inverse; with false the roles swap. Both members change on each pick, so a view may switch
// between them without further work.
void TConstellationOptions::SetFigureColour(const TRGBColour& picked, bool editingChart)
{
    (editingChart ? chartFigureColour : figureColour) = picked;
    (editingChart ? figureColour : chartFigureColour) = InvertColourValue(picked);
}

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
    // The qualified name calls the base version directly. A plain SetDefaults() would dispatch to
    // this class's override, which calls this method again without end.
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
    // Must follow the assignments of the figure and boundary colours above, from which it computes
    // the twins.
    DeriveChartColours();
}
