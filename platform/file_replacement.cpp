/*
 * Replaces a file by writing a hidden sibling and renaming it over the target, so the target's
 * name leads to either the old contents or the new. The constructor resolves links, vets the
 * target and creates the sibling; Write adds to it; a commit flushes, locks and renames it, then
 * flushes the folder. All share one State, whose status keeps the first failure and makes later
 * Write and commit calls return it at once.
 */
#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/protected_folders.h"

namespace platform {

namespace {

// Up to 40 links are followed; a 41st gives kErrIo, which ends a looping chain.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxEntryBytes = 255;
constexpr char kTempSuffix[] = ".XXXXXX";

// The file a path finally refers to. A missing plain path is a new file; a
// broken or looping link is refused.
ErrorCode FinalTarget(const std::filesystem::path& path, std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::path current = std::filesystem::absolute(path, error);
    if (error) {
        return ErrorFromSystem(error.value());
    }
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            const int systemError = errno;
            if (systemError == ENOENT && hops > 0) {
                return kErrFileNotFound;   // a broken link
            }
            target = current;
            const ErrorCode pathError = ErrorForPath(systemError, current);
            return pathError == kErrFileNotFound ? kNoError : pathError;   // a new file in an existing folder
        }
        if (!S_ISLNK(info.st_mode)) {
            target = current;
            if (S_ISDIR(info.st_mode)) {
                return kErrFileNotFound;
            }
            return S_ISREG(info.st_mode) ? kNoError : kErrIo;
        }
        if (hops == kMaxLinkHops) {
            return kErrIo;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            return ErrorForPath(error.value(), current);
        }
        // A relative link counts from the folder that holds it: /a/cfg pointing to d/cfg becomes
        // /a/d/cfg.
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
}

// umask answers the old mask only while setting a new one, so the old one is put back at once. A
// mask of 022 gives 0644.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// write may take fewer bytes than asked, so the loop goes on where it stopped: 4 taken of 10
// leaves 6, from byte 4. An interrupted call is repeated.
ErrorCode WriteAll(int descriptor, const char* bytes, std::int64_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(descriptor, bytes, static_cast<std::size_t>(size));
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorFromSystem(errno);
        }
        bytes += done;
        size -= done;
    }
    return kNoError;
}

// Flushes the folder's entries, so that the rename itself outlasts a crash. The status is changed
// only on failure.
void SyncFolder(const std::filesystem::path& folder, ErrorCode& status)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        status = ErrorFromSystem(errno);
        return;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename stands.
    if (::fsync(descriptor) != 0 && errno != EINVAL) {
        status = ErrorFromSystem(errno);
    }
    ::close(descriptor);
}

} // namespace

struct FileReplacement::State {
    std::filesystem::path target;
    std::filesystem::path temp;
    int descriptor = -1;
    ErrorCode status = kNoError;
    bool committed = false;

    void Fail(ErrorCode error)
    {
        if (status == kNoError) {
            status = error;
        }
        Discard();
    }

    // Resets what it releases, so a second call, such as the destructor's after Fail, does not
    // close or unlink anything again.
    void Discard()
    {
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
        }
        if (!temp.empty()) {
            ::unlink(temp.c_str());
            temp.clear();
        }
    }
};

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : state_(std::make_unique<State>())
{
    State& s = *state_;
    if (target.empty()) {
        s.status = kErrBadName;
        return;
    }
    if (IsInProtectedFolder(target)) {
        s.status = kErrWriteProtected;
        return;
    }
    const ErrorCode found = FinalTarget(target, s.target);
    if (found != kNoError) {
        s.status = found;
        return;
    }
    // Checked again because a link outside a protected folder may lead into one.
    if (IsInProtectedFolder(s.target)) {
        s.status = kErrWriteProtected;
        return;
    }
    if (!s.target.has_filename()) {
        s.status = kErrBadName;
        return;
    }
    struct stat old {};
    const bool exists = ::stat(s.target.c_str(), &old) == 0;
    const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();

    std::string name = s.target.filename().native();
    // Leaves room for the leading dot and the 7-byte suffix: 255 - 1 - 7 = 247, so a 250-byte name
    // is cut to 247 and the whole entry is 255 bytes.
    name.resize(std::min(name.size(), kMaxEntryBytes - 1 - (sizeof(kTempSuffix) - 1)));
    std::string pattern = (s.target.parent_path() / ("." + name + kTempSuffix)).native();
    s.descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (s.descriptor < 0) {
        s.status = ErrorForPath(errno, s.target);
        return;
    }
    // mkostemp has put the real name into pattern. Had it failed, temp would still be empty and
    // nothing would be unlinked later.
    s.temp = pattern;
    if (::fchmod(s.descriptor, mode) != 0) {
        s.Fail(ErrorFromSystem(errno));
    }
}

FileReplacement::~FileReplacement()
{
    if (!state_->committed) {
        state_->Discard();
    } else if (state_->descriptor >= 0) {
        ::close(state_->descriptor);
    }
}

ErrorCode FileReplacement::Status() const
{
    return state_->status;
}

ErrorCode FileReplacement::Write(const void* bytes, std::int64_t size)
{
    State& s = *state_;
    if (s.status != kNoError) {
        return s.status;
    }
    if (s.committed || size < 0 || (bytes == nullptr && size > 0)) {
        return kErrBadParameter;
    }
    const ErrorCode written = WriteAll(s.descriptor, static_cast<const char*>(bytes), size);
    if (written != kNoError) {
        s.Fail(written);
    }
    return written;
}

ErrorCode FileReplacement::Commit()
{
    int descriptor = -1;
    const ErrorCode result = CommitKeepingOpen(descriptor);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return result;
}

ErrorCode FileReplacement::CommitKeepingOpen(int& descriptor)
{
    descriptor = -1;
    State& s = *state_;
    if (s.status != kNoError) {
        return s.status;
    }
    if (s.committed) {
        return kErrBadParameter;
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (::fsync(s.descriptor) != 0) {
        s.Fail(ErrorFromSystem(errno));
        return s.status;
    }
    // Nobody else knows the new file yet, so the lock is free; taking it before
    // the rename means the file is never visible unlocked.
    if (::flock(s.descriptor, LOCK_EX | LOCK_NB) != 0) {
        s.Fail(errno == EWOULDBLOCK ? kErrFileBusy : ErrorFromSystem(errno));
        return s.status;
    }
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
        s.Fail(ErrorForPath(errno, s.target));
        return s.status;
    }
    s.temp.clear();
    s.committed = true;
    // The old contents are already replaced, so a folder error is reported but nothing is undone.
    // The descriptor is still handed over, and the caller must close it even when the result is an
    // error.
    SyncFolder(s.target.parent_path(), s.status);
    descriptor = s.descriptor;
    s.descriptor = -1;
    return s.status;
}

ErrorCode ReplaceFileWith(const std::filesystem::path& target, const void* bytes, std::int64_t size)
{
    FileReplacement replacement(target);
    replacement.Write(bytes, size);
    return replacement.Commit();
}

} // namespace platform
