/*
 * Translates errno values into the program's error codes, many to one; values without a case of
 * their own become kErrIo.
 */
#include "platform/file_errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

ErrorCode ErrorFromSystem(int systemError)
{
    switch (systemError) {
    case 0:
        return kNoError;
    case ENOENT:
    case EISDIR:
        return kErrFileNotFound;
    case ENOTDIR:
        return kErrFolderNotFound;
    case EEXIST:
        return kErrDuplicateName;
    case EACCES:
    case EPERM:
        return kErrPermission;
    case EROFS:
        return kErrWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kErrDiskFull;
    case EMFILE:
    case ENFILE:
        return kErrTooManyFilesOpen;
    case ENAMETOOLONG:
        return kErrBadName;
    default:
        return kErrIo;
    }
}

// ENOENT alone does not tell which part is missing, so the parent is looked up: for /a/b/c.txt the
// answer is kErrFileNotFound when /a/b is a folder, else kErrFolderNotFound. A bare name has an
// empty parent, which stands for the current folder.
ErrorCode ErrorForPath(int systemError, const std::filesystem::path& path)
{
    if (systemError != ENOENT) {
        return ErrorFromSystem(systemError);
    }
    // The entry is missing: is it the file, or a folder on the way to it?
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return kErrFileNotFound;
    }
    return kErrFolderNotFound;
}

} // namespace platform
