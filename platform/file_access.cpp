/*
 * Reads, writes and replaces files through small reference numbers, on top of POSIX descriptors.
 * OpenFile enters a descriptor, its permissions and its path in one table; the other calls look
 * the number up there, and CloseFile takes the entry out. One mutex guards the table and stays
 * held during transfers, so operations on open files run one at a time. The first write error
 * sticks to the entry and comes back when the file is closed. Results are error codes, with errno
 * translated before another system call can change it.
 */
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>
#include <mutex>

#include "platform/file_errors.h"
#include "platform/file_replacement.h"
#include "platform/protected_folders.h"

namespace platform {

namespace {

// The state behind one reference number. The entry owns its descriptor, so whoever removes the
// entry or swaps the descriptor has to close the old one.
struct OpenedFile {
    int descriptor = -1;
    FileSpec spec;
    bool canRead = false;
    bool canWrite = false;
    ErrorCode writeError = kNoError;

    // Keeps the first error only: if a write fails with a full disk and a later one with an I/O
    // error, the full disk is what gets reported.
    void NoteWriteError(ErrorCode error)
    {
        if (writeError == kNoError) {
            writeError = error;
        }
    }
};

// Guards Table() and the entries in it. It isn't recursive, so a function that holds it must not
// call another public function here that takes it; Find and CheckTransfer rely on the caller
// holding it.
std::mutex gTableLock;
std::map<FileRef, OpenedFile>& Table()
{
    static std::map<FileRef, OpenedFile> table;
    return table;
}

// The pointer stays good while other entries come and go, because map nodes don't move, but it
// dies with its own entry.
OpenedFile* Find(FileRef ref)
{
    auto found = Table().find(ref);
    return found == Table().end() ? nullptr : &found->second;
}

// Positions and lengths are passed out as 32-bit numbers, so a file may be larger than a caller
// can be told: a mark at 3,000,000,000 is answered with kErrIo, not with a wrapped negative
// number.
constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

ErrorCode FileLength(int descriptor, std::int64_t& length)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return ErrorFromSystem(errno);
    }
    length = info.st_size;
    return kNoError;
}

// What makes an opening with permission 0 fall back to reading.
bool IsWriteRefusal(ErrorCode error)
{
    return error == kErrPermission || error == kErrWriteProtected || error == kErrFileBusy;
}

// Opens for reading, writing or both; a write opening of a regular file takes
// the exclusive lock. Devices and pipes never block the opening.
ErrorCode OpenDescriptor(const std::filesystem::path& path, bool read, bool write, int& descriptor)
{
    const int access = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    // O_NONBLOCK keeps the opening from waiting, for instance on a pipe that has no writer yet. It
    // is cleared again below, so later reads and writes block as usual. O_NOCTTY stops a terminal
    // device from becoming the controlling terminal.
    descriptor = ::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        return ErrorForPath(errno, path);
    }
    ErrorCode result = kNoError;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        result = ErrorFromSystem(errno);
    } else if (S_ISDIR(info.st_mode)) {
        // Opening a folder for reading succeeds on POSIX systems, so it has to be turned away
        // here; it is answered as if no such file existed.
        result = kErrFileNotFound;
    } else if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        result = ErrorFromSystem(errno);
    } else if (write && S_ISREG(info.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, and only that case
        // means the file is busy.
        result = errno == EWOULDBLOCK ? kErrFileBusy : ErrorFromSystem(errno);
    }
    if (result != kNoError) {
        ::close(descriptor);
        descriptor = -1;
    }
    return result;
}

// Checks a read or write of count bytes at buffer on the file of ref, which
// needs the permission: kNoError with the file found, else the refusal with
// count set to 0. Called with the table locked.
ErrorCode CheckTransfer(FileRef ref, std::int32_t& count, const void* buffer, bool OpenedFile::*permission,
                        OpenedFile*& file)
{
    // The checks run in a fixed order: an unknown reference wins over bad arguments, and those win
    // over a missing permission. A null buffer is accepted when count is 0.
    file = Find(ref);
    ErrorCode refused = kNoError;
    if (file == nullptr) {
        refused = kErrBadReference;
    } else if (count < 0 || (buffer == nullptr && count > 0)) {
        refused = kErrBadParameter;
    } else if (!(file->*permission)) {
        refused = kErrWrongPermission;
    }
    if (refused != kNoError) {
        // The count comes back as bytes done, and a refused transfer has done none.
        count = 0;
    }
    return refused;
}

} // namespace

ErrorCode CreateFile(const FileSpec& spec)
{
    if (spec.path.empty()) {
        return kErrBadName;
    }
    if (IsEntryInProtectedFolder(spec.path)) {
        return kErrWriteProtected;
    }
    // O_EXCL makes an existing name fail, so an existing file is never emptied or reused, and a
    // symbolic link as the last part isn't followed. The umask still narrows the 0666 mode.
    const int descriptor = ::open(spec.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        return ErrorForPath(errno, spec.path);
    }
    ::close(descriptor);
    return kNoError;
}

ErrorCode DeleteFile(const FileSpec& spec)
{
    if (spec.path.empty()) {
        return kErrBadName;
    }
    if (IsEntryInProtectedFolder(spec.path)) {
        return kErrWriteProtected;
    }
    if (::unlink(spec.path.c_str()) != 0) {
        return ErrorForPath(errno, spec.path);
    }
    return kNoError;
}

ErrorCode OpenFile(const FileSpec& spec, std::int8_t permission, FileRef& ref)
{
    if (permission < 0 || permission > 3) {
        return kErrBadParameter;
    }
    if (spec.path.empty()) {
        return kErrBadName;
    }
    const auto asked = static_cast<FilePermission>(permission);
    const bool read = asked != FilePermission::Write;
    bool write = asked != FilePermission::Read;
    // Protection matters only when writing was asked for. With permission 0 a protected file is
    // opened for reading alone; with 2 or 3 it is refused.
    const bool protectedFile = write && IsInProtectedFolder(spec.path);
    if (protectedFile && asked != FilePermission::Any) {
        return kErrWriteProtected;
    }
    write = write && !protectedFile;

    int descriptor = -1;
    ErrorCode result = OpenDescriptor(spec.path, read, write, descriptor);
    // The second try is for permission 0 only, and only after a refusal of writing. Other errors,
    // such as a missing file, are returned as they are. Clearing write first also makes the table
    // entry record that the reference can't write.
    if (asked == FilePermission::Any && write && IsWriteRefusal(result)) {
        write = false;
        result = OpenDescriptor(spec.path, read, write, descriptor);
    }
    if (result != kNoError) {
        return result;
    }
    // The number is taken after the opening has succeeded, so a failed opening uses none up. When
    // none is free, closing the descriptor also gives up the lock.
    const FileRef number = NextReferenceNumber();
    if (number == 0) {
        ::close(descriptor);
        return kErrTooManyFilesOpen;
    }
    const std::lock_guard<std::mutex> hold(gTableLock);
    Table()[number] = OpenedFile{descriptor, spec, read, write, kNoError};
    ref = number;
    return kNoError;
}

ErrorCode CloseFile(FileRef ref)
{
    OpenedFile closing;
    {
        const std::lock_guard<std::mutex> hold(gTableLock);
        auto found = Table().find(ref);
        if (found == Table().end()) {
            return kErrBadReference;
        }
        // The entry is moved out under the lock and closed after it, so a slow close doesn't hold
        // up other files.
        closing = std::move(found->second);
        Table().erase(found);
    }
    // The number goes back only once its entry has left the table, so a file opened meanwhile
    // under the same number can't collide with it.
    ReleaseReferenceNumber(ref);
    // A failing close can be the first report of a failed write.
    if (::close(closing.descriptor) != 0 && closing.canWrite && errno != EINTR) {
        // An earlier write error still wins over this one. EINTR is not counted: on Linux the
        // descriptor is already released then, and closing it again could hit a file opened since.
        closing.NoteWriteError(ErrorFromSystem(errno));
    }
    return closing.writeError;
}

ErrorCode ReadFile(FileRef ref, std::int32_t& count, void* buffer)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = nullptr;
    if (const ErrorCode refused = CheckTransfer(ref, count, buffer, &OpenedFile::canRead, file); refused != kNoError) {
        return refused;
    }
    const std::int32_t wanted = count;
    auto* bytes = static_cast<char*>(buffer);
    std::int32_t done = 0;
    while (done < wanted) {
        // One read may deliver less than asked, so the loop goes on until the count is met or the
        // file ends. Asking for 100 bytes with 60 left gets 60, then 0, and answers kErrEndOfFile
        // with count 60.
        const ssize_t got = ::read(file->descriptor, bytes + done, static_cast<std::size_t>(wanted - done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            count = done;
            return ErrorFromSystem(errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::int32_t>(got);
    }
    count = done;
    return done < wanted ? kErrEndOfFile : kNoError;
}

ErrorCode WriteFile(FileRef ref, std::int32_t& count, const void* buffer)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = nullptr;
    if (const ErrorCode refused = CheckTransfer(ref, count, buffer, &OpenedFile::canWrite, file); refused != kNoError) {
        return refused;
    }
    const std::int32_t wanted = count;
    const auto* bytes = static_cast<const char*>(buffer);
    std::int32_t done = 0;
    while (done < wanted) {
        // A short write continues with the rest; an interrupted one is simply repeated.
        const ssize_t put = ::write(file->descriptor, bytes + done, static_cast<std::size_t>(wanted - done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The bytes written before the failure stay in the file, and count tells how many they
            // were.
            count = done;
            const ErrorCode error = ErrorFromSystem(errno);
            file->NoteWriteError(error);
            return error;
        }
        done += static_cast<std::int32_t>(put);
    }
    count = done;
    return kNoError;
}

ErrorCode GetFilePosition(FileRef ref, std::int32_t& position)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = Find(ref);
    if (file == nullptr) {
        return kErrBadReference;
    }
    const off_t mark = ::lseek(file->descriptor, 0, SEEK_CUR);
    if (mark < 0) {
        return ErrorFromSystem(errno);
    }
    if (mark > kMaxPosition) {
        return kErrIo;
    }
    position = static_cast<std::int32_t>(mark);
    return kNoError;
}

ErrorCode SetFilePosition(FileRef ref, PositionMode mode, std::int32_t offset)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = Find(ref);
    if (file == nullptr) {
        return kErrBadReference;
    }
    std::int64_t length = 0;
    if (const ErrorCode error = FileLength(file->descriptor, length); error != kNoError) {
        return error;
    }
    // Computed in 64 bits, since adding an offset to a mark near the 32-bit limit would overflow.
    std::int64_t target = 0;
    switch (mode) {
    case PositionMode::FromStart:
        target = offset;
        break;
    case PositionMode::FromEnd:
        // With a length of 100, an offset of 30 gives 70. An offset of -10 gives 110, which is
        // past the end: the mark goes to 100 and kErrEndOfFile is answered.
        target = length - offset;
        break;
    case PositionMode::FromMark: {
        const off_t mark = ::lseek(file->descriptor, 0, SEEK_CUR);
        if (mark < 0) {
            return ErrorFromSystem(errno);
        }
        target = mark + offset;
        break;
    }
    default:
        return kErrBadParameter;
    }
    // Checked before anything is moved, which is why the mark keeps its place.
    if (target < 0) {
        return kErrPositionBeforeStart;
    }
    const bool pastEnd = target > length;
    if (::lseek(file->descriptor, pastEnd ? length : target, SEEK_SET) < 0) {
        return ErrorFromSystem(errno);
    }
    return pastEnd ? kErrEndOfFile : kNoError;
}

ErrorCode GetEndOfFile(FileRef ref, std::int32_t& length)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = Find(ref);
    if (file == nullptr) {
        return kErrBadReference;
    }
    std::int64_t size = 0;
    if (const ErrorCode error = FileLength(file->descriptor, size); error != kNoError) {
        return error;
    }
    if (size > kMaxPosition) {
        return kErrIo;
    }
    length = static_cast<std::int32_t>(size);
    return kNoError;
}

ErrorCode SetEndOfFile(FileRef ref, std::int32_t length)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = Find(ref);
    if (file == nullptr) {
        return kErrBadReference;
    }
    if (length < 0) {
        return kErrBadParameter;
    }
    if (!file->canWrite) {
        return kErrWrongPermission;
    }
    // A length beyond the current end extends the file with zero bytes.
    if (::ftruncate(file->descriptor, length) != 0) {
        const ErrorCode error = ErrorFromSystem(errno);
        file->NoteWriteError(error);
        return error;
    }
    // The mark never stays beyond the end.
    const off_t mark = ::lseek(file->descriptor, 0, SEEK_CUR);
    // ftruncate leaves the mark alone. With the mark at 80 and a new length of 50, the next write
    // would otherwise leave a gap of zeros from 50 to 80.
    if (mark > length && ::lseek(file->descriptor, length, SEEK_SET) < 0) {
        return ErrorFromSystem(errno);
    }
    return kNoError;
}

ErrorCode StickyWriteError(FileRef ref)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    const OpenedFile* file = Find(ref);
    return file == nullptr ? kErrBadReference : file->writeError;
}

const FileSpec* SpecOfReference(FileRef ref)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    const OpenedFile* file = Find(ref);
    return file == nullptr ? nullptr : &file->spec;
}

ErrorCode ReplaceOpenFile(FileRef ref, const void* bytes, std::int32_t size)
{
    const std::lock_guard<std::mutex> hold(gTableLock);
    OpenedFile* file = Find(ref);
    if (file == nullptr) {
        return kErrBadReference;
    }
    if (size < 0 || (bytes == nullptr && size > 0)) {
        return kErrBadParameter;
    }
    if (!file->canWrite) {
        return kErrWrongPermission;
    }
    FileReplacement replacement(file->spec.path);
    replacement.Write(bytes, size);
    int descriptor = -1;
    // The descriptor and the result are judged separately: the descriptor tells whether the new
    // file took the old one's place, and the result whether an error has to be remembered.
    const ErrorCode result = replacement.CommitKeepingOpen(descriptor);
    if (descriptor >= 0) {
        // The new file is in place: the reference moves to it, and closing
        // the old one drops the lock on the old contents.
        ::close(file->descriptor);
        // Only the descriptor changes; number, spec, permissions and any earlier write error stay
        // with the entry.
        file->descriptor = descriptor;
    }
    if (result != kNoError) {
        file->NoteWriteError(result);
    }
    return result;
}

} // namespace platform
