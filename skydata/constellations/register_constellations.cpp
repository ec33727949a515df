#include "skydata/constellations/register_constellations.h"

#include <cstdint>

#include "framework/core/class_registry.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_options_view.h"
#include "skydata/constellations/constellation_picture.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/constellations/constellation_tool_window.h"
#include "skydata/datafolder/data_folder_reading.h"

namespace {

// STR# 10041: the start-up progress text of the family's data files.
constexpr std::int16_t kReadingConstellationsStep = 16;

} // namespace

void RegisterConstellationFamily()
{
    RegisterClassCreator(TConstellationOptions::kClassId, CreateFromStream<TConstellationOptions>,
                         ERegisteredKind::kPersistentRecord);
    RegisterClassCreator(TConstellationOptionsView::kClassID, CreateFromStream<TConstellationOptionsView>);
    RegisterClassCreator(TConstellationToolWindow::kClassID, CreateFromStream<TConstellationToolWindow>);
    DataFileKindFor(EDataFileKind::kConstellationPictures) =
        DataFileKindEntry{kReadingConstellationsStep, ReadConstellationPictureFile};
    RegisterClassCreator(TConstellationSelection::kClassId, CreateFromStream<TConstellationSelection>,
                         ERegisteredKind::kPersistentRecord);
}
