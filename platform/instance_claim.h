#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// Binding the single-instance socket is the lock of the single instance: of
// starts at the same moment, the first to bind serves and every other finds
// the socket held. A left-over socket file that no program answers is
// replaced, under a lock file beside it, so two starts never both replace
// it.

enum class InstanceClaimResult : std::uint8_t {
    kClaimed,        // this process listens at the path now
    kHeldByAnother,  // a program listens there already
    kUnavailable,    // the folder is unusable or the socket cannot be made
};

// A listening socket at the path, bound by this process, held until a
// server takes it (InstanceServer::Listen on the same path) or the claim
// goes, when its socket closes and its file is removed. A process holds one
// claim at a time.
class InstanceClaim {
public:
    InstanceClaim() = default;
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;
    ~InstanceClaim();

    // Tries to bind the path (its folder checked and created first). The
    // reason is filled when the answer is kUnavailable.
    InstanceClaimResult Claim(const std::filesystem::path& socketPath, std::string& reason);

    // The listening socket claimed at the path by any claim of the process,
    // now the caller's; -1 when there is none.
    static int TakeClaimed(const std::filesystem::path& socketPath);

private:
    // The socket this claim bound, while no server has taken it.
    int fd_ = -1;
};

// Binds and listens at the path under the folder's lock, replacing a socket
// file no program answers. The listening socket (non-blocking) on kClaimed,
// else -1.
int BindInstanceSocket(const std::filesystem::path& socketPath, InstanceClaimResult& result);

// A socket connected to the path, or -1 with errno set.
int ConnectInstanceSocket(const std::filesystem::path& socketPath);

} // namespace platform
