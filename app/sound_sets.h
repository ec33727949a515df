#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/file_access.h"
#include "platform/menu_model.h"

class TEventSounds;
struct PreferencesBlock;
struct SavedStateBlock;

// The Sounds menu: item 1 "None", then one item per sound set.
inline constexpr std::int16_t kSoundsMenuId = 714;
inline constexpr std::int16_t kNoSoundSetItem = 1;
// At most this many sound sets are listed.
inline constexpr std::size_t kMaxSoundSets = 100;
// The sound channels made once a sound set is found.
inline constexpr std::int16_t kSoundSetChannelCount = 6;

// The sound sets as the start-up scan found them: the file behind each item
// of the Sounds menu after "None", and the open set's resource file (-1 for
// none). Switching sets goes through these files, never through a name
// rebuilt from an item's text.
struct SoundSetScan {
    std::vector<std::filesystem::path> files;
    platform::FileRef openSet = -1;
};

// The "Sounds" folder of the data folder; empty when there is none.
std::filesystem::path SoundSetsFolder();

// Appends one item per sound set of the folder to the menu (none: only
// listed), in name order: the file's name with its first ".sss" removed.
// Resource companions and other files are skipped. Answers the sets' files.
std::vector<std::filesystem::path> ListSoundSets(const std::filesystem::path& folder, const platform::MenuRef& menu);

// The file of a Sounds-menu item; empty for "None" and items past the list.
std::filesystem::path SoundSetFileOfItem(const std::vector<std::filesystem::path>& files, std::int16_t item);

// Opens a sound set read-only (its resources lie in its companion); -1 when
// it cannot be opened.
platform::FileRef OpenSoundSet(const std::filesystem::path& file);

// The start-up scan: clears the sound-set-loaded flag, lists the folder
// (empty: none) into the menu and opens the chosen item's set, setting the
// flag. When sets were found, sounds become available, a chosen set that was
// not opened becomes "None", and the sound channels are made (sounds become
// unavailable when that fails).
SoundSetScan ScanSoundSetsIn(const std::filesystem::path& folder, const platform::MenuRef& menu,
                             PreferencesBlock& preferences, SavedStateBlock& savedState, TEventSounds& sounds);
