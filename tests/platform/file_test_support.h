#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace orvanta_test {

using ::ReadWholeFile;
using ::ScratchFolder;
using ::WriteWholeFile;

// The permission bits of a file or folder.
inline mode_t PermissionBits(const std::filesystem::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Names in the folder that begin with '.', such as unfinished replacements.
inline std::vector<std::string> DotEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().native().front() == '.') {
            found.push_back(entry.path().filename().native());
        }
    }
    return found;
}

// Runs body in a forked child and answers its exit status (-1 when it did not
// exit normally). For limits and locks that must not touch this process.
template <typename Body>
int RunInChild(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace orvanta_test
