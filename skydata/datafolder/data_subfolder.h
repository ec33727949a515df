#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// STR# 10040: the options files' folder and texts.
inline constexpr std::int16_t kOptionsTextsList = 10040;
inline constexpr std::int16_t kPlugInsFolderItem = 1;
inline constexpr std::int16_t kSaveOptionsPromptItem = 4;
inline constexpr std::int16_t kSaveOptionsProposedNameItem = 5;
inline constexpr std::int16_t kOptionsFolderItem = 6;
inline constexpr std::int16_t kDefaultOptionsNameItem = 7;
// STR# 2200: the program's files and version; item 6 "Version x.y.z" and
// item 9 the preferences' folder.
inline constexpr std::int16_t kProgramFilesTextsList = 2200;
inline constexpr std::int16_t kVersionTextItem = 6;
inline constexpr std::int16_t kPreferencesFolderItem = 9;
// STR# 10062: the web bookmarks' texts, with the folders of bookmark
// libraries and of the user's own bookmarks.
inline constexpr std::int16_t kOrbilinkTextsList = 10062;
inline constexpr std::int16_t kBookmarkLibrariesFolderItem = 2;
inline constexpr std::int16_t kUserBookmarksFolderItem = 45;
// The exit status when the data folder is missing.
inline constexpr int kNoDataFolderExitStatus = 1;

// The program's read-only data folder. When it is missing, the alert that
// says so is shown and the program ends with kNoDataFolderExitStatus (an
// empty path comes back when a test's exit hook returns). The current
// directory never changes.
std::filesystem::path FindDataFolder();

// Shows the alert of a missing data folder as the program does.
void ShowDataFolderMissingAlert();

// The sub-folder named by item index of STR# list. The folders the program
// writes (the options files', the preferences' and the bookmarks') lie in the user's own
// folder and are made, private, when create is set; every other name lies
// in the read-only data folder and is never made. False, with the folder
// left alone, when it does not exist and was not made.
bool FindDataSubfolder(std::int16_t list, std::int16_t index, bool create, std::filesystem::path& folder);

// The subfolder of the program's data folder with the name (Windows-1252, one
// folder level), or an empty path when it does not exist or the name is
// empty, "." or "..", or holds a '/'; nothing is created.
std::filesystem::path FindDataSubfolder(const std::string& name);
