#pragma once

// A sky for the harnesses that read parts of a sky document: the record
// classes registered, a layer-type list of the background and the local
// guides installed as the program's, the global sky options and an options
// manager over them. No planet data, so a location on a body is refused.
// Made once and kept for the run, like the program's own.

#include <cstdint>

#include "astro/orbit_element_classes.h"
#include "astro/sky_record_classes.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/solar_system_classes.h"

namespace fuzz {

// The document versions a harness picks from with its first byte: 2 to 20.
inline constexpr std::int32_t kOldestDocumentVersion = 2;
inline constexpr std::int32_t kDocumentVersions = 19;

inline TSkyLayerTypeList& InitialiseSky()
{
    RegisterSkyRecordClasses();
    RegisterOrbitElementClasses();
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    RegisterSkyViewClasses();
    auto* types = new TSkyLayerTypeList();
    for (const EBuiltInLayerType builtIn : {EBuiltInLayerType::kBackground, EBuiltInLayerType::kLocalGuides}) {
        if (BuiltInLayerTypeMaker maker = BuiltInLayerTypeMakerFor(builtIn)) {
            types->AppendLayerType(maker());
        }
    }
    types->Sort();
    platform::Installed<TSkyLayerTypeList>::Install(types);
    CreateGlobalSkyOptions();
    gOptionsManager = new TOptionsManager(*types);
    return *types;
}

} // namespace fuzz
