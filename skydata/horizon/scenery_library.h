#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "astro/ports/scenery_library.h"
#include "platform/menu_model.h"
#include "skydata/horizon/scenery_set.h"

// The scenery sets of the data folder's "Scenery Sets", in the order they
// were found (file names sorted), and the Scenery menu (MENU 709) that lists
// them after "None" and a separator. The program makes one at start; sets
// are not added while it runs.
class TSceneryLibrary : public TSceneryLibraryInterface {
public:
    static constexpr std::int16_t kSceneryMenuId = 709;
    static constexpr std::int16_t kNoneMenuItem = 1;
    static constexpr std::int16_t kFirstSetMenuItem = 3;
    // STR# 10005 item 6: the name of the data folder's "Scenery Sets".
    static constexpr std::int16_t kScenerySetsFolderText = 6;
    // At most this many sets are read; further files are left out, as are
    // files that are no scenery set.
    static constexpr std::size_t kMaxSetCount = 512;

    // Reads the data folder's "Scenery Sets" without creating it.
    TSceneryLibrary();
    // Reads the sets of the given folder (tests).
    explicit TSceneryLibrary(const std::filesystem::path& folder);
    ~TSceneryLibrary() override;

    TScenerySet* FindSet(std::int32_t id) override;
    // The menu item of the first set with the id; 1 ("None") when no set
    // has it.
    std::int16_t MenuItemOfId(std::int32_t id) const;
    // The id of the set at the menu item; 0 for "None", the separator and
    // items past the last set.
    std::int32_t IdOfMenuItem(std::int16_t item) const;

    std::size_t SetCount() const { return sets_.size(); }
    // The files of the folder that looked like sets but could not be read.
    std::int32_t LeftOutCount() const { return leftOut_; }

    // The installed library when it is one of these; null otherwise.
    static TSceneryLibrary* Installed();

private:
    void ReadFolder(const std::filesystem::path& folder);
    void AddSet(const platform::FileSpec& spec);

    platform::MenuRef menu_;
    std::vector<std::unique_ptr<TScenerySet>> sets_;
    std::int32_t leftOut_ = 0;
};

// Start-up makes the program's library from the data folder (after the
// preferences are read); the end of the run deletes it.
void MakeProgramSceneryLibrary();
void DeleteProgramSceneryLibrary();
// The program's library while it exists, null otherwise: the program
// installs it as the finder of the scenery library that viewing locations
// find their sets in.
TSceneryLibraryInterface* ProgramSceneryLibrary();
