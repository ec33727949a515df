/*
 * Registers the creator that rebuilds background options from a stream, filed under their class id
 * as a persistent record.
 */
#include "skydata/background/register_background.h"

#include "framework/core/class_registry.h"
#include "skydata/background/background_options.h"

void RegisterBackgroundFamily()
{
    RegisterClassCreator(TBackgroundOptions::kClassId, CreateFromStream<TBackgroundOptions>,
                         ERegisteredKind::kPersistentRecord);
}
