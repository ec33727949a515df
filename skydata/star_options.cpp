/*
 * Keeps the star layer's options and moves them to and from versioned streams. The layout has no
 * field marks, so the stream constructor and Write must agree on order, widths and version tests.
 * A new option also needs a place in CopyFrom and SetDefaults.
 */
#include "skydata/star_options.h"

#include <algorithm>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "skydata/ports/sky_state.h"
#include "skydata/sky_layer_type.h"
#include "skydata/star_options_view.h"

namespace {

// Records up to this stream version carry the labels flag after the base
// record; later ones in it.
constexpr std::int32_t kLastVersionWithOwnLabelsFlag = 7;
// The first stream versions that hold the name and count fields, the spare
// value and the name-part switches.
constexpr std::int32_t kVersionWithStarFields = 3;
constexpr std::int32_t kVersionWithSpareValue = 4;
constexpr std::int32_t kVersionWithNameParts = 6;
// STR# 10010 item 12: "Stars".
constexpr std::int16_t kStarsNameItem = 12;
// The label colour of a new set: dark red.
constexpr TRGBColour kDefaultStarLabelColour{0xAAAA, 0, 0};

} // namespace

TStarOptions::TStarOptions()
{
    Identify(kClassId, kStarLayerId, kGroup, kStarsNameItem);
}

// The base class reads its part first, then the version decides what follows. Version 2 has the
// labels flag and antialiased; version 5 adds the star fields and the spare value; version 8 has
// the name parts as well but no labels flag here. Fields that the version lacks keep their initial
// values.
TStarOptions::TStarOptions(LStream& stream) : TOptionSet(stream)
{
    Identify(kClassId, kStarLayerId, kGroup, kStarsNameItem);
    // The version comes from a global and not from a parameter, so it must be set to that of the
    // stream before the object is made.
    const std::int32_t version = gOptionsStreamVersion;
    if (version <= kLastVersionWithOwnLabelsFlag) {
        labelsShown = stream.ReadUInt8() != 0;
    }
    if (version >= kVersionWithStarFields) {
        standardNames = stream.ReadUInt8() != 0;
        showMagnitudes = stream.ReadUInt8() != 0;
        // A document must not ask for more labels than the panel offers:
        // placing them costs the square of their number.
        labelCount = std::clamp(stream.ReadSInt16(), kFewestStarLabels, kMostStarLabels);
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
    // Stands last in every version, so it is read without a test; a wrong version test above would
    // shift it to another field's byte.
    antialiased = stream.ReadUInt8() != 0;
}

// Mirrors the stream constructor, but takes the version as a parameter. To read the result back,
// gOptionsStreamVersion has to hold the same number.
void TStarOptions::Write(LStream& stream, std::int32_t version) const
{
    TOptionSet::Write(stream, version);
    // Later versions hold this flag in the base record, so writing it here as well would shift all
    // that follows by a byte.
    if (version <= kLastVersionWithOwnLabelsFlag) {
        stream.WriteBoolean(labelsShown);
    }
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

void TStarOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/, bool& enabled,
                                     bool& usesMark, std::uint16_t& mark, LPascalString255& /*itemText*/)
{
    ShowCommandStatus(command, kStarsCommand, enabled, usesMark, mark);
}

bool TStarOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    // False tells the caller that the command is not this set's, and nothing has been changed.
    if (command != kStarsCommand) {
        return false;
    }
    ObeyShowCommand(state, kShowStarsItem, kHideStarsItem);
    return true;
}

LView* TStarOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TStarOptionsView>(dialog, *this);
}

// The base fields are copied from any option set, the star fields only when the other set is a
// TStarOptions too; otherwise they stay as they are.
void TStarOptions::CopyFrom(const TOptionSet& other)
{
    TOptionSet::CopyFrom(other);
    if (const auto* stars = dynamic_cast<const TStarOptions*>(&other)) {
        standardNames = stars->standardNames;
        showMagnitudes = stars->showMagnitudes;
        labelCount = stars->labelCount;
        antialiased = stars->antialiased;
        starColours = stars->starColours;
        sizeOffset = stars->sizeOffset;
        spareValue = stars->spareValue;
        properName = stars->properName;
        bayerLetter = stars->bayerLetter;
        flamsteedNumber = stars->flamsteedNumber;
        includeConstellation = stars->includeConstellation;
    }
}

// The base class goes first, so that the values given here for its fields, such as labelsShown and
// colour, are the ones that remain.
void TStarOptions::SetDefaults()
{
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
    // Of the three name parts only the Bayer letter is on, together with the constellation.
    properName = false;
    bayerLetter = true;
    flamsteedNumber = false;
    includeConstellation = true;
    colour = kDefaultStarLabelColour;
    // Must follow the assignment of colour, from which the chart colour is derived.
    DeriveChartColour();
}
