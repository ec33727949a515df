#include "platform/instance_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "platform/instance_channel.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// How many connections wait in the listening socket's backlog.
constexpr int kListenBacklog = 16;
// The file beside the socket whose lock makes replacing a stale socket one
// start's step.
constexpr const char* kLockFileName = "instance.lock";

bool FillAddress(const fs::path& socketPath, sockaddr_un& address)
{
    const std::string& text = socketPath.native();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size());
    return true;
}

// A socket bound and listening at the path; -1 with errno set.
int BindAndListen(const fs::path& socketPath)
{
    sockaddr_un address{};
    if (!FillAddress(socketPath, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, kListenBacklog) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::chmod(socketPath.c_str(), 0600);
    return fd;
}

// The folder's lock, held for the life of the object (none when the lock
// file cannot be opened: binding alone still keeps two live servers apart).
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : fd_(::open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

private:
    int fd_;
};

// The one claim of the process that no server has taken yet.
struct ClaimedSocket {
    std::mutex lock;
    int fd = -1;
    fs::path path;
};

ClaimedSocket& Claimed()
{
    static ClaimedSocket claimed;
    return claimed;
}

} // namespace

int ConnectInstanceSocket(const fs::path& socketPath)
{
    sockaddr_un address{};
    if (!FillAddress(socketPath, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int BindInstanceSocket(const fs::path& socketPath, InstanceClaimResult& result)
{
    result = InstanceClaimResult::kUnavailable;
    const FolderLock folderLock(socketPath.parent_path());
    int fd = BindAndListen(socketPath);
    if (fd < 0 && errno == EADDRINUSE) {
        const int peer = ConnectInstanceSocket(socketPath);
        if (peer >= 0) {
            ::close(peer);
            result = InstanceClaimResult::kHeldByAnother;
            return -1;
        }
        if (errno != ECONNREFUSED) {
            return -1;
        }
        // Nobody answers on the file: it is left over and goes.
        ::unlink(socketPath.c_str());
        fd = BindAndListen(socketPath);
    }
    if (fd >= 0) {
        result = InstanceClaimResult::kClaimed;
    }
    return fd;
}

InstanceClaim::~InstanceClaim()
{
    ClaimedSocket& claimed = Claimed();
    const std::lock_guard<std::mutex> guard(claimed.lock);
    if (fd_ >= 0 && claimed.fd == fd_) {
        ::close(claimed.fd);
        ::unlink(claimed.path.c_str());
        claimed.fd = -1;
        claimed.path.clear();
    }
}

InstanceClaimResult InstanceClaim::Claim(const fs::path& socketPath, std::string& reason)
{
    if (!PrepareInstanceFolder(socketPath.parent_path(), CurrentUserId(), true, reason)) {
        return InstanceClaimResult::kUnavailable;
    }
    InstanceClaimResult result = InstanceClaimResult::kUnavailable;
    const int fd = BindInstanceSocket(socketPath, result);
    if (result == InstanceClaimResult::kUnavailable) {
        reason = "cannot listen at " + socketPath.string() + ": " + std::strerror(errno);
    }
    if (fd >= 0) {
        ClaimedSocket& claimed = Claimed();
        const std::lock_guard<std::mutex> guard(claimed.lock);
        if (claimed.fd >= 0) {
            ::close(claimed.fd);
        }
        claimed.fd = fd;
        claimed.path = socketPath;
        fd_ = fd;
    }
    return result;
}

int InstanceClaim::TakeClaimed(const fs::path& socketPath)
{
    ClaimedSocket& claimed = Claimed();
    const std::lock_guard<std::mutex> guard(claimed.lock);
    if (claimed.fd < 0 || claimed.path != socketPath) {
        return -1;
    }
    claimed.path.clear();
    return std::exchange(claimed.fd, -1);
}

} // namespace platform
