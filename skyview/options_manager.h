#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "framework/core/pascal_string.h"

class LStream;
class TOptionSet;
class TSkyLayerTypeList;
class TSkyState;

// Options files: version 20 written, 3 to 20 read, then the option-set list.
inline constexpr std::int32_t kFirstOptionsFileVersion = 3;

// One option set as documents and options files list it: the shared
// current set, which stands for the set, and its defaults.
struct TListedOptionSet {
    TOptionSet* current = nullptr;
    TOptionSet* defaults = nullptr;
};

// The option sets of the sky-wide options and of the layer types, in the
// order documents and options files write them: the sky-wide set first,
// then group by group in a fixed order the sets of each type in list order
// (the planets' comet set right after their own). Types without both sets
// are left out, as is the sky-wide set before it is made.
std::vector<TListedOptionSet> ListOptionSets(const TSkyLayerTypeList& types);

// Moves display options between their three places: each layer type's
// current and default sets with the global sky options, and each sky
// state's own copies. It reads and writes options files, keeps the default
// options file and builds the Use Options submenu. One per program.
class TOptionsManager {
public:
    // Lists the sets in the written order, then loads the default options
    // file and stores the result as the defaults.
    explicit TOptionsManager(TSkyLayerTypeList& layerTypes);
    TOptionsManager(const TOptionsManager&) = delete;
    TOptionsManager& operator=(const TOptionsManager&) = delete;
    // Restores the defaults into the current sets and saves the default
    // options file; a failure is written to standard error.
    ~TOptionsManager();
    // The end of the manager then leaves the default options file as it is:
    // a start that failed writes nothing.
    void KeepDefaultsFileUnwritten() { saveDefaultsAtEnd_ = false; }

    void ReadOptionSets(LStream& stream, std::int32_t version);
    void WriteOptionSets(LStream& stream, std::int32_t version) const;

    void ApplyToSkyState(TSkyState& state, bool copyLayerFlag);
    void CaptureFromSkyState(TSkyState& state);
    void RestoreDefaults();
    void StoreDefaults();
    void SetDefaultsOfDefaults();
    void ResetCurrent();
    TOptionSet* FindCurrentSet(std::int32_t id) const;
    void FindCommandStatusOnDefaults(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                     LPascalString255& name);
    bool ObeyCommandOnDefaults(std::int32_t command);

    // Writes the current sets to the file, replacing it whole or not at all;
    // throws on failure with the old file left as it was.
    void SaveOptionsFile(const std::filesystem::path& file);
    // Reads the file into the current sets; on failure shows its alert while
    // the application is on duty, restores the defaults and answers false.
    bool ReadOptionsFile(const std::filesystem::path& file);
    // Lets the user pick an options file and reads it; false when cancelled
    // or when reading failed.
    bool OpenOtherOptionsFile();
    // Reads the file of a Use Options item; false when it does not exist or
    // reading failed.
    bool UseOptionsItem(std::int32_t command);
    // Asks for a name in the Options folder and saves there; false when
    // cancelled.
    bool SaveOptionsAs();
    void LoadDefaults();
    void SaveDefaults();
    // Rebuilds the Use Options submenu from the Options folder.
    void BuildUseOptionsMenu();
    // The number of items of the Use Options submenu; 0 without it.
    std::int32_t CountUseOptionsItems() const;

    // Open the options and magnitude dialogs through their installed
    // openers; false when none is installed.
    bool OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag);
    bool OpenMagnitudeDialog(TSkyState* state);

    const std::vector<TOptionSet*>& GetCurrentSets() const { return currentSets_; }
    const std::vector<TOptionSet*>& GetDefaultSets() const { return defaultSets_; }

private:
    std::vector<TOptionSet*> currentSets_;
    std::vector<TOptionSet*> defaultSets_;
    TSkyLayerTypeList& layerTypes_;
    std::vector<std::filesystem::path> useOptionsFiles_;
    bool saveDefaultsAtEnd_ = true;
};

// The program's options manager; null until the application makes it.
inline TOptionsManager* gOptionsManager = nullptr;

// Whether the program keeps display options, which its options manager
// does once made: only then do skies write, read and take option sets.
inline bool ProgramKeepsOptions()
{
    return gOptionsManager != nullptr;
}
