/*
 * Finds the sound sets in their data folder, fills a menu with their names and opens the one the
 * saved state names. ScanSoundSetsIn runs the whole path: ListSoundSets gathers the files,
 * SoundSetFileOfItem turns the saved menu item into a file, and OpenSoundSet opens it read-only.
 * Files and menu items are made in the same order, which is what lets an item number pick a file.
 */
#include "app/sound_sets.h"

#include <string>
#include <string_view>

#include "app/event_sounds.h"
#include "astro/ports/preference_records.h"
#include "framework/io/directory_iterator.h"
#include "framework/io/file_types.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "skydata/datafolder/data_subfolder.h"

namespace {

// STR# 10000 item 19: the sound sets' folder in the data folder.
constexpr std::int16_t kProgramTextsList = 10000;
constexpr std::int16_t kSoundsFolderItem = 19;
constexpr std::string_view kSoundSetExtension = ".sss";
// The text an item carries before its real one is set.
constexpr std::string_view kPlaceholderItemText = "Temp";
constexpr std::int8_t kReadOnly = 1;

bool IsSoundSet(const platform::FileSpec& spec)
{
    bool isNotCompanion = true;
    return GetFileTypeOfName(spec, isNotCompanion) == kFileTypeSoundSet && isNotCompanion;
}

std::string SoundSetItemText(const std::string& fileName)
{
    std::string text = fileName;
    // "Chimes.sss" becomes "Chimes"; a name without the extension is kept whole.
    if (const std::size_t found = text.find(kSoundSetExtension); found != std::string::npos) {
        text.erase(found, kSoundSetExtension.size());
    }
    return text;
}

} // namespace

std::filesystem::path SoundSetsFolder()
{
    std::filesystem::path folder;
    if (!FindDataSubfolder(kProgramTextsList, kSoundsFolderItem, false, folder)) {
        return {};
    }
    return folder;
}

std::vector<std::filesystem::path> ListSoundSets(const std::filesystem::path& folder, const platform::MenuRef& menu)
{
    std::vector<std::filesystem::path> files;
    LDirectoryIterator entries;
    platform::FileSpec spec;
    for (std::int32_t index = 1; files.size() < kMaxSoundSets && entries.Next(index, folder, spec); ++index) {
        if (!IsSoundSet(spec)) {
            continue;
        }
        files.push_back(spec.path);
        if (menu != nullptr) {
            // The real name goes in through SetMenuItemText because the Mac Toolbox AppendMenu
            // reads characters such as '/' and '(' as instructions. CountMItems gives the number
            // of the item just added.
            platform::AppendMenu(menu.get(), kPlaceholderItemText);
            platform::SetMenuItemText(menu.get(), platform::CountMItems(menu.get()), SoundSetItemText(spec.name));
        }
    }
    return files;
}

std::filesystem::path SoundSetFileOfItem(const std::vector<std::filesystem::path>& files, std::int16_t item)
{
    // Items count from kNoSoundSetItem + 1, which gives index 0, the first file; kNoSoundSetItem
    // itself gives -1 and so an empty path.
    const int index = item - kNoSoundSetItem - 1;
    if (index < 0 || index >= static_cast<int>(files.size())) {
        return {};
    }
    return files[static_cast<std::size_t>(index)];
}

platform::FileRef OpenSoundSet(const std::filesystem::path& file)
{
    platform::FileSpec spec;
    if (file.empty() || platform::MakeFileSpec(file, spec) != platform::kNoError) {
        return -1;
    }
    const platform::FileRef opened = platform::OpenResourceFile(spec, kReadOnly);
    // Zero and negative references become -1, so callers need only test for a positive one.
    return opened > 0 ? opened : -1;
}

SoundSetScan ScanSoundSetsIn(const std::filesystem::path& folder, const platform::MenuRef& menu,
                             PreferencesBlock& preferences, SavedStateBlock& savedState, TEventSounds& sounds)
{
    SoundSetScan scan;
    // Cleared first, so that leaving early reports no loaded set.
    preferences.soundSetLoaded = 0;
    if (folder.empty()) {
        return scan;
    }
    scan.files = ListSoundSets(folder, menu);
    if (scan.files.empty()) {
        return scan;
    }
    sounds.SetSoundsAvailable(true);
    scan.openSet = OpenSoundSet(SoundSetFileOfItem(scan.files, savedState.soundSetItem));
    if (scan.openSet > 0) {
        preferences.soundSetLoaded = 1;
    } else {
        // A saved choice that gives no file or cannot be opened falls back to no set. The channels
        // are opened either way.
        savedState.soundSetItem = kNoSoundSetItem;
    }
    sounds.OpenChannels(kSoundSetChannelCount);
    return scan;
}
