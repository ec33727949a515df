#include "skydata/sky_data_classes.h"

#include "framework/core/class_registry.h"
#include "skydata/background_options.h"
#include "skydata/constellation_options.h"
#include "skydata/constellation_options_view.h"
#include "skydata/constellation_picture.h"
#include "skydata/constellation_selection.h"
#include "skydata/constellation_tool_window.h"
#include "skydata/custom_object_selection.h"
#include "skydata/custom_objects_layer_type.h"
#include "skydata/custom_objects_options.h"
#include "skydata/custom_objects_options_view.h"
#include "skydata/gsc_catalogue.h"
#include "skydata/gsc_star_selection.h"
#include "skydata/guide_options.h"
#include "skydata/guides_options_view.h"
#include "skydata/horizon_options.h"
#include "skydata/horizon_options_view.h"
#include "skydata/legend_pane.h"
#include "skydata/messier_layer_type.h"
#include "skydata/messier_options.h"
#include "skydata/messier_options_view.h"
#include "skydata/messier_selection.h"
#include "skydata/milky_way_layer_type.h"
#include "skydata/milky_way_options.h"
#include "skydata/milky_way_options_view.h"
#include "skydata/onscreen_info_options.h"
#include "skydata/onscreen_info_options_view.h"
#include "skydata/sao_catalogue.h"
#include "skydata/sao_star_selection.h"
#include "skydata/scenery_popup.h"
#include "skydata/sky_point_selection.h"
#include "skydata/star_layer_type.h"
#include "skydata/star_options.h"
#include "skydata/star_options_view.h"

void RegisterSkyDataClasses()
{
    RegisterClassCreator(TSkyPointSelection::kClassId, CreateFromStream<TSkyPointSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TSAOStarSelection::kClassId, CreateFromStream<TSAOStarSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TBackgroundOptions::kClassId, CreateFromStream<TBackgroundOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TOnscreenInfoOptions::kClassId, CreateFromStream<TOnscreenInfoOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TGSCStarSelection::kClassId, CreateFromStream<TGSCStarSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TStarOptions::kClassId, CreateFromStream<TStarOptions>, ERegisteredKind::kPersistentRecord);
    StarCatalogueMakerFor(EDataFileKind::kSaoStars) = MakeSAOCatalogue;
    StarCatalogueMakerFor(EDataFileKind::kGuideStarRegion) = MakeGSCCatalogue;
    RegisterClassCreator(THorizonOptions::kClassId, CreateFromStream<THorizonOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TOnscreenInfoOptionsView::kClassID, CreateFromStream<TOnscreenInfoOptionsView>);
    RegisterClassCreator(TStarOptionsView::kClassID, CreateFromStream<TStarOptionsView>);
    RegisterClassCreator(THorizonOptionsView::kClassID, CreateFromStream<THorizonOptionsView>);
    RegisterClassCreator(TLocalGuideOptions::kClassId, CreateFromStream<TLocalGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TEquatorialGuideOptions::kClassId, CreateFromStream<TEquatorialGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TEclipticGuideOptions::kClassId, CreateFromStream<TEclipticGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TGalacticGuideOptions::kClassId, CreateFromStream<TGalacticGuideOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TGuidesOptionsView::kClassID, CreateFromStream<TGuidesOptionsView>);
    RegisterClassCreator(TMessierOptions::kClassId, CreateFromStream<TMessierOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TMessierSelection::kClassId, CreateFromStream<TMessierSelection>,
                         ERegisteredKind::kPersistentRecord);
    DataFileKindFor(EDataFileKind::kMessier).reader = ReadMessierFile;
    RegisterClassCreator(TMessierOptionsView::kClassID, CreateFromStream<TMessierOptionsView>);
    RegisterClassCreator(TMilkyWayOptions::kClassId, CreateFromStream<TMilkyWayOptions>,
                         ERegisteredKind::kPersistentRecord);
    InstallMilkyWayDataLoading();
    RegisterClassCreator(TMilkyWayOptionsView::kClassID, CreateFromStream<TMilkyWayOptionsView>);
    RegisterClassCreator(TConstellationOptions::kClassId, CreateFromStream<TConstellationOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TConstellationOptionsView::kClassID, CreateFromStream<TConstellationOptionsView>);
    RegisterClassCreator(TConstellationToolWindow::kClassID, CreateFromStream<TConstellationToolWindow>);
    DataFileKindFor(EDataFileKind::kConstellationPictures).reader = ReadConstellationPictureFile;
    RegisterClassCreator(TCustomObjectsOptions::kClassId, CreateFromStream<TCustomObjectsOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TCustomObjectSelection::kClassId, CreateFromStream<TCustomObjectSelection>,
                         ERegisteredKind::kPersistentRecord);
    DataFileKindFor(EDataFileKind::kCustomCatalogue).reader = ReadCustomCatalogueFile;
    RegisterClassCreator(TCustomObjectsOptionsView::kClassID, CreateFromStream<TCustomObjectsOptionsView>);
    RegisterClassCreator(TLegendPane::kClassID, CreateFromStream<TLegendPane>);
    RegisterClassCreator(TConstellationSelection::kClassId, CreateFromStream<TConstellationSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TSceneryPopup::kClassID, CreateFromStream<TSceneryPopup>);
}
