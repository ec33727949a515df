/*
 * Registers the creator that makes TSkyPointSelection records back from a stream, found by their
 * class id.
 */
#include "skydata/register_layers.h"

#include "framework/core/class_registry.h"
#include "skydata/sky_point_selection.h"

void RegisterSkyLayerClasses()
{
    RegisterClassCreator(TSkyPointSelection::kClassId, CreateFromStream<TSkyPointSelection>,
                         ERegisteredKind::kPersistentRecord);
}
