/*
 * Registers the option record and its panel as creatable classes and puts the two polygon file
 * readers into the loader's kind table. Registering the family also installs the readers, and the
 * installer can be called alone.
 */
#include "skydata/milkyway/register_milkyway.h"

#include <cstdint>

#include "framework/core/class_registry.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/milkyway/milky_way_options_view.h"

namespace {

// STR# 10041: the start-up progress text of the Milky Way's data file.
constexpr std::int16_t kReadingMilkyWayStep = 11;

} // namespace

void InstallMilkyWayDataLoading()
{
    DataFileKindFor(EDataFileKind::kMilkyWay) = DataFileKindEntry{kReadingMilkyWayStep, ReadMilkyWayFile};
    // Sets just the reader and leaves the rest of this entry as it was, whereas the entry above is
    // replaced whole.
    DataFileKindFor(EDataFileKind::kSecondMilkyWay).reader = ReadMilkyWayVariantFile;
}

void RegisterMilkyWayFamily()
{
    RegisterClassCreator(TMilkyWayOptions::kClassId, CreateFromStream<TMilkyWayOptions>,
                         ERegisteredKind::kPersistentRecord);
    InstallMilkyWayDataLoading();
    RegisterClassCreator(TMilkyWayOptionsView::kClassID, CreateFromStream<TMilkyWayOptionsView>);
}
