#include "skydata/stars/register_stars.h"

#include "framework/core/class_registry.h"
#include "skydata/stars/gsc_catalogue.h"
#include "skydata/stars/gsc_star_selection.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/star_options_view.h"

void RegisterStarFamily()
{
    RegisterClassCreator(TSAOStarSelection::kClassId, CreateFromStream<TSAOStarSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TGSCStarSelection::kClassId, CreateFromStream<TGSCStarSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TStarOptions::kClassId, CreateFromStream<TStarOptions>, ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TStarOptionsView::kClassID, CreateFromStream<TStarOptionsView>);
    StarCatalogueMakerFor(EDataFileKind::kSaoStars) = MakeSAOCatalogue;
    StarCatalogueMakerFor(EDataFileKind::kGuideStarRegion) = MakeGSCCatalogue;
}
