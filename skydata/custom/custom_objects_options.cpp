/*
 * Keeps, reads and writes the options of one custom catalogue's layer and answers its menu
 * command. A set holds no pointer to its catalogue, only the layer id, and looks up the type
 * whenever it needs the command number. The reading constructor and WriteOwnFields must keep the
 * same field order and version tests, or records no longer read back.
 */
#include "skydata/custom/custom_objects_options.h"

#include <algorithm>

#include "framework/io/stream.h"
#include "framework/ports/program_values.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options_view.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"

namespace {

// Each set takes its id and name from its catalogue, and its command
// from the catalogue's number.
constexpr LayerOptionsIdentity kCustomObjectsIdentity{.classId = TCustomObjectsOptions::kClassId,
                                                      .group = TCustomObjectsOptions::kGroup,
                                                      .ownLabelsFlag = true};
// Only records of this version carry three unused words.
constexpr std::int32_t kCustomVersionWithUnusedWords = 7;
constexpr int kUnusedCustomWords = 3;
// Records after this version carry the number of labels.
constexpr std::int32_t kLastCustomVersionWithoutLabelCount = 6;

} // namespace

TCustomObjectsOptions::TCustomObjectsOptions(std::int32_t layerId, const TSkyLayerType& type)
    : TLayerOptions(kCustomObjectsIdentity)
{
    id = layerId;
    SetName(type.name);
}

TCustomObjectsOptions::TCustomObjectsOptions(LStream& stream) : TLayerOptions(stream, kCustomObjectsIdentity)
{
    const std::int32_t version = gOptionsStreamVersion;
    limitByMagnitude = stream.ReadUInt8() != 0;
    // The blitter blends only at levels of 0 to full.
    brightness = std::clamp(stream.ReadSInt32(), 0, kCustomFullBrightness);
    id = stream.ReadSInt32();
    // The words sit between the id and the number of labels, so they must be consumed for the next
    // read to start in the right place. Version 6 ends at the id, version 7 has the three words
    // and then the number, and version 8 has the number straight after the id.
    if (version == kCustomVersionWithUnusedWords) {
        for (int unused = 0; unused < kUnusedCustomWords; ++unused) {
            stream.ReadInt16();
        }
    }
    // Older records leave the number at its initial 10. A stored 0 becomes 1 and a stored 200
    // becomes 80.
    if (version > kLastCustomVersionWithoutLabelCount) {
        // The label list needs room for at least one label.
        labelCount = std::clamp(stream.ReadSInt16(), kFewestCustomLabels, kMostCustomLabels);
    }
    // Without a matching type the id is still kept, so the set can be written back under the same
    // id.
    if (const TCustomObjectsLayerType* type = FindCustomLayerType(id)) {
        SetName(type->name);
    }
}

void TCustomObjectsOptions::WriteOwnFields(LStream& stream, std::int32_t version) const
{
    stream.WriteBoolean(limitByMagnitude);
    stream.WriteSInt32(brightness);
    stream.WriteSInt32(id);
    // Zeros fill the places that the reader skips in this version.
    if (version == kCustomVersionWithUnusedWords) {
        for (int unused = 0; unused < kUnusedCustomWords; ++unused) {
            stream.WriteInt16(0);
        }
    }
    if (version > kLastCustomVersionWithoutLabelCount) {
        stream.WriteSInt16(labelCount);
    }
}

std::int32_t TCustomObjectsOptions::CatalogueCommand() const
{
    const TCustomObjectsLayerType* type = FindCustomLayerType(id);
    // Zero can stand for no catalogue because the numbers start at 5220.
    return type != nullptr ? type->catalogueNumber : 0;
}

void TCustomObjectsOptions::FindCommandStatus(std::int32_t command, TSkyStateLayersInterface* /*state*/,
                                              bool& enabled, bool& usesMark, std::uint16_t& mark,
                                              LPascalString255& /*itemText*/)
{
    const std::int32_t own = CatalogueCommand();
    // Without a catalogue only the enabled flag is set; the mark arguments stay as the caller
    // passed them.
    if (own == 0) {
        enabled = false;
        return;
    }
    ShowCommandStatus(command, own, enabled, usesMark, mark);
}

bool TCustomObjectsOptions::ObeyCommand(std::int32_t command, TSkyStateLayersInterface* state)
{
    const std::int32_t own = CatalogueCommand();
    // The test for 0 comes first because a command of 0 would otherwise match a set that has no
    // catalogue.
    if (own == 0 || command != own) {
        return false;
    }
    ObeyShowCommand(state, kShowObjectsItem, kHideObjectsItem);
    return true;
}

LView* TCustomObjectsOptions::OpenOptionsPanel(LView& dialog)
{
    return OpenSettingsPanel<TCustomObjectsOptionsView>(dialog, *this);
}

void TCustomObjectsOptions::CopyOwnFields(const TCustomObjectsOptions& other)
{
    // The id is copied too, so the set then answers the command of the other set's catalogue.
    id = other.id;
    labelCount = other.labelCount;
    limitByMagnitude = other.limitByMagnitude;
    brightness = other.brightness;
}

void TCustomObjectsOptions::SetDefaults()
{
    // The base's defaults come first so that the values set below replace them.
    TOptionSet::SetDefaults();
    Hide();
    lessDetailWhileScrolling = false;
    labelsShown = false;
    labelCount = kDefaultCustomLabels;
    colour = kDefaultLabelColour;
    DeriveChartColour();
    limitByMagnitude = true;
    brightness = kCustomFullBrightness;
}
