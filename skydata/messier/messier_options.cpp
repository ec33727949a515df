/*
 * Holds the settings of the Messier layer and carries them to and from a versioned record. The
 * stream constructor and WriteOwnFields mirror each other in field order, widths and version
 * limits, so a change to one needs the same change to the other. SetDefaults and Reset both take
 * the base's defaults first, then the shared values, then the few that differ. The chart copies of
 * the two area colours are left out of the record and derived again after reading.
 */
#include "skydata/messier/messier_options.h"

#include <algorithm>

#include "framework/io/colour_stream.h"
#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "skydata/messier/messier_options_view.h"

namespace {

// The first stream versions with the outline byte, and with the fill byte
// and the two colours.
constexpr std::int32_t kMessierVersionWithOutline = 5;
constexpr std::int32_t kMessierVersionWithFillAndColours = 6;
// Named by STR# 10010 item 14: "Messier".
constexpr LayerOptionsIdentity kMessierIdentity{.classId = TMessierOptions::kClassId,
                                                .setId = kMessierLayerId,
                                                .group = TMessierOptions::kGroup,
                                                .nameItem = 14,
                                                .ownLabelsFlag = true,
                                                .showCommand = kMessierCommand,
                                                .showItem = TMessierOptions::kShowObjectsItem,
                                                .hideItem = TMessierOptions::kHideObjectsItem};
// The three values after the symbols byte that no version uses.
constexpr int kUnusedMessierRecordValues = 3;

constexpr TRGBColour kDefaultMessierOutlineColour{0x2222, 0x2222, 0x2222};
constexpr TRGBColour kDefaultMessierFillColour{0x1111, 0, 0};
constexpr TRGBColour kMessierLabelWhite{0xFFFF, 0xFFFF, 0xFFFF};
// SetDefaults dims the photographs a little: 0.9.
constexpr std::int32_t kDefaultMessierBrightness = 0xE666;

} // namespace

TMessierOptions::TMessierOptions() : TLayerOptions(kMessierIdentity) {}

// The base reads its part of the record first; the Messier fields follow in the order in which
// WriteOwnFields puts them.
TMessierOptions::TMessierOptions(LStream& stream) : TLayerOptions(stream, kMessierIdentity)
{
    const std::int32_t version = gOptionsStreamVersion;
    numbers = stream.ReadUInt8() != 0;
    names = stream.ReadUInt8() != 0;
    symbols = stream.ReadUInt8() != 0;
    // Read and dropped, to bring the stream to the pictures byte.
    for (int unused = 0; unused < kUnusedMessierRecordValues; ++unused) {
        stream.ReadSInt16();
    }
    pictures = stream.ReadUInt8() != 0;
    quality = stream.ReadSInt32();
    // The blitter blends only at levels of 0 to full.
    brightness = std::clamp(stream.ReadSInt32(), 0, kMessierFullBrightness);
    outline = version >= kMessierVersionWithOutline ? stream.ReadUInt8() != 0 : true;
    // A version 5 record ends after the outline byte, so reading on would take bytes that belong
    // to whatever follows it.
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

// The version decides which fields go out, so that a record written for an older version has
// exactly the length its reader expects.
void TMessierOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(numbers);
    stream.WriteBoolean(names);
    stream.WriteBoolean(symbols);
    for (int unused = 0; unused < kUnusedMessierRecordValues; ++unused) {
        // Zeros hold the places of the three values that the constructor skips.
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
        // The fill colour goes before the outline colour, as in the constructor; both have the
        // same form, so a swap would go unnoticed and exchange them.
        WriteRGBColour(stream, fillColour);
        WriteRGBColour(stream, outlineColour);
    }
}

// The panel keeps a pointer to the set it is given and writes changes straight into it, so the set
// must outlive the panel.
LView* TMessierOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TMessierOptionsView>(dialog, *this);
}

// The chart colours are copied as they stand, not derived. A new field has to be added here as
// well as to reading and writing.
void TMessierOptions::CopyOwnFields(const TMessierOptions& other)
{
    numbers = other.numbers;
    names = other.names;
    symbols = other.symbols;
    pictures = other.pictures;
    quality = other.quality;
    brightness = other.brightness;
    outline = other.outline;
    fill = other.fill;
    outlineColour = other.outlineColour;
    fillColour = other.fillColour;
    chartOutlineColour = other.chartOutlineColour;
    chartFillColour = other.chartFillColour;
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
    // The base's defaults come first, as they would otherwise undo the Hide and the values set
    // below.
    TOptionSet::SetDefaults();
    Hide();
    SetSharedDefaults();
    symbols = true;
    brightness = kMessierFullBrightness;
}

// Sets what SetDefaults and Reset have in common; symbols and brightness are left to the callers.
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
    // Both derivations must follow the colours above, since they work from the values just set.
    DeriveChartColour();
    DeriveAreaChartColours();
}

// Has to run after a change to either area colour, or the chart would go on using the old one.
void TMessierOptions::DeriveAreaChartColours()
{
    chartOutlineColour = InvertColourValue(outlineColour);
    chartFillColour = InvertColourValue(fillColour);
}
