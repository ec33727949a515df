#include "platform/scratch_folder.h"

#include <stdlib.h>

#include <system_error>

namespace platform {

std::filesystem::path MakeScratchFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : MakeScratchFolderIn(temporary, prefix);
}

std::filesystem::path MakeScratchFolderIn(const std::filesystem::path& base, const std::string& prefix)
{
    // mkdtemp fills the six X in place and makes the folder with mode 0700.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

} // namespace platform
