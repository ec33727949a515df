// Selection records as documents and undo actions store them: the first byte
// is the stream version they are read in, the rest a 'Sele' record (tag
// first) read through the class registry's persistent entry point with this
// library's classes registered, against a layer-type list of two types. A
// record that reads back must write back the bytes it was read from (the
// zero word of old streams aside) and be the same object as its copy.

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/ports/program_values.h"
#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/sky_data_classes.h"

namespace {

// Streams before this version carry a zero word after the kind, at offset 6.
constexpr std::int32_t kFirstUnpaddedVersion = 6;
constexpr std::size_t kPaddingOffset = 6;

class SelectionLayerType : public TSkyLayerType {
public:
    SelectionLayerType(std::int32_t layerId, std::int32_t order) : TSkyLayerType(0, 0, layerId, order) {}
    std::unique_ptr<TSkyLayer> CreateLayer(TSkyStateLayersInterface&) override { return nullptr; }
};

std::vector<std::uint8_t> WrittenSelection(const TSkyObjectSelection& selection)
{
    LHandleStream out;
    selection.Write(out);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(out.GetLength()));
    out.SetMarker(0, platform::PositionMode::FromStart);
    out.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

} // namespace

FUZZ_INITIALISE(sky_selection)
{
    fuzz::Initialise();
    RegisterSkyDataClasses();
    static TSkyLayerTypeList types;
    types.AddLayerType(std::make_unique<SelectionLayerType>(2000, 6000), false);
    types.AddLayerType(std::make_unique<SelectionLayerType>(2030, 10000), false);
    platform::Installed<TSkyLayerTypeList>::Install(&types);
    return 0;
}

FUZZ_TEST_ONE_INPUT(sky_selection)
{
    if (size == 0) {
        return 0;
    }
    gOptionsStreamVersion = data[0];
    std::vector<std::uint8_t> record(data + 1, data + size);
    LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
    try {
        const std::unique_ptr<TSkyObjectSelection> selection = ReadSkyObjectSelection(stream);
        std::vector<std::uint8_t> read(record.begin(), record.begin() + stream.GetMarker());
        if (gOptionsStreamVersion < kFirstUnpaddedVersion && read.size() >= kPaddingOffset + 2) {
            read[kPaddingOffset] = 0;
            read[kPaddingOffset + 1] = 0;
        }
        if (WrittenSelection(*selection) != read || !selection->IsSame(*selection->Clone())) {
            std::abort();
        }
        selection->GetIdentityCode();
        selection->HasInfoWindow();
    } catch (const platform::CodeException&) {
    }
    gOptionsStreamVersion = kCurrentStreamVersion;
    return 0;
}
