#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/file_locations.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/ports/program_alerts.h"

class LFileStream;
class TGlobalSkyGrid;
class TSkyLayerTypeList;

// The catalogue of the Earth's extras from the first kind-3 data file; the
// Earth's drawing takes it for the body with id 4. Null until one is read,
// and deleted by the application's shutdown.
inline TChunkedCatalogue* gEarthExtrasCatalogue = nullptr;
// The grid of that catalogue's cells over the Earth's surface, on the
// catalogue's edge tables, every cell marked visible; made and deleted with
// the catalogue.
inline TGlobalSkyGrid* gGlobalSkyGrid = nullptr;

// The kinds of data file, told by the file's first byte.
enum class EDataFileKind : std::uint8_t {
    kSaoStars = 0,
    kPlanets = 2,
    kEarthExtras = 3,
    kMilkyWay = 4,
    kSecondMilkyWay = 5,
    kMessier = 6,
    kGuideStarRegion = 7,
    kCustomCatalogue = 8,
    kConstellationPictures = 9,
};
inline constexpr int kDataFileKindCount = 10;

// Reads one data file of a kind. The stream stands after the kind byte; the
// entry takes it over when it makes something on it, and a stream it leaves
// is closed. How the file's chunks are reached follows the folder it lies in.
using DataFileKindReader = void (*)(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream,
                                    ECatalogueAccess access);
struct DataFileKindEntry {
    std::int16_t progressItem = 0;   // STR# 10041; 0 shows nothing
    DataFileKindReader reader = nullptr;   // none: the file is closed
};
// The entry of kinds 0 to 9; the loader fills the star, planet and Earth
// kinds, each layer family's registration the entry of its own kind. Kinds
// without a reader, and every other kind, are closed without a word.
DataFileKindEntry& DataFileKindFor(EDataFileKind kind);

// Where the program's shipped data lies; tests point it at a folder of their
// own.
using DataFolderLocator = std::filesystem::path (*)();
inline DataFolderLocator gProgramDataFolder = platform::ProgramDataFolder;

// Says on the standard error that a data file was left out, with the error
// that stopped it (a toolbox number, or a four-letter code in quotes).
void ReportLeftOutDataFile(const std::filesystem::path& file, std::int32_t errorCode);

// Shows one of the two alerts of start-up data reading as the program does.
void ShowDataFolderAlert(EDataFolderAlert alert);
