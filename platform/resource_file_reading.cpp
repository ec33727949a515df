/*
 * Reads a resource file in stages, each of which can end with its own kind of failure: file type,
 * header, whole contents, index. The later stages work on the one descriptor opened here, and the
 * large read happens only once the header has passed. ResourceFileWriteAccess is independent of
 * this and only asks for permissions.
 */
#include "platform/resource_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/file_errors.h"
#include "platform/protected_folders.h"

namespace platform {

namespace {

constexpr std::size_t kHeaderSize = 16;

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads exactly size bytes from offset; errno is kept on failure, and a file
// that shrank meanwhile reads as an I/O error.
bool ReadAt(int fd, std::uint8_t* buffer, std::size_t size, off_t offset)
{
    // pread may deliver less than asked, so the loop goes on behind what has arrived. For 16 bytes
    // of which 10 came, the next call asks for 6 at offset + 10.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Built afresh, so a failed read carries no bytes or locations from the stages before it.
ResourceFileRead Failure(ResourceFileKind kind, ErrorCode error)
{
    ResourceFileRead read;
    read.kind = kind;
    read.error = error;
    return read;
}

} // namespace

ResourceFileRead ReadResourceFileAt(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Failure(ResourceFileKind::Missing, ErrorForPath(errno, path));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure(ResourceFileKind::Missing, kErrFileNotFound);
    }
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since the stat.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return Failure(ResourceFileKind::Unreadable, ErrorForPath(errno, path));
    }
    // Checked again on the descriptor, as the path may have changed; the size used below comes
    // from this call.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return Failure(ResourceFileKind::Unreadable, kErrIo);
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    std::uint8_t header[kHeaderSize] = {};
    // A 10-byte file is read for 10 bytes only, and ClaimsToBeResourceFile then turns it down as
    // too short.
    const std::size_t headerSize = size < kHeaderSize ? static_cast<std::size_t>(size) : kHeaderSize;
    if (!ReadAt(file.get(), header, headerSize, 0)) {
        return Failure(ResourceFileKind::Unreadable, ErrorFromSystem(errno));
    }
    if (!ClaimsToBeResourceFile(header, headerSize, size)) {
        return Failure(ResourceFileKind::NotResources, kErrResourceFileDamaged);
    }
    if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return Failure(ResourceFileKind::Damaged, kErrResourceFileDamaged);
    }
    ResourceFileRead read;
    auto mapping = std::make_unique<ReadOnlyFileMapping>();
    // The mapping opens the path by itself, so its size must match the checked one. If mapping
    // fails, the file is copied like any other.
    if (IsInProtectedFolder(path) && mapping->Map(path) == kNoError && mapping->Size() == size) {
        read.bytes = ResourceFileBytes(std::move(mapping));
    } else {
        std::vector<std::uint8_t> copy(static_cast<std::size_t>(size));
        if (!ReadAt(file.get(), copy.data(), copy.size(), 0)) {
            return Failure(ResourceFileKind::Unreadable, ErrorFromSystem(errno));
        }
        read.bytes = ResourceFileBytes(std::move(copy));
    }
    if (DecodeResourceIndex(read.bytes.data(), read.bytes.size(), read.locations) != kNoError) {
        return Failure(ResourceFileKind::Damaged, kErrResourceFileDamaged);
    }
    read.kind = ResourceFileKind::Valid;
    return read;
}

ErrorCode ResourceFileWriteAccess(const std::filesystem::path& path)
{
    // Refused whatever the disk's own permissions say.
    if (IsInProtectedFolder(path)) {
        return kErrWriteProtected;
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return ErrorFromSystem(errno);
    }
    // The replacement writes a new file beside the old one.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // Creating a file in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return ErrorFromSystem(errno);
    }
    return kNoError;
}

} // namespace platform
