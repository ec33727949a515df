/*
 * Registers the stream creators of the four guide option sets and of their shared panel. This has
 * to happen before a stored guide record or a panel layout naming these classes is read.
 */
#include "skydata/guides/register_guides.h"

#include "framework/core/class_registry.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_options_view.h"

void RegisterGuideFamily()
{
    RegisterClassCreator(TLocalGuideOptions::kClassId, CreateFromStream<TLocalGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TEquatorialGuideOptions::kClassId, CreateFromStream<TEquatorialGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TEclipticGuideOptions::kClassId, CreateFromStream<TEclipticGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TGalacticGuideOptions::kClassId, CreateFromStream<TGalacticGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    // Registered without the record kind: the panel is built from a layout, while the sets above
    // are saved data.
    RegisterClassCreator(TGuidesOptionsView::kClassID, CreateFromStream<TGuidesOptionsView>);
}
