#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "astro/ports/scenery_library.h"
#include "skydata/scenery_set.h"

// The scenery sets of the data folder's "Scenery Sets", in the order they
// were found (file names sorted), and the Scenery menu (MENU 709) that lists
// them after "None" and a separator. The program makes one at start and
// installs it; sets are not added while it runs.
class TSceneryLibrary : public TSceneryLibraryInterface {
public:
    static constexpr std::int16_t kSceneryMenuId = 709;
    static constexpr std::int16_t kFirstSetMenuItem = 3;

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

private:
    void ReadFolder(const std::filesystem::path& folder);

    std::vector<std::unique_ptr<TScenerySet>> sets_;
};
