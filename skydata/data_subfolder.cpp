/*
 * Looks up a folder directly inside the program's data folder.
 */
#include "skydata/data_subfolder.h"

#include <system_error>

#include "platform/text_encoding.h"
#include "skydata/data_folder_reading.h"

std::filesystem::path FindDataSubfolder(const std::string& name)
{
    // An empty name or "." would give the data folder itself, and ".." its parent.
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
