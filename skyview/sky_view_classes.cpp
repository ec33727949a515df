/*
 * Ties the class id of TSkyOptions to a creator that reads one from a stream.
 */
#include "skyview/sky_view_classes.h"

#include "framework/core/class_registry.h"
#include "skyview/sky_options.h"

void RegisterSkyViewClasses()
{
    RegisterClassCreator(TSkyOptions::kClassId, CreateFromStream<TSkyOptions>, ERegisteredKind::kPersistentRecord);
}
