/*
 * Marks files as hidden and finds volumes by label, leaving the system work to the platform layer.
 */
#include "framework/io/file_services.h"

#include <system_error>

#include "platform/hidden_mark.h"
#include "platform/mounted_volumes.h"

bool HideFileAndCompanion(const platform::FileSpec& spec)
{
    if (!platform::SetHiddenMark(spec.path)) {
        return false;
    }
    std::filesystem::path companion = spec.path;
    // Appends to the whole file name without a separator: "a.ssd" gives "a.ssd.qtr".
    companion += ".qtr";
    std::error_code error;
    if (!std::filesystem::exists(companion, error)) {
        return true;
    }
    return platform::SetHiddenMark(companion);
}

bool FindVolumeByName(std::string_view label, std::filesystem::path& rootPath)
{
    return platform::FindVolumeByLabel(label, rootPath);
}
