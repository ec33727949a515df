/*
 * Enters the custom catalogue classes and their file reader into two tables: the class registry,
 * which finds a stream constructor by class id, and the data file kinds, which find a reader by a
 * file's first byte. It must run before the data folders are read, because ReadDataFile passes
 * over a kind that has no reader.
 */
#include "skydata/custom/register_custom.h"

#include <cstdint>

#include "framework/core/class_registry.h"
#include "skydata/custom/custom_object_selection.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/custom/custom_objects_options_view.h"
#include "skydata/custom/legend_pane.h"
#include "skydata/datafolder/data_folder_reading.h"

namespace {

// STR# 10041: the start-up progress text of the family's data files.
constexpr std::int16_t kReadingCustomDataStep = 10;

} // namespace

void RegisterCustomObjectFamily()
{
    RegisterClassCreator(TCustomObjectsOptions::kClassId, CreateFromStream<TCustomObjectsOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TCustomObjectSelection::kClassId, CreateFromStream<TCustomObjectSelection>,
                         ERegisteredKind::kPersistentRecord);
    DataFileKindFor(EDataFileKind::kCustomCatalogue) =
        DataFileKindEntry{kReadingCustomDataStep, ReadCustomCatalogueFile};
    RegisterClassCreator(TCustomObjectsOptionsView::kClassID, CreateFromStream<TCustomObjectsOptionsView>);
    RegisterClassCreator(TLegendPane::kClassID, CreateFromStream<TLegendPane>);
}
