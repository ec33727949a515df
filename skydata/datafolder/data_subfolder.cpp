/*
 * Finds the program's data folder and the sub-folders named in its string lists. The overload
 * taking a list item reads the name, then chooses the place: four listed items lie with the user's
 * files and may be created, while the others go to the overload taking a name, which only looks in
 * the data folder. When the data folder itself is missing, FindDataFolder raises the alert and
 * ends the program.
 */
#include "skydata/datafolder/data_subfolder.h"

#include <array>
#include <system_error>

#include "framework/windows/alerts.h"
#include "platform/error_codes.h"
#include "platform/file_locations.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/ports/program_alerts.h"

namespace {

// STR# 10030: the missing data folder's text and its button.
constexpr std::int16_t kMissingFolderTextItem = 10;
constexpr std::int16_t kMissingFolderQuitItem = 26;

struct StringItem {
    std::int16_t list;
    std::int16_t index;
};

// The sub-folders the program writes into; they live with the user's files.
constexpr std::array<StringItem, 4> kUserSubfolders {{
    {kOptionsTextsList, kOptionsFolderItem},
    {kProgramFilesTextsList, kPreferencesFolderItem},
    {kOrbilinkTextsList, kBookmarkLibrariesFolderItem},
    {kOrbilinkTextsList, kUserBookmarksFolderItem},
}};

bool IsUserSubfolder(std::int16_t list, std::int16_t index)
{
    for (const StringItem& item : kUserSubfolders) {
        // Both numbers must match: in list 10040, item 6 is a user folder but item 1 is not.
        if (item.list == list && item.index == index) {
            return true;
        }
    }
    return false;
}

} // namespace

void ShowDataFolderMissingAlert()
{
    ShowNoteAlertWithButton(kProgramNotesList, kMissingFolderTextItem, kKeepLayoutText, kMissingFolderQuitItem);
}

std::filesystem::path FindDataFolder()
{
    std::filesystem::path folder = gProgramDataFolder();
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) {
        return folder;
    }
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->DataFolderMissing();
    }
    platform::ExitProgram(kNoDataFolderExitStatus);
    return {};
}

bool FindDataSubfolder(std::int16_t list, std::int16_t index, bool create, std::filesystem::path& folder)
{
    const std::string name = platform::IndexedString(list, index);
    // Tested here because the user folder branch below does not look at the name again.
    if (name.empty()) {
        return false;
    }
    if (!IsUserSubfolder(list, index)) {
        // A single string argument selects the other overload, so this is not a recursive call.
        std::filesystem::path found = FindDataSubfolder(name);
        if (found.empty()) {
            return false;
        }
        folder = found;
        return true;
    }
    std::filesystem::path found;
    // Both calls give the same kind of result, but only the first may make the folder.
    const platform::ErrorCode error
        = create ? platform::UserSubFolder(name, found) : platform::FindUserSubFolder(name, found);
    if (error != platform::kNoError) {
        return false;
    }
    // Set only after success, through a local path, so a failed call leaves the caller's value
    // untouched.
    folder = found;
    return true;
}

std::filesystem::path FindDataSubfolder(const std::string& name)
{
    // These names would lead to the data folder itself, to its parent, or more than one level
    // down.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return {};
    }
    const std::filesystem::path folder = gProgramDataFolder() / platform::Win1252ToUtf8(name);
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored)) {
        return {};
    }
    return folder;
}
