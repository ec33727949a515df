/*
 * Maps regular files into memory for reading and releases them again; base_ and size_ are set
 * together and cleared together.
 */
#include "platform/file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_errors.h"

namespace platform {

ErrorCode ReadOnlyFileMapping::Map(const std::filesystem::path& path)
{
    // Dropping the old mapping first means that every failure below leaves nothing mapped.
    Unmap();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return ErrorFromSystem(errno);
    }
    struct stat facts {};
    ErrorCode error = kNoError;
    if (::fstat(descriptor, &facts) != 0) {
        error = ErrorFromSystem(errno);
    } else if (!S_ISREG(facts.st_mode)) {
        error = kErrFileNotFound;
    } else if (facts.st_size <= 0) {
        // mmap refuses a length of zero, so an empty file gets its own error.
        error = kErrEndOfFile;
    } else {
        void* base = ::mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (base == MAP_FAILED) {
            error = ErrorFromSystem(errno);
        } else {
            base_ = static_cast<const std::uint8_t*>(base);
            size_ = static_cast<std::size_t>(facts.st_size);
        }
    }
    ::close(descriptor);
    return error;
}

void ReadOnlyFileMapping::Unmap()
{
    // Map and the destructor both call this, so it must do nothing when no mapping exists.
    if (base_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(base_), size_);
        base_ = nullptr;
        size_ = 0;
    }
}

} // namespace platform
