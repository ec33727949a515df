// A Messier data file of these bytes, read as the loader reads it, then every
// object's texts and directions asked for.

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/code_exception.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_outline.h"
#include "skydata/messier/messier_selection.h"
#include "skydata/sky_data_classes.h"

// Loads a data file into a fresh layer-type list, looks up the Messier layer type and checks each
// object it gives out. A refused file or one without that layer ends the input early, while a
// negative distance, a size not above zero or an outline of more than 128 points aborts the run.
FUZZ_INITIALISE(messier_file)
{
    RegisterSkyDataClasses();
    return fuzz::Initialise();
}

FUZZ_TEST_ONE_INPUT(messier_file)
{
    const std::filesystem::path path = fuzz::WriteScratchFile("Messier.ssd", data, size);
    TSkyLayerTypeList list;
    try {
        list.ReadDataFile(path, nullptr, ECatalogueAccess::kLoaded);
    } catch (const platform::CodeException&) {
        return 0;
    }
    auto* type = dynamic_cast<TMessierLayerType*>(list.FindLayerType(kMessierLayerId));
    if (type == nullptr) {
        return 0;
    }
    // Goes from 0 to one past the count, so Object has to give a usable reference for those end
    // numbers too.
    for (std::int32_t number = 0; number <= kMessierObjectCount + 1; ++number) {
        MessierObject& object = type->Object(number);
        LPascalString255 text;
        object.GetName(text, true, true);
        object.GetDesignationText(text);
        object.GetKindName(text);
        if (object.distance < 0.0F || object.nominalSize <= 0) {
            std::abort();
        }
        // Corners anywhere in the 24.8 range make rings without overflow.
        const auto& c = object.corners;
        // The last two corners are swapped on the way in: stored corners 0, 1, 2, 3 are passed as
        // 0, 1, 3, 2.
        const MessierOutline ring({c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[3].x, c[3].y}, {c[2].x, c[2].y});
        if (ring.Points().size() > 128) {
            std::abort();
        }
    }
    return 0;
}
