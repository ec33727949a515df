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
#include "skydata/sky_data_classes.h"
#include "skydata/sky_layer_type_list.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"

namespace {

// Made once and kept for the whole run: the manager saves the defaults when
// it ends, which a fuzzing run has no use for.
TOptionsManager* gFuzzManager = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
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
    gFuzzManager = new TOptionsManager(*types);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzz::WriteScratchFile("input.ovo", data, size);
    gFuzzManager->ReadOptionsFile(file);
    LHandleStream written;
    gFuzzManager->WriteOptionSets(written, kCurrentStreamVersion);
    return 0;
}
