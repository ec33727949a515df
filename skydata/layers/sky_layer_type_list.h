#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/core/sortable_list.h"
#include "platform/installed.h"

class LMenu;
class TPlanetDatabase;
enum class ECatalogueAccess;
class TSkyLayer;
class TSkyLayerType;
class TSkyStateLayersInterface;

// The id of the options menu ("Display").
inline constexpr std::int16_t kOptionsMenuId = 7;
// The start-up progress text shown while the built-in layer types are made.
inline constexpr std::int16_t kReadingGuidesProgressStep = 6;

// Every layer type of the application, owned and kept in sub-id order: the
// order in which a sky holds its layers and draws them, back to front.
class TSkyLayerTypeList : public TSortableList {
public:
    static constexpr const char* kServiceName = "sky layer type list";

    TSkyLayerTypeList();
    // Deletes every layer type, those retired by a replacement included.
    ~TSkyLayerTypeList() override;

    // By sub-id, then id, then the order of addition.
    std::int32_t CompareItems(void* itemA, void* itemB) override;

    // Start-up: shows progress text kReadingGuidesProgressStep through the
    // application (when there is one), appends the built-in types that the
    // maker table gives, in its order, reads the data folders and sorts.
    void ReadSkyData(void* progressContext);
    // Reads the data folders (data_folder_reading.cpp): the program's, which
    // must hold the planet data, then the user's and the second folder on
    // the volume that carries the program's name. Reports the files left
    // out. False when the program is to end for want of planet data.
    bool ReadDataFolders(void* progressContext);
    // Reads every data file of one folder in name order; a file whose
    // reading throws is left out and reported on standard error.
    void ReadDataFolder(void* progressContext, const std::filesystem::path& folder, ECatalogueAccess access);
    // Reads one data file by its kind byte.
    void ReadDataFile(const std::filesystem::path& file, void* progressContext, ECatalogueAccess access);
    // The sky of one data folder without an application window, as tools,
    // benchmarks and tests read it: the built-in background, guides and
    // constellations, then every data file of the folder, sorted. Each
    // reader is handed this list; the installed one stays as it is.
    void ReadFolderSky(const std::filesystem::path& folder, ECatalogueAccess access);
    // The planet database that the first planet data file makes.
    TPlanetDatabase& TakePlanetDatabase();
    // Reports the pictures of a data file left out for the error (nothing
    // for kNoError) on standard error and counts them among the files left
    // out.
    void NoteLeftOutPictures(const std::filesystem::path& file, std::int32_t errorCode);
    // Appends a type and sorts. With replace set, the types of the same id
    // leave the list first; they stay alive, retired, until the list goes,
    // so that layers made from them keep a valid type.
    void AddLayerType(std::unique_ptr<TSkyLayerType> type, bool replaceSameId);
    // Appends a type without sorting (the data loader sorts at the end).
    void AppendLayerType(std::unique_ptr<TSkyLayerType> type);
    // The first type in list order with that id; null when none has it.
    TSkyLayerType* FindLayerType(std::int32_t layerId) const;
    // One layer per type, in list order; types without a layer for the
    // state are skipped.
    std::vector<std::unique_ptr<TSkyLayer>> CreateLayers(TSkyStateLayersInterface& state) const;
    // Fills the options menu: each type in list order may add its items;
    // when none did, the menu holds the grayed "<no data>" alone.
    void BuildOptionsMenu();
    // The type at a 1-based position.
    TSkyLayerType* TypeAt(std::int32_t position) const;

    // The planet database of the planets layer type; null until planet data
    // has been read.
    TPlanetDatabase* planetDatabase = nullptr;

private:
    std::vector<std::unique_ptr<TSkyLayerType>> retired_;
    std::uint32_t nextSerial_ = 1;
    // Until the planets layer type owns it, the list does.
    std::unique_ptr<TPlanetDatabase> ownedPlanetDatabase_;
    std::int32_t skippedDataFiles_ = 0;
    // The planet data files found in the folders read, read or not.
    std::vector<std::filesystem::path> planetFiles_;

    // Whether the program's data gave a solar system: a root body, and
    // every body's parent read.
    bool HasWholeSolarSystem() const;
    // Names on standard error the planet data files that gave none, or the
    // folder that held none.
    void ReportMissingSolarSystem(const std::filesystem::path& folder) const;
};

// The installed layer-type list: the program installs its own at start-up,
// tools and tests theirs; null while none is.
inline TSkyLayerTypeList* InstalledSkyLayerTypes()
{
    return platform::Installed<TSkyLayerTypeList>::Find();
}

// The planet database of the application's layer-type list; null while
// there is no list or it has read no planet data. The program installs it
// as the finder of the planet database.
TPlanetDatabase* PlanetDatabaseOfLayerTypes();

// Installs a layer-type list for the life of the object and puts the
// previously installed one back when it ends.
class ScopedSkyLayerTypeList {
public:
    explicit ScopedSkyLayerTypeList(TSkyLayerTypeList* list) : previous_(InstalledSkyLayerTypes())
    {
        platform::Installed<TSkyLayerTypeList>::Install(list);
    }
    ScopedSkyLayerTypeList(const ScopedSkyLayerTypeList&) = delete;
    ScopedSkyLayerTypeList& operator=(const ScopedSkyLayerTypeList&) = delete;
    ~ScopedSkyLayerTypeList() { platform::Installed<TSkyLayerTypeList>::Install(previous_); }

private:
    TSkyLayerTypeList* previous_;
};

// Makes one built-in layer type; an empty maker makes none.
using BuiltInLayerTypeMaker = std::unique_ptr<TSkyLayerType> (*)();
// The built-in layer types in the order of their creation: background,
// view hook, on-screen information, local, equatorial, galactic and
// ecliptic guides, constellations.
inline constexpr int kBuiltInLayerTypeCount = 8;
enum class EBuiltInLayerType {
    kBackground,
    kViewHook,
    kOnscreenInfo,
    kLocalGuides,
    kEquatorialGuides,
    kGalacticGuides,
    kEclipticGuides,
    kConstellations,
};
// The table ReadSkyData makes the built-in types from; an entry stays empty
// until its layer exists.
BuiltInLayerTypeMaker& BuiltInLayerTypeMakerFor(EBuiltInLayerType type);

// The options menu of the program's menu bar; 'nilP' when there is no menu
// bar or it has no such menu.
LMenu& GetOptionsMenu();
