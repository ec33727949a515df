#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The channel through which a second start of the program hands its request
// ("Open(\"path\")", "Print(\"path\")") to the running one: a local socket
// in a folder that only the user can enter. A request is a 32-bit big-endian
// byte count followed by that many bytes; the answer is one byte, 1 when the
// running program took the request and 0 when it did not.

// The longest request; a longer count closes the connection unread.
inline constexpr std::uint32_t kInstanceRequestLimit = 8192;
// How long a connection may take to deliver its request.
inline constexpr int kInstanceRequestTimeoutMs = 5000;
// The most connections the server holds open at once; further ones wait in
// the listening socket's backlog until one of them closes.
inline constexpr int kInstanceConnectionLimit = 16;

std::uint32_t CurrentUserId();

// $XDG_RUNTIME_DIR/orvanta/instance when that runtime folder belongs to the
// user, else /tmp/orvanta-<uid>/instance.
std::filesystem::path InstanceSocketPath();

// The socket's folder is usable when it is a real folder (not a symbolic
// link) owned by `user` with mode 0700. A missing folder is created so when
// `create` is set, and counts as unusable otherwise. Answers false with the
// reason when the folder cannot be used.
bool PrepareInstanceFolder(const std::filesystem::path& folder, std::uint32_t user, bool create,
                           std::string& reason);

// Only a peer of the same user may speak to the server.
bool IsPeerAllowed(std::uint32_t peerUser, std::uint32_t ownUser);

// The running program's end. Each complete request goes to the handler,
// whose answer is sent back at once; a handler that throws answers 0 (what
// it threw goes to the host's failure report).
class InstanceServer {
public:
    using RequestHandler = std::function<bool(std::string_view request)>;

    explicit InstanceServer(RequestHandler handler);
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;
    ~InstanceServer();

    // Listens at the path: on the socket this process claimed there, else
    // after checking (and creating) its folder and binding it. A socket
    // file that no server answers is replaced. Answers false when no server
    // runs: an unusable folder (the reason goes to standard error), or
    // another program listening there already.
    bool Listen(const std::filesystem::path& socketPath);
    bool IsListening() const;

    // The user id every peer must have (the current user unless changed) and
    // the time a connection has to deliver its request.
    void SetExpectedPeerUser(std::uint32_t user);
    void SetRequestTimeout(int milliseconds);
    // How long accepting pauses when the process has no descriptor left for
    // a new connection (it resumes sooner when a connection closes); a pause
    // under way takes the new delay from now.
    void SetAcceptRetryDelay(int milliseconds);
    // How many times the server has tried to accept a connection.
    std::uint64_t AcceptAttempts() const;
    // How many connections are open now.
    std::size_t OpenConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

enum class HandOverResult : std::uint8_t {
    kTaken,      // the running program answered 1
    kRefused,    // it answered 0, closed the connection or did not answer
    kNoServer,   // no program listens (or the folder is unusable)
};

// The second start's end: sends the request to the program listening at the
// path and waits (bounded) for its answer. The reason is filled for every
// result but kTaken. Blocks the calling thread; needs no Qt application.
HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason,
                                         const std::filesystem::path& socketPath);
HandOverResult HandOverToRunningInstance(std::string_view request, std::string& reason);

// Whether a program listens at the path: its folder is usable and a
// connection is accepted. Sends no request; the server drops the silent
// connection. Needs no Qt application.
bool IsInstanceListening(const std::filesystem::path& socketPath);
bool IsInstanceListening();

} // namespace platform
