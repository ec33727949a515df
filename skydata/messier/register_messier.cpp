#include "skydata/messier/register_messier.h"

#include <cstdint>

#include "framework/core/class_registry.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_options.h"
#include "skydata/messier/messier_options_view.h"
#include "skydata/messier/messier_selection.h"

namespace {

// STR# 10041: the start-up progress text of the family's data files.
constexpr std::int16_t kReadingMessierStep = 12;

} // namespace

void RegisterMessierFamily()
{
    RegisterClassCreator(TMessierOptions::kClassId, CreateFromStream<TMessierOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TMessierSelection::kClassId, CreateFromStream<TMessierSelection>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TMessierOptionsView::kClassID, CreateFromStream<TMessierOptionsView>);
    DataFileKindFor(EDataFileKind::kMessier) = DataFileKindEntry{kReadingMessierStep, ReadMessierFile};
}

void StartMessierFamily()
{
    CreateGenericDeepSkyPicture();
}
