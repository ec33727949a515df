// Options files as the Use Options menu, the open dialog and the default
// options file give them: the bytes are written to a file and read into the
// current sets of a small layer-type list (the background, the local guides
// and the planets with their horizon and comet sets) and the global sky
// options; then the current sets are written back as a list.

#include <cstdint>
#include <memory>

#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "fuzz/fuzz_support.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"

namespace {

// Made once and kept for the whole run: the manager saves the defaults when
// it ends, which a fuzzing run has no use for.
TOptionsManager* gOptionsFileFuzzManager = nullptr;

} // namespace

FUZZ_INITIALISE(options_file)
{
    fuzz::Initialise();
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    RegisterSkyViewClasses();
    CreateGlobalSkyOptions();
    auto* types = new TSkyLayerTypeList();
    for (const EBuiltInLayerType builtIn : {EBuiltInLayerType::kBackground, EBuiltInLayerType::kLocalGuides}) {
        types->AppendLayerType(BuiltInLayerTypeMakerFor(builtIn)());
    }
    types->AppendLayerType(std::make_unique<TPlanetsLayerType>());
    types->Sort();
    gOptionsFileFuzzManager = new TOptionsManager(*types);
    return 0;
}

FUZZ_TEST_ONE_INPUT(options_file)
{
    const auto file = fuzz::WriteScratchFile("input.ovo", data, size);
    gOptionsFileFuzzManager->ReadOptionsFile(file);
    LHandleStream written;
    gOptionsFileFuzzManager->WriteOptionSets(written, kCurrentStreamVersion);
    return 0;
}
