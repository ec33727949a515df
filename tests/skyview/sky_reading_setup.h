#pragma once

#include <cstdint>

#include "astro/orbit_element_classes.h"
#include "astro/ports/body_texture.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_record.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/installed.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/solar_system_classes.h"

// Registers the record classes of every sky layer and makes ready what
// reading a data folder calls on: the body scale tables, the graphics
// services (unless a test installed its own) and the planet data loading.
inline void PrepareSkyDataReading()
{
    RegisterSkyRecordClasses();
    RegisterOrbitElementClasses();
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    RegisterSkyViewClasses();
    InitBodyScaleTables();
    if (platform::Installed<TBodyTextureMaker>::Find() == nullptr) {
        InstallGraphicsServicesForTheRun();
    }
    InstallPlanetDataLoading();
}

// Puts the current options of every layer type that has them to their defaults.
inline void SetLayerOptionDefaults(TSkyLayerTypeList& types)
{
    for (std::int32_t position = 1; position <= types.Count(); ++position) {
        TSkyLayerType* type = types.TypeAt(position);
        if (type->currentOptions != nullptr) {
            type->currentOptions->SetDefaults();
        }
    }
}
