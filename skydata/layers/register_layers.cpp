/*
 * Registers the stream creator of the sky point selection under its class id, as a persistent
 * record.
 */
#include "skydata/layers/register_layers.h"

#include "framework/core/class_registry.h"
#include "skydata/layers/sky_point_selection.h"

void RegisterSkyLayerClasses()
{
    RegisterClassCreator(TSkyPointSelection::kClassId, CreateFromStream<TSkyPointSelection>,
                         ERegisteredKind::kPersistentRecord);
}
