#pragma once

#include <cstdint>

#include "skydata/ports/plug_ins.h"

class TSolarBody;

// The layer-type id of the planets layer, as plug-ins see it.
inline constexpr std::int32_t kPlanetsLayerTypeId = 10000;

// Fills the drawn-object record of a body for the plug-ins' object tests:
// its direction in frame 4, its id, layer, kind, magnitude, distance in
// 0.0001 au (kept within 32 bits) and screen point.
void FillDrawnObjectRecord(TSolarBody& body, PlugInObjectRecord& record);
