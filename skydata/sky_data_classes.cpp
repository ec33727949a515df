#include "skydata/sky_data_classes.h"

#include "framework/core/class_registry.h"
#include "skydata/sky_point_selection.h"

void RegisterSkyDataClasses()
{
    RegisterClassCreator(TSkyPointSelection::kClassId, CreateFromStream<TSkyPointSelection>,
                         ERegisteredKind::kPersistentRecord);
}
