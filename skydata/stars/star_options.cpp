/*
 * Keeps the star settings of one option set and moves them to and from a stream, a settings panel
 * and other sets. The stream layout depends on its version: groups of fields were added at
 * versions 3, 4 and 6, and reading and writing must test the same versions in the same order. A
 * setting added here needs its place in the reading constructor, WriteOwnFields, CopyOwnFields and
 * SetDefaults alike.
 */
#include "skydata/stars/star_options.h"

#include <algorithm>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/ports/sky_state.h"
#include "skydata/stars/star_options_view.h"

namespace {

// The first stream versions that hold the name and count fields, the spare
// value and the name-part switches.
constexpr std::int32_t kVersionWithStarFields = 3;
constexpr std::int32_t kVersionWithSpareValue = 4;
constexpr std::int32_t kVersionWithNameParts = 6;
// Named by STR# 10010 item 12: "Stars".
constexpr LayerOptionsIdentity kStarIdentity{.classId = TStarOptions::kClassId,
                                             .setId = kStarLayerId,
                                             .group = TStarOptions::kGroup,
                                             .nameItem = 12,
                                             .ownLabelsFlag = true,
                                             .showCommand = kStarsCommand,
                                             .showItem = TStarOptions::kShowStarsItem,
                                             .hideItem = TStarOptions::kHideStarsItem};
// The label colour of a new set: dark red.
constexpr TRGBColour kDefaultStarLabelColour{0xAAAA, 0, 0};

} // namespace

TStarOptions::TStarOptions() : TLayerOptions(kStarIdentity) {}

TStarOptions::TStarOptions(LStream& stream) : TLayerOptions(stream, kStarIdentity)
{
    // The base constructor has already read its part from the same stream, so these fields follow
    // directly. The version is a global that must be set before a set is constructed.
    const std::int32_t version = gOptionsStreamVersion;
    if (version >= kVersionWithStarFields) {
        standardNames = stream.ReadUInt8() != 0;
        showMagnitudes = stream.ReadUInt8() != 0;
        // A document must not ask for more labels than the panel offers:
        // placing them costs the square of their number.
        labelCount = std::clamp(stream.ReadSInt16(), kFewestStarLabels, kMostStarLabels);
        // The fields carry no tags, so the order of the reads is the format: one read too many or
        // too few would shift everything after it.
        starColours = stream.ReadUInt8() != 0;
        sizeOffset = stream.ReadSInt16();
    }
    if (version >= kVersionWithSpareValue) {
        spareValue = stream.ReadDouble();
    }
    if (version >= kVersionWithNameParts) {
        properName = stream.ReadUInt8() != 0;
        bayerLetter = stream.ReadUInt8() != 0;
        flamsteedNumber = stream.ReadUInt8() != 0;
        includeConstellation = stream.ReadUInt8() != 0;
    }
    // Read for every version, after whichever groups are present. A version 5 stream holds the
    // star fields, the spare value and then this byte, without the name parts.
    antialiased = stream.ReadUInt8() != 0;
}

// Mirrors the reading constructor field by field. The version is a parameter here, so a set can
// also be written in an older layout, which leaves out the later groups.
void TStarOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    if (version >= kVersionWithStarFields) {
        stream.WriteBoolean(standardNames);
        stream.WriteBoolean(showMagnitudes);
        stream.WriteSInt16(labelCount);
        stream.WriteBoolean(starColours);
        stream.WriteSInt16(sizeOffset);
    }
    if (version >= kVersionWithSpareValue) {
        stream.WriteDouble(spareValue);
    }
    if (version >= kVersionWithNameParts) {
        stream.WriteBoolean(properName);
        stream.WriteBoolean(bayerLetter);
        stream.WriteBoolean(flamsteedNumber);
        stream.WriteBoolean(includeConstellation);
    }
    stream.WriteBoolean(antialiased);
}

LView* TStarOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TStarOptionsView>(dialog, *this);
}

// Leaves out labelsShown, lessDetailWhileScrolling and colour, which SetDefaults sets but which
// are not among the fields copied here.
void TStarOptions::CopyOwnFields(const TStarOptions& other)
{
    standardNames = other.standardNames;
    showMagnitudes = other.showMagnitudes;
    labelCount = other.labelCount;
    antialiased = other.antialiased;
    starColours = other.starColours;
    sizeOffset = other.sizeOffset;
    spareValue = other.spareValue;
    properName = other.properName;
    bayerLetter = other.bayerLetter;
    flamsteedNumber = other.flamsteedNumber;
    includeConstellation = other.includeConstellation;
}

void TStarOptions::SetDefaults()
{
    // Runs first, so that the star values below replace the general ones and are not overwritten
    // by them.
    TOptionSet::SetDefaults();
    lessDetailWhileScrolling = true;
    labelsShown = false;
    standardNames = true;
    showMagnitudes = false;
    labelCount = kDefaultStarLabelCount;
    starColours = true;
    sizeOffset = kDefaultStarSizeOffset;
    spareValue = 0.0;
    antialiased = true;
    properName = false;
    bayerLetter = true;
    flamsteedNumber = false;
    includeConstellation = true;
    colour = kDefaultStarLabelColour;
    // Called once colour holds the new label colour, so it must stay below that assignment.
    DeriveChartColour();
}
