/*
 * Loads the scenery sets of a folder and offers them in a menu. The constructor reads the folder,
 * and each file that loads adds one entry to sets_ and, if there is a menu, one item to its end.
 * Menu items and ids are converted purely by position, so the two orders must stay the same. One
 * program-wide library is made, replaced and deleted through the functions at the end.
 */
#include "skydata/horizon/scenery_library.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "astro/astro_strings.h"
#include "framework/io/directory_iterator.h"
#include "framework/io/file_types.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"

namespace {

constexpr std::string_view kSceneryExtension = ".scen";

// The one owner of the program's library, created empty on first use; making, deleting and
// fetching all go through it.
std::unique_ptr<TSceneryLibrary>& ProgramLibrary()
{
    static std::unique_ptr<TSceneryLibrary> library;
    return library;
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The file's name as the menu shows it: without the first ".scen" in it, in
// any case, since the same text in any case made it a scenery file.
std::string MenuTextOfFileName(std::string name)
{
    // "Desert.SCEN" becomes "Desert", while "a.scen.scen" loses only the first match and stays
    // "a.scen".
    const auto found = std::search(name.begin(), name.end(), kSceneryExtension.begin(), kSceneryExtension.end(),
                                   [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
    if (found != name.end()) {
        name.erase(found, found + static_cast<std::ptrdiff_t>(kSceneryExtension.size()));
    }
    return name;
}

} // namespace

TSceneryLibrary::TSceneryLibrary()
    : TSceneryLibrary(FindDataSubfolder(platform::IndexedString(kSymbolTexts, kScenerySetsFolderText)))
{
}

TSceneryLibrary::TSceneryLibrary(const std::filesystem::path& folder) : menu_(platform::GetMenu(kSceneryMenuId))
{
    if (!folder.empty()) {
        ReadFolder(folder);
    }
    // One alert covers the whole folder, however many files were left out.
    if (leftOut_ > 0) {
        if (TProgramAlerts* alerts = ProgramAlerts()) {
            alerts->DataFolderProblem(EDataFolderAlert::kFilesSkipped);
        }
    }
}

// Each set releases its pictures as it goes.
TSceneryLibrary::~TSceneryLibrary() = default;

void TSceneryLibrary::ReadFolder(const std::filesystem::path& folder)
{
    LDirectoryIterator files;
    platform::FileSpec spec;
    for (std::int32_t index = 1; files.Next(index, folder, spec); ++index) {
        bool isNotCompanion = true;
        if (GetFileTypeOfName(spec, isNotCompanion) != kFileTypeScenery || !isNotCompanion) {
            continue;
        }
        // Goes on past the limit instead of stopping, so that each further scenery file is
        // reported and counted.
        if (sets_.size() >= kMaxSetCount) {
            ReportLeftOutDataFile(spec.path, platform::kErrTooManyFilesOpen);
            ++leftOut_;
            continue;
        }
        AddSet(spec);
    }
}

void TSceneryLibrary::AddSet(const platform::FileSpec& spec)
{
    // A set that fails to load with a code exception costs only its own file. The menu item is
    // added after this step, so a failed file leaves no gap between menu and sets_.
    try {
        sets_.push_back(std::make_unique<TScenerySet>(spec));
    } catch (const platform::CodeException& error) {
        ReportLeftOutDataFile(spec.path, error.Code());
        ++leftOut_;
        return;
    }
    if (menu_ != nullptr) {
        // An item is appended, then given the name as its text, so that no
        // character of a file name is read as a menu mark.
        platform::AppendMenu(menu_.get(), {});
        platform::SetMenuItemText(menu_.get(), platform::CountMItems(menu_.get()), MenuTextOfFileName(spec.name));
    }
}

TScenerySet* TSceneryLibrary::FindSet(std::int32_t id)
{
    // If two files carry the same id, the one read first is found.
    for (const std::unique_ptr<TScenerySet>& set : sets_) {
        if (set->sceneryId == id) {
            return set.get();
        }
    }
    return nullptr;
}

std::int16_t TSceneryLibrary::MenuItemOfId(std::int32_t id) const
{
    for (std::size_t index = 0; index < sets_.size(); ++index) {
        if (sets_[index]->sceneryId == id) {
            // The first set sits at kFirstSetMenuItem, so the menu must start out with exactly the
            // items before that number.
            return static_cast<std::int16_t>(kFirstSetMenuItem + static_cast<std::int16_t>(index));
        }
    }
    return kNoneMenuItem;
}

std::int32_t TSceneryLibrary::IdOfMenuItem(std::int16_t item) const
{
    const std::int32_t index = item - kFirstSetMenuItem;
    // Items ahead of the first set, such as the none item, and items past the last set give id 0.
    if (index < 0 || static_cast<std::size_t>(index) >= sets_.size()) {
        return 0;
    }
    return sets_[static_cast<std::size_t>(index)]->sceneryId;
}

TSceneryLibrary* TSceneryLibrary::Installed()
{
    // Null when no library is installed or when the installed one is another class behind the
    // interface.
    return dynamic_cast<TSceneryLibrary*>(SceneryLibrary());
}

void MakeProgramSceneryLibrary()
{
    // The old library goes first, so two never exist at once; set pointers obtained from it end
    // here.
    DeleteProgramSceneryLibrary();
    ProgramLibrary() = std::make_unique<TSceneryLibrary>();
}

void DeleteProgramSceneryLibrary()
{
    ProgramLibrary().reset();
}

TSceneryLibraryInterface* ProgramSceneryLibrary()
{
    return ProgramLibrary().get();
}
