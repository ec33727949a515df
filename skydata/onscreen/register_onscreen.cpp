/*
 * Registers the creators that build the option set and its panel from a stream, so it has to run
 * before either is read.
 */
#include "skydata/onscreen/register_onscreen.h"

#include "framework/core/class_registry.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "skydata/onscreen/onscreen_info_options_view.h"

void RegisterOnscreenInfoFamily()
{
    RegisterClassCreator(TOnscreenInfoOptions::kClassId, CreateFromStream<TOnscreenInfoOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TOnscreenInfoOptionsView::kClassID, CreateFromStream<TOnscreenInfoOptionsView>);
}
