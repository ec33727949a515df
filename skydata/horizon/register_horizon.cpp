/*
 * Registers the stream creators of the horizon's options, its panel and the Scenery popup; only
 * the options are a persistent record, and all three must be known before a stream names them.
 */
#include "skydata/horizon/register_horizon.h"

#include "framework/core/class_registry.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/horizon/horizon_options_view.h"
#include "skydata/horizon/scenery_popup.h"

void RegisterHorizonFamily()
{
    RegisterClassCreator(THorizonOptions::kClassId, CreateFromStream<THorizonOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(THorizonOptionsView::kClassID, CreateFromStream<THorizonOptionsView>);
    RegisterClassCreator(TSceneryPopup::kClassID, CreateFromStream<TSceneryPopup>);
}
