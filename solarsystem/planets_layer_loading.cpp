/*
 * Registers a reader for planet data files that adds each file to the planets layer type's
 * database, making the type when the list has none.
 */
#include "solarsystem/planets_layer_loading.h"

#include <filesystem>
#include <memory>

#include "astro/planet_database.h"
#include "framework/io/file_stream.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer_type.h"

namespace {

void ReadPlanetFileIntoLayerType(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess)
{
    auto* type = dynamic_cast<TPlanetsLayerType*>(list.FindLayerType(kPlanetsLayerId));
    if (type == nullptr) {
        auto made = std::make_unique<TPlanetsLayerType>();
        // The plain pointer is kept because ownership moves to the list on the next line.
        type = made.get();
        list.AppendLayerType(std::move(made));
    }
    list.planetDatabase = &type->GetPlanetDatabase();
    // The path is copied first, as the stream is given away in the next call.
    const std::filesystem::path file = stream->Specifier().path;
    list.NoteLeftOutPictures(file, list.planetDatabase->AddFile(std::move(stream)));
}

} // namespace

void InstallPlanetDataLoading()
{
    DataFileKindFor(EDataFileKind::kPlanets).reader = ReadPlanetFileIntoLayerType;
}
