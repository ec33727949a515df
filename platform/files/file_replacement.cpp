#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_errors.h"
#include "platform/protected_folders.h"

namespace platform {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxEntryBytes = 255;
// A new file is named ".<name>." and six random letters or digits.
constexpr char kTempRandom[] = "XXXXXX";
constexpr std::size_t kTempRandomBytes = sizeof(kTempRandom) - 1;
// A new file this old that nobody holds is left over from a replacement
// whose process ended before it finished. A live replacement holds its lock
// from a moment after it makes its file; the grace covers that moment.
constexpr std::time_t kStaleTempSeconds = 10;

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
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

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

std::function<ErrorCode(const std::filesystem::path&)>& CommitCheck()
{
    static std::function<ErrorCode(const std::filesystem::path&)> check;
    return check;
}

bool IsTempName(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + kTempRandomBytes && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the new files that earlier replacements of the same target left
// behind when their process was killed: regular files of ours, named like
// ours, more than a few seconds old and not locked. A replacement holds its lock from
// making its new file until the rename, so a live writer's file is never
// taken, however long it writes.
void RemoveStaleTemps(const std::filesystem::path& folder, const std::string& prefix)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    const std::time_t now = std::time(nullptr);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (!IsTempName(path.filename().native(), prefix)) {
            continue;
        }
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            now - info.st_mtime > kStaleTempSeconds && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
}

// The start of the names of the target's new files: ".<name>.", the name
// cut so that the whole name fits an entry.
std::string TempPrefix(const std::filesystem::path& target)
{
    std::string name = target.filename().native();
    name.resize(std::min(name.size(), kMaxEntryBytes - 2 - kTempRandomBytes));
    return "." + name + ".";
}

} // namespace

void RemoveLeftOverReplacements(const std::filesystem::path& target)
{
    std::filesystem::path finalTarget;
    if (FinalTarget(target, finalTarget) == kNoError && finalTarget.has_filename()) {
        RemoveStaleTemps(finalTarget.parent_path(), TempPrefix(finalTarget));
    }
}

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

    const std::string prefix = TempPrefix(s.target);
    RemoveStaleTemps(s.target.parent_path(), prefix);
    std::string pattern = (s.target.parent_path() / (prefix + kTempRandom)).native();
    s.descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (s.descriptor < 0) {
        s.status = ErrorForPath(errno, s.target);
        return;
    }
    s.temp = pattern;
    // Nobody else knows the new file yet, so the lock is free. Held until the
    // file is dropped or handed over, it tells other replacements that the
    // file is being written, and after the rename the file is never visible
    // unlocked.
    if (::flock(s.descriptor, LOCK_EX | LOCK_NB) != 0) {
        s.Fail(errno == EWOULDBLOCK ? kErrFileBusy : ErrorFromSystem(errno));
        return;
    }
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

ErrorCode FileReplacement::Seek(std::int64_t offset)
{
    State& s = *state_;
    if (s.status != kNoError) {
        return s.status;
    }
    if (s.committed || offset < 0) {
        return kErrBadParameter;
    }
    if (::lseek(s.descriptor, static_cast<off_t>(offset), SEEK_SET) < 0) {
        s.Fail(ErrorFromSystem(errno));
    }
    return s.status;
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
    if (::fsync(s.descriptor) != 0) {
        s.Fail(ErrorFromSystem(errno));
        return s.status;
    }
    if (CommitCheck()) {
        if (const ErrorCode refused = CommitCheck()(s.target); refused != kNoError) {
            s.Fail(refused);
            return s.status;
        }
    }
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
        s.Fail(ErrorForPath(errno, s.target));
        return s.status;
    }
    s.temp.clear();
    s.committed = true;
    SyncFolder(s.target.parent_path(), s.status);
    descriptor = s.descriptor;
    s.descriptor = -1;
    return s.status;
}

void SetCommitCheckForTesting(std::function<ErrorCode(const std::filesystem::path& target)> check)
{
    CommitCheck() = std::move(check);
}

ErrorCode ReplaceFileWith(const std::filesystem::path& target, const void* bytes, std::int64_t size)
{
    FileReplacement replacement(target);
    replacement.Write(bytes, size);
    return replacement.Commit();
}

} // namespace platform
