#include "objectui/object_ui_registrar.h"

#include "framework/core/class_registry.h"
#include "objectui/constellation_info_window.h"
#include "objectui/custom_object_info_window.h"
#include "objectui/element_pane_asteroid.h"
#include "objectui/element_pane_comet.h"
#include "objectui/find_dialog.h"
#include "objectui/goto_dialog.h"
#include "objectui/goto_dialog_fields.h"
#include "objectui/hubble_info_window.h"
#include "objectui/info_window.h"
#include "objectui/messier_info_window.h"
#include "objectui/orbit_editor.h"
#include "objectui/planet_info_window.h"
#include "objectui/star_info_window.h"

void RegisterObjectUIClasses()
{
    RegisterClassCreator(TInfoWindow::kClassID, CreateFromStream<TInfoWindow>);
    RegisterClassCreator(TFindDialog::kClassID, CreateFromStream<TFindDialog>);
    RegisterClassCreator(TGotoDialog::kClassID, CreateFromStream<TGotoDialog>);
    RegisterClassCreator(TSignedIntegerField::kClassID, CreateFromStream<TSignedIntegerField>);
    RegisterClassCreator(TConstellationInfoWindow::kClassID, CreateFromStream<TConstellationInfoWindow>);
    RegisterClassCreator(TPlanetInfoWindow::kClassID, CreateFromStream<TPlanetInfoWindow>);
    RegisterClassCreator(TStarInfoWindow::kClassID, CreateFromStream<TStarInfoWindow>);
    RegisterClassCreator(TCustomObjectInfoWindow::kClassID, CreateFromStream<TCustomObjectInfoWindow>);
    RegisterClassCreator(THubbleInfoWindow::kClassID, CreateFromStream<THubbleInfoWindow>);
    RegisterClassCreator(TMessierInfoWindow::kClassID, CreateFromStream<TMessierInfoWindow>);
    RegisterClassCreator(TOrbitEditor::kClassID, CreateFromStream<TOrbitEditor>);
    RegisterClassCreator(TCometElementPane::kClassID, CreateFromStream<TCometElementPane>);
    RegisterClassCreator(TAsteroidElementPane::kClassID, CreateFromStream<TAsteroidElementPane>);
}
