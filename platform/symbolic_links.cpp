/*
 * Follows links with realpath and inspects the entry itself with lstat.
 */
#include "platform/symbolic_links.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/file_errors.h"

namespace platform {

ErrorCode ResolveLink(const std::filesystem::path& link, std::filesystem::path& target)
{
    if (link.empty()) {
        return kErrBadName;
    }
    // realpath allocates its result with malloc, hence the release through free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(link.c_str(), nullptr), &std::free);
    if (real == nullptr) {
        return ErrorForPath(errno, link);
    }
    // Written on success only; a failure leaves the caller's target as it was.
    target = real.get();
    return kNoError;
}

bool IsSymbolicLink(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace platform
