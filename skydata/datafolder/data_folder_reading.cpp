/*
 * Reads the data files at start-up and passes each to the reader of its kind. ReadDataFolders goes
 * through the shipped folder, the user's folder and a second folder on a named volume;
 * ReadDataFolder picks out the data files of one folder, and ReadDataFile uses the first byte to
 * find the reader in a table that other families also fill. A file that fails with a CodeException
 * is left out and counted, and the count decides whether an alert follows. If the shipped folder
 * gives no whole solar system, the program ends.
 */
#include "skydata/datafolder/data_folder_reading.h"

#include <array>
#include <cstdio>
#include <string>

#include "astro/astro_strings.h"
#include "astro/planet_database.h"
#include "framework/core/pascal_string.h"
#include "framework/io/directory_iterator.h"
#include "framework/io/file_services.h"
#include "framework/io/file_stream.h"
#include "framework/io/file_types.h"
#include "framework/windows/alerts.h"
#include "graphics/global_sky_grid.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/program_exit.h"
#include "platform/text_encoding.h"
#include "skydata/datafolder/data_file_header.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/startup_progress.h"
#include "skydata/stars/star_layer_type.h"

namespace {

// STR# 10041: the start-up progress texts of the kinds the loader reads
// itself; each layer family's registration enters its own.
constexpr std::int16_t kReadingSaoStarsStep = 7;
constexpr std::int16_t kReadingHubbleStarsStep = 8;
constexpr std::int16_t kReadingPlanetsStep = 9;
constexpr std::int16_t kReadingEarthExtrasStep = 13;

constexpr std::int16_t kNoPlanetDataItem = 1;
constexpr std::int16_t kQuitItem = 26;
constexpr std::int16_t kFilesSkippedItem = 28;
constexpr int kNoPlanetDataExitStatus = 1;

void ReadPlanetData(TSkyLayerTypeList& list, std::unique_ptr<LFileStream>& stream, ECatalogueAccess)
{
    // Copied before the stream is handed over in the next statement, since the path is still
    // needed for the report.
    const std::filesystem::path file = stream->Specifier().path;
    list.NoteLeftOutPictures(file, list.TakePlanetDatabase().AddFile(std::move(stream)));
}

void ReadEarthExtras(TSkyLayerTypeList&, std::unique_ptr<LFileStream>& stream, ECatalogueAccess access)
{
    // The first file of this kind wins; a later one is left unread and its stream is closed by
    // ReadDataFile.
    if (gEarthExtrasCatalogue != nullptr) {
        return;
    }
    try {
        std::unique_ptr<TChunkedCatalogue> catalogue = ReadChunkedCatalogue(std::move(stream), access);
        // The grid is built on the catalogue's own edge tables, so the two globals must be set and
        // cleared together.
        auto grid =
            std::make_unique<TGlobalSkyGrid>(catalogue->Columns(), catalogue->Rows(), catalogue->GetEdgeTables());
        grid->MarkAllVisible();
        delete gGlobalSkyGrid;
        gGlobalSkyGrid = grid.release();
        gEarthExtrasCatalogue = catalogue.release();
    } catch (...) {
        // A failure leaves both globals null, never one without the other, and the error goes on
        // to the caller.
        delete gGlobalSkyGrid;
        gGlobalSkyGrid = nullptr;
        delete gEarthExtrasCatalogue;
        gEarthExtrasCatalogue = nullptr;
        throw;
    }
}

std::array<DataFileKindEntry, kDataFileKindCount>& DataFileKinds()
{
    // The position is the kind, so the order matters: planets stand at 2, the Earth's extras at 3
    // and guide star regions at 7. Empty entries can be filled through DataFileKindFor.
    static std::array<DataFileKindEntry, kDataFileKindCount> kinds = {
        DataFileKindEntry{kReadingSaoStarsStep, ReadSaoStarFile},
        DataFileKindEntry{0, nullptr},
        DataFileKindEntry{kReadingPlanetsStep, ReadPlanetData},
        DataFileKindEntry{kReadingEarthExtrasStep, ReadEarthExtras},
        DataFileKindEntry{0, nullptr},
        DataFileKindEntry{0, nullptr},
        DataFileKindEntry{0, nullptr},
        DataFileKindEntry{kReadingHubbleStarsStep, ReadGuideStarRegionFile},
        DataFileKindEntry{0, nullptr},
        DataFileKindEntry{0, nullptr},
    };
    return kinds;
}

std::string ErrorText(std::int32_t code)
{
    // Negative codes down to -32767 are printed as numbers, so -43 gives "-43". Any other code is
    // taken as four characters, high byte first: 0x61737274 gives 'asrt'.
    if (code < 0 && code > -32768) {
        return std::to_string(code);
    }
    const auto four = static_cast<std::uint32_t>(code);
    return std::string("'") + static_cast<char>(four >> 24) + static_cast<char>(four >> 16) +
           static_cast<char>(four >> 8) + static_cast<char>(four) + "'";
}

// The folder on the volume that carries the program's name, or empty.
std::filesystem::path SecondDataFolder()
{
    std::filesystem::path mountPoint;
    const LPascalString255 label(kDistanceUnitTexts, kProgramVolumeText);
    if (!FindVolumeByName(label.Text(), mountPoint)) {
        return {};
    }
    std::string name(LPascalString255(kDistanceUnitTexts, kSecondDataFolderText).Text());
    // Trailing backslashes are path separators here, not part of the name: "Sky\" becomes "Sky".
    while (!name.empty() && name.back() == '\\') {
        name.pop_back();
    }
    // An empty name would otherwise make the root of the volume the data folder.
    if (name.empty()) {
        return {};
    }
    return mountPoint / platform::Win1252ToUtf8(name);
}

} // namespace

DataFileKindEntry& DataFileKindFor(EDataFileKind kind)
{
    // at() throws std::out_of_range for a kind of 10 or more, so ReadDataFile checks the byte
    // before it comes here.
    return DataFileKinds().at(static_cast<std::size_t>(kind));
}

void ReportLeftOutDataFile(const std::filesystem::path& file, std::int32_t errorCode)
{
    std::fprintf(stderr, "orvanta: left out the data file %s (error %s)\n", file.c_str(),
                 ErrorText(errorCode).c_str());
}

void TSkyLayerTypeList::NoteLeftOutPictures(const std::filesystem::path& file, std::int32_t errorCode)
{
    if (errorCode == platform::kNoError) {
        return;
    }
    std::fprintf(stderr, "orvanta: left out the pictures of the data file %s (error %s)\n", file.c_str(),
                 ErrorText(errorCode).c_str());
    // Missing pictures add to the same count as files left out whole, so they too lead to the
    // alert at the end.
    ++skippedDataFiles_;
}

void ShowDataFolderAlert(EDataFolderAlert alert)
{
    if (alert == EDataFolderAlert::kNoPlanetData) {
        ShowNoteAlertWithButton(kProgramNotesList, kNoPlanetDataItem, kKeepLayoutText, kQuitItem);
    } else {
        ShowNoteAlert(kProgramNotesList, kFilesSkippedItem, kKeepLayoutText);
    }
}

TPlanetDatabase& TSkyLayerTypeList::TakePlanetDatabase()
{
    // Made on the first request and kept by the list; planetDatabase is only a plain pointer to
    // it.
    if (!ownedPlanetDatabase_) {
        ownedPlanetDatabase_ = std::make_unique<TPlanetDatabase>();
        planetDatabase = ownedPlanetDatabase_.get();
    }
    return *ownedPlanetDatabase_;
}

void TSkyLayerTypeList::ReadDataFile(const std::filesystem::path& file, void* progressContext, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(file, spec));
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    // Reading the kind moves the mark to offset 1, where the readers take over.
    const std::uint8_t kind = stream->ReadUInt8();
    if (kind >= kDataFileKindCount) {
        return;
    }
    // Noted before the reader runs, so a planet file that throws can still be named by
    // ReportMissingSolarSystem.
    if (static_cast<EDataFileKind>(kind) == EDataFileKind::kPlanets) {
        planetFiles_.push_back(file);
    }
    const DataFileKindEntry& entry = DataFileKindFor(static_cast<EDataFileKind>(kind));
    if (entry.reader == nullptr) {
        return;
    }
    if (entry.progressItem != 0) {
        ReportStartupProgress(entry.progressItem, progressContext);
    }
    // The stream goes by reference: a reader may move it out, and one left in place is destroyed
    // when this method returns.
    entry.reader(*this, stream, access);
}

void TSkyLayerTypeList::ReadDataFolder(void* progressContext, const std::filesystem::path& folder,
                                       ECatalogueAccess access)
{
    LDirectoryIterator files;
    platform::FileSpec spec;
    for (std::int32_t index = 1; files.Next(index, folder, spec); ++index) {
        bool isNotCompanion = true;
        // The call also fills isNotCompanion, so it must stand to the left of the test that reads
        // it.
        if (GetFileTypeOfName(spec, isNotCompanion) != kFileTypeData || !isNotCompanion) {
            continue;
        }
        try {
            ReadDataFile(spec.path, progressContext, access);
        } catch (const platform::CodeException& error) {
            // One bad file does not stop the rest of the folder; an exception of another type does
            // end the reading.
            ReportLeftOutDataFile(spec.path, error.Code());
            ++skippedDataFiles_;
        }
    }
    // Done once after all files of the folder, and before ReadDataFolders asks whether the solar
    // system is whole.
    if (planetDatabase != nullptr) {
        planetDatabase->RebuildRecords();
    }
}

bool TSkyLayerTypeList::HasWholeSolarSystem() const
{
    return planetDatabase != nullptr && planetDatabase->GetRoot() != nullptr && planetDatabase->UnlinkedCount() == 0;
}

void TSkyLayerTypeList::ReportMissingSolarSystem(const std::filesystem::path& folder) const
{
    // With no planet file the folder is named; otherwise each planet file read is named, as the
    // check does not tell which one is at fault.
    if (planetFiles_.empty()) {
        std::fprintf(stderr, "orvanta: no planet data file in %s\n", folder.c_str());
    }
    for (const std::filesystem::path& file : planetFiles_) {
        std::fprintf(stderr, "orvanta: the planet data file %s is damaged: no whole solar system was read\n",
                     file.c_str());
    }
}

bool TSkyLayerTypeList::ReadDataFolders(void* progressContext)
{
    skippedDataFiles_ = 0;
    planetFiles_.clear();
    ReadDataFolder(progressContext, gProgramDataFolder(), ECatalogueAccess::kMapped);
    // Asked after the shipped folder alone, so planet files in the other two folders cannot make
    // up for a missing solar system.
    if (!HasWholeSolarSystem()) {
        ReportMissingSolarSystem(gProgramDataFolder());
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->DataFolderProblem(EDataFolderAlert::kNoPlanetData);
        }
        platform::ExitProgram(kNoPlanetDataExitStatus);
        // Reached only when ExitProgram returns; the other folders are then left unread.
        return false;
    }
    std::filesystem::path userFolder;
    if (platform::UserDataFolder(userFolder) == platform::kNoError) {
        ReadDataFolder(progressContext, userFolder, ECatalogueAccess::kLoaded);
    }
    const std::filesystem::path secondFolder = SecondDataFolder();
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ignored;
    if (!secondFolder.empty() && std::filesystem::is_directory(secondFolder, ignored)) {
        ReadDataFolder(progressContext, secondFolder, ECatalogueAccess::kLoaded);
    }
    // The count covers all the folders, so at most one such alert appears however many files were
    // skipped.
    if (skippedDataFiles_ > 0) {
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->DataFolderProblem(EDataFolderAlert::kFilesSkipped);
        }
    }
    return true;
}
